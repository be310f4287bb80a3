#pragma once
// A desktop notification through the freedesktop notification service on the
// session bus (org.freedesktop.Notifications), the one every Linux desktop
// runs. Silent where there is none: no session bus (a headless test, a plain
// X server), or no service on it. The call is asynchronous, so a slow or hung
// service never stalls the window.

#include <QObject>
#include <QString>

class DesktopNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available)
    Q_PROPERTY(int sent READ sent)
public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // Shows `title` with `body` (plain text) for a few seconds. False when no
    // notification service answers on the session bus.
    bool notify(const QString& title, const QString& body);

    bool available() const;
    int sent() const { return sent_; }  // notifications handed to the service

private:
    int sent_ = 0;
};
