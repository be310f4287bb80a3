/*
 * Lets the user open a log and choose band, mode, confirmations and award, and shows the counts
 * that result. Choices go through applyChoices() to the log follower; its changed signal comes
 * back to fillChoices(), which rebuilds the band and mode boxes from the log, and to showCounts().
 * Two members keep this round trip stable: filling_ silences the boxes while they are rebuilt, and
 * chosenBand_ remembers the user's band while FFMA has the band box disabled.
 */
#include "logpanel.h"

#include "awards.h"
#include "bands.h"
#include "labelstyle.h"
#include "logfollower.h"
#include "logprogress.h"
#include "messages.h"
#include "wrappinglabel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// Band combo data: a band index, or one of these.
constexpr int kAllBands = -1, kSatellite = -2;
} // namespace

LogPanel::LogPanel(LogFollower* log, QWidget* parent) : QWidget(parent), log_(log)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    openButton_ = new QPushButton(tr("Log…"), this);
    openButton_->setObjectName(QStringLiteral("logButton"));
    openButton_->setToolTip(tr("Abrir um log ADIF (.adi) e mostrar os quadrados trabalhados e confirmados"));
    fileLabel_ = new WrappingLabel(this);
    fileLabel_->setObjectName(QStringLiteral("logFileLabel"));
    makeQuiet(fileLabel_);
    band_ = new QComboBox(this);
    band_->setObjectName(QStringLiteral("logBand"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("logMode"));
    confirmations_ = new QComboBox(this);
    confirmations_->setObjectName(QStringLiteral("logConfirmations"));
    // Stored as unsigned because applyChoices() reads it back with toUInt() as the filter's
    // confirmation mask.
    confirmations_->addItem(tr("Cartão e LoTW"), unsigned(logbook::kAnyConfirmation));
    confirmations_->addItem(tr("Só cartão"), unsigned(logbook::kCard));
    confirmations_->addItem(tr("Só LoTW"), unsigned(logbook::kLotw));
    award_ = new QComboBox(this);
    award_->setObjectName(QStringLiteral("logAward"));
    award_->addItem(tr("Sem diploma"), int(LogFollower::Award::None));
    award_->addItem(QStringLiteral("VUCC"), int(LogFollower::Award::Vucc));
    award_->addItem(tr("FFMA (488 quadrados, 6 m)"), int(LogFollower::Award::Ffma));
    award_->addItem(QStringLiteral("DXCC"), int(LogFollower::Award::Dxcc));
    award_->addItem(tr("WAZ (40 zonas CQ)"), int(LogFollower::Award::Waz));
    award_->addItem(tr("WAS (50 estados)"), int(LogFollower::Award::Was));
    counts_ = new WrappingLabel(this);
    counts_->setObjectName(QStringLiteral("logCounts"));
    counts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QWidget* w : std::initializer_list<QWidget*>{openButton_, fileLabel_, band_, mode_, confirmations_,
                                                      award_, counts_})
        column->addWidget(w);
    column->addStretch(1);

    connect(openButton_, &QPushButton::clicked, this, &LogPanel::chooseLog);
    // The boxes are connected before their first filling, so filling_ must be set whenever code
    // rebuilds them; otherwise each clear() or added first item would apply a half-made choice.
    for (QComboBox* box : {band_, mode_, confirmations_, award_})
        connect(box, &QComboBox::currentIndexChanged, this, &LogPanel::applyChoices);
    connect(log_, &LogFollower::changed, this, [this] {
        fillChoices();
        showCounts();
    });
    connect(log_, &LogFollower::statusChanged, this, [this] { showCounts(); });
    // Owned by this panel through its Qt parent, so no pointer is kept.
    new LogProgress(log_, this);
    fillChoices();
    showCounts();
}

void LogPanel::chooseLog()
{
    const QString dir = log_->fileName().isEmpty() ? QString() : QFileInfo(log_->fileName()).absolutePath();
    const QString name = QFileDialog::getOpenFileName(this, tr("Abrir log ADIF"), dir,
                                                      tr("Logs ADIF (*.adi *.adif *.ADI);;Todos os arquivos (*)"));
    // logOpened is emitted here and not in openLog(), so a log opened by a direct call to
    // openLog() is not reported as the user's choice. A cancelled dialog gives an empty name and
    // changes nothing.
    if (!name.isEmpty() && openLog(name))
        emit logOpened(name);
}

bool LogPanel::openLog(const QString& fileName)
{
    QString error;
    if (log_->open(fileName, &error))
        return true;
    messages::error(error);
    return false;
}

// The bands and modes that the log has, keeping the choice made. With FFMA
// chosen the box is greyed at the award's band, its satellite entry too.
void LogPanel::fillChoices()
{
    // Clearing and refilling move the current index, which would otherwise run applyChoices() with
    // passing values.
    filling_ = true;
    // The box still has the enabled state of the previous filling here. When FFMA has just been
    // dropped it is still disabled at FFMA's band, so chosenBand_ keeps the band from before and
    // is restored below. The count test skips the first call, when the box is empty.
    if (band_->isEnabled() && band_->count() > 0)
        chosenBand_ = band_->currentData();
    const QVariant mode = mode_->currentData();
    const bool ffma = log_->award() == LogFollower::Award::Ffma;
    band_->clear();
    band_->addItem(tr("Todas as bandas"), kAllBands);
    bool satellite = false;
    auto addBand = [this](int band) {
        const auto label = logbook::Bands()[static_cast<std::size_t>(band)].label;
        band_->addItem(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), band);
    };
    for (const logbook::LayerCount& l : log_->log().Layers({})) {
        if (l.satellite) {
            satellite = true;
            continue;
        }
        // Puts a missing FFMA band in front of the first higher band, keeping the order of a log
        // whose layers come by ascending band. If no layer is higher, the test after the loop adds
        // it at the end.
        if (ffma && band_->findData(logbook::FfmaBand()) < 0 && l.band > logbook::FfmaBand())
            addBand(logbook::FfmaBand());
        addBand(l.band);
    }
    if (ffma && band_->findData(logbook::FfmaBand()) < 0)
        addBand(logbook::FfmaBand());
    // A band chosen (the rig's) that the log has no contact on yet stays chosen.
    if (!ffma && chosenBand_.isValid() && chosenBand_.toInt() >= 0 && band_->findData(chosenBand_) < 0)
        addBand(chosenBand_.toInt());
    if (satellite) {
        band_->addItem(tr("Satélite"), kSatellite);
        // The satellite entry was just added, so it is the last item. It is greyed through the
        // model, as QComboBox has no call to disable one entry.
        if (auto* model = qobject_cast<QStandardItemModel*>(band_->model()))
            model->item(band_->count() - 1)->setEnabled(!ffma);
    }
    mode_->clear();
    mode_->addItem(tr("Todos os modos"), QString());
    for (const std::string& m : log_->log().Modes())
        mode_->addItem(QString::fromStdString(m), QString::fromStdString(m));
    // findData() gives -1 for a value not in the box; max() turns that into 0, the entry for all
    // bands. The same holds for the award and mode boxes below.
    band_->setCurrentIndex(std::max(0, band_->findData(ffma ? QVariant(logbook::FfmaBand()) : chosenBand_)));
    band_->setEnabled(!ffma);
    award_->setCurrentIndex(std::max(0, award_->findData(int(log_->award()))));
    mode_->setCurrentIndex(std::max(0, mode_->findData(mode)));
    filling_ = false;
}

// An unknown band name is ignored. A known band that the log lacks is added to the box, and
// fillChoices() keeps it there on later refills while it stays chosen.
void LogPanel::setBand(const QString& name)
{
    const int band = name.isEmpty() ? kAllBands : logbook::BandByName(name.toStdString());
    // The empty name must be let through apart, because kAllBands is itself negative and would
    // look like an unknown band.
    if (name.isEmpty() ? false : band < 0)
        return;
    if (!band_->isEnabled()) {
        chosenBand_ = band;  // FFMA holds the box at its band; the choice waits for it
        return;
    }
    // kAllBands is in the box from the first filling on, so a band that gets here is a real index
    // and can be looked up in Bands().
    if (band_->findData(band) < 0) {
        const auto label = logbook::Bands()[static_cast<std::size_t>(band)].label;
        band_->addItem(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), band);
    }
    band_->setCurrentIndex(band_->findData(band));  // applies the choice
}

// Turns the boxes into a filter. Band index 3 gives band 3 without satellites; kSatellite gives
// band -1 with satellites only; kAllBands gives band -1 without satellites.
void LogPanel::applyChoices()
{
    if (filling_)
        return;
    // While the box is disabled its current entry is FFMA's band, not the user's, so it must not
    // overwrite chosenBand_.
    if (band_->isEnabled())
        chosenBand_ = band_->currentData();
    // The filter is read in full before setAward(), since a change signal from the log refills the
    // boxes it is read from.
    logbook::Filter f;
    const int band = chosenBand_.isValid() ? chosenBand_.toInt() : kAllBands;
    f.band = band >= 0 ? band : -1;
    f.satellite = band == kSatellite ? logbook::Satellite::Only : logbook::Satellite::Exclude;
    f.mode = mode_->currentData().toString().toStdString();
    f.confirmations = confirmations_->currentData().toUInt();
    // FFMA is 6 m without satellites: the band choice gives way to it (the log's change refills the box).
    log_->setAward(static_cast<LogFollower::Award>(award_->currentData().toInt()));
    log_->setFilter(f);
}

// The file name decides what is shown: while it is empty, a fixed text stands for the status and
// the counts are blank. Any faults go below the file name in the tooltip.
void LogPanel::showCounts()
{
    fileLabel_->setText(log_->fileName().isEmpty() ? tr("Nenhum log aberto") : log_->status());
    const QString faults = log_->faultsText();
    fileLabel_->setToolTip(faults.isEmpty() ? log_->fileName() : log_->fileName() + QStringLiteral("\n\n") + faults);
    counts_->setText(log_->fileName().isEmpty() ? QString() : log_->countsText());
}
