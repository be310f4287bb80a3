#include <QApplication>
#include <QShortcut>

#include "appicon.h"
#include "gridloc_version.h"
#include "tform1.h"
#include "translations.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before the application starts, so it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("gridloc %s\n", GRIDLOC_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts("usage: gridloc [--lang en|pt] [--help] [--version]   (the Grid Locator calculator window)");
            return 0;
        }
    }
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (!setUpLanguage(arguments))  // --lang en or pt; otherwise the desktop's choice
        return 2;
    // The application's name titles its own message boxes; no display name is
    // set, so the window title stays exactly as the form gives it.
    QApplication::setApplicationName(QStringLiteral(GRIDLOC_ORGANISATION));
    QApplication::setApplicationVersion(QStringLiteral(GRIDLOC_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("gridloc"));
    QApplication::setWindowIcon(ApplicationIcon());
    TForm1 Form1;
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &Form1, &QApplication::closeAllWindows);
    quit->setContext(Qt::ApplicationShortcut);
    Form1.show();
    return application.exec();
}
