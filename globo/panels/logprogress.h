#pragma once
// The progress of a large log's first load: a dialog that appears when the load
// lasts beyond half a second, whose Cancel keeps the log shown before. The
// window answers meanwhile; the follower reads the log in steps.

#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class LogFollower;
class QWidget;

class LogProgress : public QObject {
    Q_OBJECT
public:
    // The dialog belongs to `owner`'s window.
    LogProgress(LogFollower* log, QWidget* owner);
    // The dialog of the load under way (shown or not yet), else null.
    QProgressDialog* dialog() const { return dialog_; }

private:
    void loadingChanged(bool loading);

    LogFollower* log_;
    QWidget* owner_;
    QPointer<QProgressDialog> dialog_;
};
