#pragma once
// A table's columns sized once, not fitted to the contents (fitting measures
// every row on each update): each wide enough for its widest usual value or
// its title, whichever is wider, in the language shown.

#include <QStringList>

class QTableView;

// Gives the width of the columns together, with the frame and a scroll bar.
int sizeColumns(QTableView* table, const QStringList& widest);
