#pragma once
// The QTH from a GPS through gpsd ("GPS"): the switch, gpsd's address, the fix
// and the position's ten-character locator. With a 2-D or 3-D fix the QTH
// becomes the position's six-character locator (qthFound, once per change);
// entering another four-character square is announced (squareEntered). No fix,
// a lost fix or gpsd gone leave the last QTH where it was, and say so.

#include "deferredpanel.h"

class GpsClient;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class GpsPanel : public DeferredPanel {
    Q_OBJECT
    Q_PROPERTY(QString locator READ locator NOTIFY positionChanged)

public:
    explicit GpsPanel(QWidget* parent = nullptr);

    GpsClient* client() const { return client_; }
    // The last position's ten characters; empty before the first fix.
    QString locator() const { return locator_; }
    // The address fields follow the client's.
    void showEndpoint();

signals:
    void qthFound(const QString& locator);     // six characters
    void squareEntered(const QString& square);  // four characters, not at the first fix
    void positionChanged(const QString& locator);

protected:
    void build() override;

private:
    void takePosition(double latitude, double longitude);
    void showFix();

    GpsClient* client_;
    QCheckBox* on_ = nullptr;
    QLineEdit* host_ = nullptr;
    QSpinBox* port_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* fix_ = nullptr;
    QString locator_;
};
