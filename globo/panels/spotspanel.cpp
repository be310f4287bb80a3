#include "spotspanel.h"

#include "distazimuth.h"
#include "wrappinglabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
enum Column { Time, Frequency, Call, Distance, Bearing, Columns };
constexpr int kCallRole = Qt::UserRole, kLocatorRole = Qt::UserRole + 1;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}
} // namespace

SpotsPanel::SpotsPanel(QWidget* parent) : QWidget(parent)
{
    follow_ = new QCheckBox(tr("seguir o WSJT-X"), this);
    follow_->setObjectName(QStringLiteral("followWsjtx"));
    follow_->setToolTip(tr("O DX do WSJT-X passa a ser o DX do mapa"));
    connect(follow_, &QCheckBox::toggled, this, &SpotsPanel::followChanged);
    bandBox_ = new QComboBox(this);
    bandBox_->setObjectName(QStringLiteral("spotsBand"));
    bandBox_->addItem(tr("Todas as bandas"), QString());
    for (const std::string& band : cluster::Bands())
        bandBox_->addItem(QString::fromStdString(band), QString::fromStdString(band));
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("spotsTable"));
    table_->setHorizontalHeaderLabels({tr("Hora"), tr("Frequência"), tr("Indicativo"), tr("Distância"), tr("Azimute")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->setMinimumHeight(5 * (table_->fontMetrics().height() + 4));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Wide enough for every column at its widest usual value or its title, whichever is
    // wider, in the language shown: no column hides behind a scroll bar.
    const QStringList widest{QStringLiteral("0000Z"), QStringLiteral("144174.0"), QStringLiteral("EA8/DL1ABC"),
                             QStringLiteral("18000 km"), QStringLiteral("359°")};
    const int padding = 2 * table_->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    int width = 2 * table_->frameWidth() + table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < Columns; ++c)
        width += padding + std::max(table_->fontMetrics().horizontalAdvance(widest[c]),
                                    table_->horizontalHeader()->fontMetrics().horizontalAdvance(table_->horizontalHeaderItem(c)->text()));
    table_->setMinimumWidth(width);
    note_ = new WrappingLabel(this);
    note_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QHBoxLayout;
    choices->addWidget(bandBox_);
    choices->addWidget(follow_);
    choices->addStretch(1);
    layout->addLayout(choices);
    layout->addWidget(table_, 1);
    layout->addWidget(note_);
    connect(bandBox_, &QComboBox::currentIndexChanged, this, [this] {
        refill();
        emit bandChanged(band());
    });
    table_->setMouseTracking(true);
    table_->viewport()->installEventFilter(this);
    connect(table_, &QTableWidget::cellEntered, this, [this](int row, int) { point(callAt(row)); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!table_->viewport()->underMouse())
            point(selectedCall());
    });
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
        const QTableWidgetItem* item = table_->item(row, Call);
        if (item && !item->data(kLocatorRole).toString().isEmpty())
            emit spotChosen(item->data(kCallRole).toString(), item->data(kLocatorRole).toString());
    });
}

QString SpotsPanel::band() const { return bandBox_->currentData().toString(); }

void SpotsPanel::setBand(const QString& band)
{
    const int index = bandBox_->findData(band);
    bandBox_->setCurrentIndex(index < 0 ? 0 : index);
}

bool SpotsPanel::follow() const { return follow_->isChecked(); }
void SpotsPanel::setFollow(bool follow) { follow_->setChecked(follow); }

void SpotsPanel::setNote(const QString& note) { note_->setText(note.left(200)); }

void SpotsPanel::showSpots(const onair::SpotList& spots, std::optional<globo::LatLon> qth)
{
    spots_ = &spots;
    qth_ = qth;
    refill();
}

QString SpotsPanel::callAt(int row) const
{
    const QTableWidgetItem* item = row < 0 ? nullptr : table_->item(row, Call);
    return item ? item->data(kCallRole).toString() : QString();
}

QString SpotsPanel::selectedCall() const
{
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    return selected.isEmpty() ? QString() : callAt(selected.first()->row());
}

void SpotsPanel::point(const QString& call)
{
    if (call == pointed_)
        return;
    pointed_ = call;
    emit spotPointed(call);
}

bool SpotsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Leave)
        point(selectedCall());
    return QWidget::eventFilter(watched, event);
}

void SpotsPanel::refill()
{
    QString keep = selectedCall();
    const QSignalBlocker quiet(table_);  // the selection is the same spot's again below
    table_->setRowCount(0);
    if (!spots_) {
        point({});
        return;
    }
    const std::vector<const onair::PlacedSpot*> shown = spots_->Filtered(band().toStdString());
    table_->setRowCount(static_cast<int>(shown.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const onair::PlacedSpot& p = *shown[static_cast<std::size_t>(row)];
        const int minute = p.spot.minuteOfDay;
        table_->setItem(row, Time, cell(minute < 0 ? QString() : QStringLiteral("%1%2Z").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'))));
        table_->setItem(row, Frequency, cell(QString::number(p.spot.frequencyKHz, 'f', 1)));
        QTableWidgetItem* call = cell(QString::fromStdString(p.spot.call), Qt::AlignLeft | Qt::AlignVCenter);
        call->setData(kCallRole, call->text());
        call->setData(kLocatorRole, QString::fromStdString(p.locator));
        // Received text as rich text that only holds it escaped: shown as typed, never interpreted.
        QStringList tip{QString::fromStdString(p.spot.comment).toHtmlEscaped(),
                        tr("de %1").arg(QString::fromStdString(p.spot.spotter).toHtmlEscaped())};
        if (!p.country.empty())
            tip << QString::fromStdString(p.country).toHtmlEscaped();
        call->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.join(QStringLiteral("<br>"))));
        table_->setItem(row, Call, call);
        QString distance, bearing;
        if (qth_ && p.source != onair::PlaceSource::Unknown) {
            int km = 0, azimuth = 0;
            geodesy::DistAzimuth(km, azimuth, qth_->lat, qth_->lon, p.latitude, p.longitude);
            distance = tr("%1 km").arg(km);
            bearing = QStringLiteral("%1°").arg(azimuth);
        }
        table_->setItem(row, Distance, cell(distance));
        table_->setItem(row, Bearing, cell(bearing));
        if (!keep.isEmpty() && call->text() == keep) {
            table_->selectRow(row);
            keep.clear();
        }
    }
    if (!table_->viewport()->underMouse())
        point(selectedCall());  // none, when the selected spot is gone
}
