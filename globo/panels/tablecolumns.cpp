#include "tablecolumns.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

int sizeColumns(QTableView* table, const QStringList& widest)
{
    QHeaderView* header = table->horizontalHeader();
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    int width = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < widest.size() && c < table->model()->columnCount(); ++c) {
        const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
        const int column = padding + std::max(table->fontMetrics().horizontalAdvance(widest[c]), header->fontMetrics().horizontalAdvance(title));
        header->resizeSection(c, column);
        width += column;
    }
    return width;
}
