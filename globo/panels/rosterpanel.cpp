#include "rosterpanel.h"

#include "cluster_protocol.h"
#include "rostermodel.h"
#include "listtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

RosterPanel::RosterPanel(QWidget* parent) : QWidget(parent)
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
    model_ = new RosterModel(this);
    table_ = makeListTable(this, model_, "rosterTable", 4);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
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

    for (QCheckBox* b : {neededOnly_, cqOnly_})
        connect(b, &QCheckBox::toggled, this, [this] {
            refilter();
            emit filterChanged();
            emit stateChanged(state());
        });
    connect(bandBox_, &QComboBox::currentIndexChanged, this, [this] {
        refilter();
        emit filterChanged();
    });
    for (QCheckBox* b : {sound_, notify_, highlight_})
        connect(b, &QCheckBox::toggled, this, [this] { emit stateChanged(state()); });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const QString locator = model_->data(index, RosterModel::LocatorRole).toString();
        if (!locator.isEmpty())
            emit stationChosen(locator);
    });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (model_->data(index, RosterModel::CqRole).toBool())
            emit answerRequested(model_->data(index, RosterModel::CallRole).toString());
    });
    setState(RosterState{});
}

QSize RosterPanel::sizeHint() const
{
    const int row = table_->verticalHeader()->defaultSectionSize();
    const int height = neededOnly_->sizeHint().height() + table_->horizontalHeader()->sizeHint().height() + 5 * row +
                       2 * table_->frameWidth() + count_->sizeHint().height() + 2 * layout()->spacing();
    return {QWidget::sizeHint().width(), height};
}

onair::RosterFilter RosterPanel::filter() const
{
    return {neededOnly_->isChecked(), bandBox_->currentData().toString().toStdString(), cqOnly_->isChecked()};
}

void RosterPanel::setBand(const QString& band)
{
    const int index = bandBox_->findData(band);
    if (index >= 0)
        bandBox_->setCurrentIndex(index);
}

RosterState RosterPanel::state() const
{
    return {neededOnly_->isChecked(), cqOnly_->isChecked(), sound_->isChecked(), notify_->isChecked(), highlight_->isChecked()};
}

void RosterPanel::setState(const RosterState& state)
{
    neededOnly_->setChecked(state.neededOnly);
    cqOnly_->setChecked(state.cqOnly);
    sound_->setChecked(state.sound);
    notify_->setChecked(state.notify);
    highlight_->setChecked(state.highlight);
}

void RosterPanel::showRoster(const std::vector<onair::RosterRow>& rows, std::int64_t now)
{
    all_ = rows;
    now_ = now;
    refilter();
}

void RosterPanel::setQth(std::optional<globo::LatLon> qth) { model_->setQth(qth); }

void RosterPanel::refilter()
{
    const onair::RosterFilter f = filter();
    const QString selected = model_->data(table_->currentIndex(), RosterModel::CallRole).toString();
    std::vector<onair::RosterRow> shown;
    int needed = 0;
    for (const onair::RosterRow& row : all_) {
        needed += onair::IsNeeded(row.need);
        if (onair::Passes(row, f))
            shown.push_back(row);
    }
    model_->setRows(std::move(shown), now_);
    if (const int row = selected.isEmpty() ? -1 : model_->rowOf(selected); row >= 0)
        table_->setCurrentIndex(model_->index(row, 0));
    count_->setText(tr("%n estação(ões) no ar", nullptr, int(all_.size())) + QStringLiteral(" · ") +
                    tr("%n necessária(s)", nullptr, needed));
}
