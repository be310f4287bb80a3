/*
 * Filters the roster it is given and shows the rows that pass, and turns the user's choices and
 * clicks into signals. The model exists from the constructor, but the widgets appear only in
 * build(), so the state, band and rows live in members that the setters can fill earlier and
 * build() then copies into the widgets. The setters, the boxes and showRoster() all lead to
 * refilter(), which works on the full copy in all_. Setters write to the widgets with signals
 * blocked and announce only real changes.
 */
#include "rosterpanel.h"

#include "cluster_protocol.h"
#include "rostermodel.h"
#include "listtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

RosterPanel::RosterPanel(QWidget* parent) : DeferredPanel(parent), model_(new RosterModel(this)) {}

void RosterPanel::build()
{
    const auto box = [this](const QString& text, const char* name, const QString& tip) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        return b;
    };
    neededOnly_ = box(tr("só os necessários"), "rosterNeededOnly", tr("Só as estações de que o log precisa"));
    cqOnly_ = box(tr("só CQ"), "rosterCqOnly", tr("Só quem chama CQ no WSJT-X"));
    sound_ = box(tr("som"), "alertSound", tr("Um som quando aparece uma estação necessária"));
    notify_ = box(tr("notificação"), "alertNotify", tr("Uma notificação do ambiente de trabalho quando aparece uma estação necessária"));
    highlight_ = box(tr("cores no WSJT-X"), "highlightWsjtx", tr("As estações necessárias coloridas na janela Band Activity do WSJT-X"));
    bandBox_ = makeBandBox(this, "rosterBand");
    table_ = makeListTable(this, model_, "rosterTable", 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    // One sample text for each column, in the order of RosterModel::Column; a column added there
    // needs its sample at the same place here.
    sizeColumns(table_, {QStringLiteral("EA8/DL1ABC"), QStringLiteral("≈ JD15"), QStringLiteral("Fed. Rep. of Germany"),
                         QStringLiteral("40"), QStringLiteral("18000 km"), QStringLiteral("359°"),
                         QStringLiteral("14074.0 FT8 -12 dB"), QStringLiteral("59 min"), QStringLiteral("novo DXCC: South Africa")});
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("rosterCount"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{neededOnly_, bandBox_, cqOnly_})
        choices->addWidget(w);
    choices->addStretch();
    choices->addWidget(new QLabel(tr("Avisar:"), this));
    for (QWidget* w : std::initializer_list<QWidget*>{sound_, notify_, highlight_})
        choices->addWidget(w);
    layout->addLayout(choices);
    layout->addWidget(table_, 1);
    layout->addWidget(count_);

    // Passing the members to their own setters copies them into the new boxes; as nothing differs
    // from the stored values, neither call emits a signal. This comes before the connections
    // below.
    setState(state_);
    setBand(band_);
    for (QCheckBox* b : {neededOnly_, cqOnly_, sound_, notify_, highlight_})
        connect(b, &QCheckBox::toggled, this, [this] {
            // The values go in by position, so their order here has to match the fields of
            // RosterState.
            setState({neededOnly_->isChecked(), cqOnly_->isChecked(), sound_->isChecked(), notify_->isChecked(),
                      highlight_->isChecked()});
        });
    // setBand() sets the box again, with its signals blocked, so the call does not come back here.
    connect(bandBox_, &QComboBox::currentIndexChanged, this, [this] { setBand(bandBox_->currentData().toString()); });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const QString locator = model_->data(index, RosterModel::LocatorRole).toString();
        if (!locator.isEmpty())
            emit stationChosen(locator);
    });
    // Qt sends clicked before doubleClicked, so a double-click on a row with a locator has already
    // made that station the DX when the answer is requested.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (model_->data(index, RosterModel::CqRole).toBool())
            emit answerRequested(model_->data(index, RosterModel::CallRole).toString());
    });
    refilter();
}

QTableView* RosterPanel::table()
{
    ensureBuilt();
    return table_;
}

QSize RosterPanel::sizeHint() const
{
    // Before build() there are no widgets or layout to measure.
    if (!built())
        return QWidget::sizeHint();
    const int row = table_->verticalHeader()->defaultSectionSize();
    // Check boxes, table and count are stacked in three parts, hence two spacings between them.
    const int height = neededOnly_->sizeHint().height() + table_->horizontalHeader()->sizeHint().height() + 5 * row +
                       2 * table_->frameWidth() + count_->sizeHint().height() + 2 * layout()->spacing();
    return {QWidget::sizeHint().width(), height};
}

onair::RosterFilter RosterPanel::filter() const
{
    return {state_.neededOnly, band_.toStdString(), state_.cqOnly};
}

// A band the box does not offer is refused, as the box would.
void RosterPanel::setBand(const QString& band)
{
    if (!isBandChoice(band))
        return;
    const QString chosen = band;  // band may be band_ itself
    if (bandBox_) {
        const QSignalBlocker quiet(bandBox_);
        bandBox_->setCurrentIndex(bandBox_->findData(chosen));
    }
    // The box is set before this test, so build() can show the stored band in a new box without a
    // filterChanged.
    if (chosen == band_)
        return;
    band_ = chosen;
    refilter();
    emit filterChanged();
}

RosterState RosterPanel::state() const { return state_; }

void RosterPanel::setState(const RosterState& state)
{
    for (auto [box, on] : {std::pair{neededOnly_, state.neededOnly}, {cqOnly_, state.cqOnly}, {sound_, state.sound},
                           {notify_, state.notify}, {highlight_, state.highlight}})
        if (box) {
            // Unblocked, the first box to change would call setState() with the other boxes still
            // at their old values and overwrite the state being set.
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        }
    const RosterState before = state_;
    state_ = state;
    if (before == state_)
        return;
    // Only these two choices affect which rows pass; sound, notification and colours go out with
    // stateChanged alone.
    if (before.neededOnly != state_.neededOnly || before.cqOnly != state_.cqOnly) {
        refilter();
        emit filterChanged();
    }
    emit stateChanged(state_);
}

void RosterPanel::showRoster(const std::vector<onair::RosterRow>& rows, std::int64_t now)
{
    // The unfiltered rows are kept so that a change of filter can bring back stations without
    // waiting for the next roster.
    all_ = rows;
    now_ = now;
    refilter();
}

void RosterPanel::setQth(std::optional<globo::LatLon> qth) { model_->setQth(qth); }

void RosterPanel::refilter()
{
    const onair::RosterFilter f = filter();
    // The selected station is remembered by its call and before setRows(), because its row number
    // may belong to another station afterwards.
    const QString selected = table_ ? model_->data(table_->currentIndex(), RosterModel::CallRole).toString() : QString();
    std::vector<onair::RosterRow> shown;
    int needed = 0;
    for (const onair::RosterRow& row : all_) {
        // Counted before the filter: with 10 stations heard, 3 needed and 2 passing, the label
        // still says 10 and 3.
        needed += onair::IsNeeded(row.need);
        if (onair::Passes(row, f))
            shown.push_back(row);
    }
    model_->setRows(std::move(shown), now_);
    // A station the filter now hides gives -1 and is not made current again. Setting the index
    // from code emits no clicked, so the DX does not change.
    if (const int row = selected.isEmpty() ? -1 : model_->rowOf(selected); row >= 0)
        table_->setCurrentIndex(model_->index(row, 0));
    if (count_)
        count_->setText(tr("%n estação(ões) no ar", nullptr, int(all_.size())) + QStringLiteral(" · ") +
                    tr("%n necessária(s)", nullptr, needed));
}
