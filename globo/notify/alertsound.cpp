#include "alertsound.h"

#include <QCoreApplication>
#include <QLibrary>

bool AlertSound::play()
{
    // Beside the program as installed (and as the build tree lays it out): never a path from the environment.
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/" GLOBO_SOUND_MODULE));
    using Play = bool (*)();
    static const auto playAlert = reinterpret_cast<Play>(module.resolve("gridlocPlayAlert"));
    if (!playAlert || !playAlert())
        return false;
    ++played_;
    return true;
}
