#include "appicon.h"

QIcon ApplicationIcon()
{
    QIcon icon;
    // Two sizes, which Qt scales to any other: each one given is decoded when the window shows.
    for (int size : {32, 256})
        icon.addFile(QStringLiteral(":/icons/%1/gridloc.png").arg(size), QSize(size, size));
    return icon;
}
