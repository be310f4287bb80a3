#pragma once
// The short chime that says a needed station has appeared: the program's own
// sound (built in), played through Qt Multimedia. Silent where there is no
// sound device; the player is made on the first chime, so a window that never
// alerts never opens the sound system.

#include <QObject>

class QSoundEffect;

class AlertSound : public QObject {
    Q_OBJECT
    Q_PROPERTY(int played READ played)
public:
    explicit AlertSound(QObject* parent = nullptr);

    // False when no sound device exists (nothing is played).
    bool play();
    int played() const { return played_; }

private:
    QSoundEffect* effect_ = nullptr;
    int played_ = 0;
};
