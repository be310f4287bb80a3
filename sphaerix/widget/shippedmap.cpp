#include "shippedmap.h"

#include <QCoreApplication>

namespace sphaerix {

MapSearch FindShippedMap(const QString& explicitFile)
{
    return FindMapFile(QFile::encodeName(explicitFile).toStdString(),
                       qgetenv(MapEnvironmentVariable).toStdString(),
                       QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

} // namespace sphaerix
