#include "layermenu.h"

#include "layerstack.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

QMenu* addLayerMenu(QMenuBar* bar, LayerStack& layers, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QStringLiteral("layerMenu"));
    // Top layer first, as they lie on the map.
    for (auto layer = layers.layers().rbegin(); layer != layers.layers().rend(); ++layer) {
        for (const LayerSwitch& s : (*layer)->switches()) {
            // The key is named, not bound: it works on the maps, never in a text field.
            QString text = s.title;
            if (s.key)
                text += u'\t' + QKeySequence(s.key).toString(QKeySequence::NativeText);
            QAction* action = menu->addAction(text);
            action->setCheckable(true);
            action->setChecked(s.isOn());
            QObject::connect(action, &QAction::toggled, menu, s.turn);
            QObject::connect(*layer, &MapLayer::changed, action, [action, isOn = s.isOn] { action->setChecked(isOn()); });
        }
    }
    return menu;
}

std::vector<KeyTable::Binding> layerKeys(LayerStack& layers)
{
    std::vector<KeyTable::Binding> keys;
    for (MapLayer* layer : layers.layers())
        for (const LayerSwitch& s : layer->switches())
            if (s.key)
                keys.push_back({s.key, [isOn = s.isOn, turn = s.turn] { turn(!isOn()); }});
    return keys;
}
