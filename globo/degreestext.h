#pragma once
// Whole degrees as the window shows them: "30°".

#include <QString>

namespace globo {
inline QString DegreesText(int degrees) { return QString::number(degrees) + QStringLiteral("°"); }
} // namespace globo
