#pragma once
// A program's icon, from the PNG sizes rendered from desktop/<name>.svg
// ("gridloc", the calculator's; "globo", the globe's).

#include <QIcon>

QIcon ApplicationIcon(const QString& name = QStringLiteral("gridloc"));
