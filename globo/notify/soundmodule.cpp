// The chime's player, in a module of its own: Qt Multimedia brings Qt Network,
// PulseAudio and a dozen more libraries, which a window that never alerts
// should not load at start. AlertSound loads this module on the first chime.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

static void initResource() { Q_INIT_RESOURCE(notify); }

// False when no sound device exists (nothing is played).
extern "C" Q_DECL_EXPORT bool gridlocPlayAlert()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    static QSoundEffect* effect = [&] {
        initResource();
        auto* e = new QSoundEffect(device);  // lives as long as the program
        e->setSource(QUrl(QStringLiteral("qrc:/gridloc/alert.wav")));
        e->setVolume(0.6f);
        return e;
    }();
    effect->play();
    return true;
}
