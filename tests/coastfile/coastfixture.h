#pragma once
// Writes small coastline files for tests: 8-byte little-endian records.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>

struct FixtureRecord {
    std::int16_t kind, x, y, z;
};

template <typename Records>
QByteArray coastBytes(const Records& records)
{
    QByteArray bytes;
    for (const auto& r : records)
        for (std::int16_t v : {r.kind, r.x, r.y, r.z}) {
            const auto u = static_cast<std::uint16_t>(v);
            bytes.append(char(u & 0xff));
            bytes.append(char(u >> 8));
        }
    return bytes;
}

inline QByteArray coastBytes(std::initializer_list<FixtureRecord> records)
{
    return coastBytes<std::initializer_list<FixtureRecord>>(records);
}

inline bool writeFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// Region 169 with the triangle 0N 0E, 0N 90E, north pole.
inline QByteArray triangleFile(std::int16_t regionCode = 169)
{
    return coastBytes({{88, regionCode, 0, 0}, {1, 0, 0, 19000}, {2, 19000, 0, 0}, {2, 0, 19000, 0}, {3, 0, 0, 0}});
}
