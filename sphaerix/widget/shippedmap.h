#pragma once
// The map search of mapsearch.h for a running program: reads GRIDLOC_DATA and the
// executable's folder. Needs a QCoreApplication.

#include "mapsearch.h"

#include <QFile>
#include <QString>

namespace sphaerix {

MapSearch FindShippedMap(const QString& explicitFile = {});

inline QString MapSearchMessage(const MapSearch& search)
{
    return QFile::decodeName(MapNotFoundMessage(search).c_str());
}

} // namespace sphaerix
