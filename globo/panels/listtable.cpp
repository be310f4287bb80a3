/*
 * Builds the table and band box that list panels share, and sizes the table's columns. The box
 * keeps each band's name as its item data, with an empty string for no band chosen, and
 * isBandChoice() accepts the same values.
 */
#include "listtable.h"

#include "cluster_protocol.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

QTableView* makeListTable(QWidget* parent, QAbstractItemModel* model, const char* objectName, int minimumRows)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QLatin1String(objectName));
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    // With a font 16 pixels high a row takes 20, so five rows ask for 100.
    table->setMinimumHeight(minimumRows * (table->fontMetrics().height() + 4));
    return table;
}

// Measures the given sample texts, not the model's rows, so the cost does not grow with the list.
// The model must be set already, as the titles come from it.
int sizeColumns(QTableView* table, const QStringList& widest)
{
    QHeaderView* header = table->horizontalHeader();
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    int width = 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Stops at the shorter of the two counts; columns without a sample keep their width and are
    // not in the sum.
    for (int c = 0; c < widest.size() && c < table->model()->columnCount(); ++c) {
        const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
        // With a header margin of 4 the padding is 16, so a 60-pixel sample under a 45-pixel title
        // gives 76.
        const int column = padding + std::max(table->fontMetrics().horizontalAdvance(widest[c]), header->fontMetrics().horizontalAdvance(title));
        header->resizeSection(c, column);
        width += column;
    }
    return width;
}

QComboBox* makeBandBox(QWidget* parent, const char* objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->addItem(QCoreApplication::translate("ListTable", "Todas as bandas"), QString());
    for (const std::string& band : cluster::Bands())
        box->addItem(QString::fromStdString(band), QString::fromStdString(band));
    return box;
}

bool isBandChoice(const QString& band)
{
    if (band.isEmpty())
        return true;
    const std::string name = band.toStdString();
    const auto& bands = cluster::Bands();
    return std::find(bands.begin(), bands.end(), name) != bands.end();
}
