#pragma once
// The side panels' lists (the spots, the roster): a table of whole rows, one
// selected at a time, not editable, of plain unwrapped lines; its columns
// sized once, not fitted to the contents (fitting measures every row on each
// update), each wide enough for its widest usual value or its title, whichever
// is wider, in the language shown; and the box that chooses their band.

#include <QStringList>

class QAbstractItemModel;
class QComboBox;
class QTableView;
class QWidget;

QTableView* makeListTable(QWidget* parent, QAbstractItemModel* model, const char* objectName, int minimumRows);
// Gives the width of the columns together, with the frame and a scroll bar.
int sizeColumns(QTableView* table, const QStringList& widest);
// "Todas as bandas" (no band, empty data), then every band ("20m").
QComboBox* makeBandBox(QWidget* parent, const char* objectName);
// Whether the box offers this band (empty: every band, offered).
bool isBandChoice(const QString& band);
