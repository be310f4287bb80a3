#pragma once
// The QTH from a GPS, as one feature: its panel ("GPS", a dock of its own, hidden
// until the GPS is switched on), the QTH it finds, and each new square announced
// in the status bar and on the desktop. The window makes it with one line.

#include <QObject>

class DesktopNotifier;
class GpsPanel;
class QDockWidget;
class QMainWindow;

class GpsFeature : public QObject {
    Q_OBJECT
public:
    explicit GpsFeature(QMainWindow* window);

    GpsPanel* panel() const { return panel_; }
    QDockWidget* dock() const { return dock_; }

signals:
    void qthFound(const QString& locator);  // six characters
    void statusMessage(const QString& message, int milliseconds);

private:
    GpsPanel* panel_;
    QDockWidget* dock_;
    DesktopNotifier* notifier_;
};
