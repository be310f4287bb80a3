/*
 * Finds the country file, reads it within a size limit and parses it, handing out one shared copy
 * after the first success. The user's data folder is searched before the map search, and each
 * failure returns null with its reason if the caller passed a place for it.
 */
#include "countrytable.h"

#include "mapsearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace {
constexpr qint64 kMaxSize = 16 << 20;  // the file is about 330 kB
constexpr const char* kName = "cty.dat";
} // namespace

std::shared_ptr<const logbook::CountryFile> loadCountryFile(QString* problem)
{
    // Kept without a lock, so calls must stay on one thread.
    static std::shared_ptr<const logbook::CountryFile> read;  // the GUI thread's
    if (read)
        return read;
    QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("gridloc/") + QLatin1String(kName));
    if (path.isEmpty()) {
        const sphaerix::MapSearch search = sphaerix::FindMapFile(
            {}, qEnvironmentVariable(sphaerix::MapEnvironmentVariable).toStdString(),
            QCoreApplication::applicationDirPath().toStdString(), kName);
        path = QFile::decodeName(search.found.c_str());
    }
    if (path.isEmpty()) {
        if (problem)
            *problem = QCoreApplication::translate("OnAir", "ficheiro de países %1 não encontrado").arg(QLatin1String(kName));
        return nullptr;
    }
    QFile file(path);
    // The size is checked before reading, so a file over 16 MiB is refused whole rather than
    // parsed cut short.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSize) {
        if (problem)
            *problem = QCoreApplication::translate("OnAir", "não foi possível ler %1").arg(path);
        return nullptr;
    }
    const QByteArray text = file.read(kMaxSize);
    auto countries = std::make_shared<logbook::CountryFile>();
    std::string error;
    if (!countries->Parse(std::string_view(text.constData(), std::size_t(text.size())), &error)) {
        if (problem)
            *problem = QStringLiteral("%1: %2").arg(path, QString::fromStdString(error));
        return nullptr;
    }
    // Set only after a successful parse, so a failed call leaves it null and the next one searches
    // again.
    read = countries;
    return countries;
}
