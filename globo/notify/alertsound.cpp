#include "alertsound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// The sound is built into a static library: its resource must be registered by name.
static void initResource() { Q_INIT_RESOURCE(notify); }

AlertSound::AlertSound(QObject* parent) : QObject(parent) { initResource(); }

bool AlertSound::play()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    if (!effect_) {
        effect_ = new QSoundEffect(device, this);
        effect_->setSource(QUrl(QStringLiteral("qrc:/gridloc/alert.wav")));
        effect_->setVolume(0.6f);
    }
    effect_->play();
    ++played_;
    return true;
}
