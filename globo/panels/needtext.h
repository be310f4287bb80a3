#pragma once
// Why the log needs a station, in words: "novo DXCC: Bouvet", "nova zona CQ 38",
// "quadrado novo em 6 m"; for the map's hover text, the roster and the alerts.

#include "need.h"

#include <QString>
#include <optional>

QString needText(const std::optional<logbook::NeedResult>& need);
// The band's label ("6 m") of a band index, or empty.
QString bandLabel(int band);
