/*
 * Shows a progress dialog for each load the log follower reports. loadingChanged() makes and
 * removes the dialog, loadProgress moves its bar, and its Cancel goes straight to the follower.
 */
#include "logprogress.h"

#include "logfollower.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>

namespace {
constexpr int kShowAfterMs = 500;
constexpr int kSteps = 1000;  // the follower reports thousandths
} // namespace

LogProgress::LogProgress(LogFollower* log, QWidget* owner) : QObject(owner), log_(log), owner_(owner)
{
    connect(log_, &LogFollower::loadingChanged, this, &LogProgress::loadingChanged);
    connect(log_, &LogFollower::loadProgress, this, [this](int permille) {
        if (dialog_)
            dialog_->setValue(permille);
    });
}

// Drops any earlier dialog first, so a start without an end before it still leaves one dialog.
void LogProgress::loadingChanged(bool loading)
{
    if (dialog_) {
        dialog_->hide();
        dialog_->deleteLater();  // maybe inside its own canceled()
        dialog_ = nullptr;
    }
    if (!loading)
        return;
    dialog_ = new QProgressDialog(owner_->window());
    dialog_->setObjectName(QStringLiteral("logProgress"));
    dialog_->setWindowTitle(tr("Log de contatos"));
    auto* label = new QLabel(tr("Lendo %1…").arg(QFileInfo(log_->loadingName()).fileName()), dialog_);
    label->setTextFormat(Qt::PlainText);
    dialog_->setLabel(label);
    dialog_->setCancelButtonText(tr("Cancelar"));
    dialog_->setRange(0, kSteps);
    // Reaching 1000 must neither close nor reset the dialog; it goes when the follower says that
    // loading has ended.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(kShowAfterMs);
    // QProgressDialog needs its minimum set first to time the delay before it shows.
    dialog_->setValue(0);
    connect(dialog_, &QProgressDialog::canceled, log_, &LogFollower::cancelLoading);
}
