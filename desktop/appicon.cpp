#include "appicon.h"

QIcon ApplicationIcon(const QString& name)
{
    QIcon icon;
    // Two sizes, which Qt scales to any other: each one given is decoded when the window shows.
    for (int size : {32, 256})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name), QSize(size, size));
    return icon;
}
