#include <QApplication>

#include "tform1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The application's name titles its own message boxes; no display name is
    // set, so the window title stays exactly as the form gives it.
    QApplication::setApplicationName(QStringLiteral("Brovalia"));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
