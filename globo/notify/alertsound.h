#pragma once
// The short chime that says a needed station has appeared: the program's own
// sound, played through Qt Multimedia from a module loaded on the first chime
// (beside the program, as the sockets' module is), so that a window that never
// alerts never loads the sound system. Silent where there is no sound device or
// the module cannot be loaded.

#include <QObject>

class AlertSound : public QObject {
    Q_OBJECT
    Q_PROPERTY(int played READ played)
public:
    using QObject::QObject;

    // False when nothing was played (no sound device, no module).
    bool play();
    int played() const { return played_; }

private:
    int played_ = 0;
};
