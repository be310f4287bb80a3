/*
 * Shows the spots of one band and says which call is pointed at: the row under the mouse, or else
 * the selected one. Band, follow choice and note are kept in members, so they can be set before
 * build() makes the widgets. Each change of rows runs in the same order: remember the selected
 * call, set following_, change the model, then reselect(). The flag silences the selection handler
 * while rows move, and point() drops repeats, so listeners hear of a call only when it changes.
 */
#include "spotspanel.h"

#include "spotsmodel.h"
#include "listtable.h"
#include "wrappinglabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

SpotsPanel::SpotsPanel(QWidget* parent) : DeferredPanel(parent), model_(new SpotsModel(this)) {}

void SpotsPanel::build()
{
    follow_ = new QCheckBox(tr("seguir o WSJT-X"), this);
    follow_->setObjectName(QStringLiteral("followWsjtx"));
    follow_->setToolTip(tr("O DX do WSJT-X passa a ser o DX do mapa"));
    // Set before the connection, so restoring the choice emits nothing.
    follow_->setChecked(followOn_);
    connect(follow_, &QCheckBox::toggled, this, &SpotsPanel::setFollow);
    bandBox_ = makeBandBox(this, "spotsBand");
    // findData() gives -1 for a band not in the box; the first entry is then taken.
    bandBox_->setCurrentIndex(std::max(0, bandBox_->findData(band_)));
    table_ = makeListTable(this, model_, "spotsTable", 5);
    // Fixed widths, not fitted to the contents: fitting measures every row on each spot.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // No column hides behind a scroll bar.
    table_->setMinimumWidth(sizeColumns(table_, {QStringLiteral("0000Z"), QStringLiteral("144174.0"), QStringLiteral("EA8/DL1ABC"),
                                                 QStringLiteral("18000 km"), QStringLiteral("359°")}));
    note_ = new WrappingLabel(this);
    note_->setTextFormat(Qt::PlainText);
    note_->setText(noteText_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QHBoxLayout;
    choices->addWidget(bandBox_);
    choices->addWidget(follow_);
    choices->addStretch(1);
    layout->addLayout(choices);
    layout->addWidget(table_, 1);
    layout->addWidget(note_);
    connect(bandBox_, &QComboBox::currentIndexChanged, this, [this] { setBand(bandBox_->currentData().toString()); });
    // Qt emits entered only with mouse tracking on, unless a button is held down.
    table_->setMouseTracking(true);
    // The table's viewport receives the mouse events, so the Leave that eventFilter() waits for
    // arrives there and not at the table.
    table_->viewport()->installEventFilter(this);
    connect(table_, &QTableView::entered, this, [this](const QModelIndex& index) { point(model_->callAt(index.row())); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While the mouse is over the table its row stays the one pointed at, even if the keyboard
        // moves the selection.
        if (!following_ && !table_->viewport()->underMouse())
            point(selectedCall());
    });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const QString locator = index.siblingAtColumn(SpotsModel::Call).data(SpotsModel::LocatorRole).toString();
        // A spot without a locator cannot become the DX, but its frequency and comment are still
        // sent below.
        if (!locator.isEmpty())
            emit spotChosen(model_->callAt(index.row()), locator);
        if (const onair::PlacedSpot* spot = model_->spotAt(index.row()))
            emit spotClicked(spot->spot.frequencyKHz, QString::fromStdString(spot->spot.comment));
    });
}

QTableView* SpotsPanel::table()
{
    ensureBuilt();
    return table_;
}

QString SpotsPanel::band() const { return band_; }

// A band the box does not offer shows every band, as the box would.
void SpotsPanel::setBand(const QString& band)
{
    const QString chosen = isBandChoice(band) ? band : QString();
    if (bandBox_) {
        const QSignalBlocker quiet(bandBox_);
        bandBox_->setCurrentIndex(std::max(0, bandBox_->findData(chosen)));
    }
    if (chosen == band_)
        return;
    band_ = chosen;
    // Read before the model is reset, because a reset clears the selection.
    const QString keep = selectedCall();
    following_ = true;
    model_->setBand(band_);
    reselect(keep);
    emit bandChanged(band_);
}

bool SpotsPanel::follow() const { return followOn_; }

void SpotsPanel::setFollow(bool follow)
{
    if (follow_) {
        const QSignalBlocker quiet(follow_);
        follow_->setChecked(follow);
    }
    // Stores the new value and compares the old one in a single step, so followChanged goes out
    // only on a real change.
    if (std::exchange(followOn_, follow) != follow)
        emit followChanged(follow);
}

void SpotsPanel::setNote(const QString& note)
{
    // Cut to 200 characters, and kept so that build() can fill the label if it does not exist yet.
    noteText_ = note.left(200);
    if (note_)
        note_->setText(noteText_);
}

// The model keeps the address of spots and reads it again when the band changes, so the caller
// must keep the list alive.
void SpotsPanel::showSpots(const onair::SpotList& spots, std::optional<globo::LatLon> qth)
{
    const QString keep = selectedCall();
    following_ = true;
    model_->setQth(qth);
    model_->follow(spots);
    reselect(keep);
}

QString SpotsPanel::selectedCall() const
{
    // Before build() nothing can be selected, and reselect() then simply finds no call.
    if (!table_)
        return {};
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : model_->callAt(rows.first().row());
}

// A selected spot whose row stayed keeps its selection by itself; a spot of the same
// call spotted again is a new row, which takes the selection over. The view moves the
// selection of a row removed to its neighbour, another spot: that is undone.
void SpotsPanel::reselect(const QString& call)
{
    if (table_ && selectedCall() != call) {
        const int row = call.isEmpty() ? -1 : model_->rowOf(call);
        if (row >= 0)
            table_->selectRow(row);
        else
            table_->clearSelection();
    }
    // Cleared only after the selection is put right, so the passing move to a neighbour is never
    // announced; the call that results is pointed at once, here.
    following_ = false;
    if (!table_ || !table_->viewport()->underMouse())
        point(selectedCall());  // none, when the selected spot is gone
}

void SpotsPanel::point(const QString& call)
{
    // Moving along the cells of one row, or a refresh that keeps the selection, sends nothing new.
    if (call == pointed_)
        return;
    pointed_ = call;
    emit spotPointed(call);
}

bool SpotsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // When the mouse leaves the rows, the pointing falls back to the selected spot, or to none.
    // The event still goes on to the view.
    if (table_ && watched == table_->viewport() && event->type() == QEvent::Leave)
        point(selectedCall());
    return QWidget::eventFilter(watched, event);
}
