#pragma once
// The layers' switches as the window offers them: checks in a menu (each naming
// its key) and the keys themselves on the maps.

#include "keytable.h"

#include <vector>

class LayerStack;
class QMenu;
class QMenuBar;
class QString;

QMenu* addLayerMenu(QMenuBar* bar, LayerStack& layers, const QString& title);
std::vector<KeyTable::Binding> layerKeys(LayerStack& layers);
