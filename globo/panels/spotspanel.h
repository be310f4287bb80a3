#pragma once
// The cluster's spots in a side panel: time, frequency, call, distance and
// bearing from the QTH, newest first, filtered by band; a click on a spot
// asks for it to become the DX. The row under the pointer, else the selected
// one (kept while spots arrive), is the spot the panel points at. Above them the box that makes the DX follow
// WSJT-X's. Every text shown is plain and bounded.

#include "path.h"
#include "spotlist.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

class SpotsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString band READ band WRITE setBand NOTIFY bandChanged)
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)

public:
    explicit SpotsPanel(QWidget* parent = nullptr);

    // Shows the spots of the chosen band; distances from the QTH when it is set.
    void showSpots(const onair::SpotList& spots, std::optional<globo::LatLon> qth);
    QString band() const;  // empty: every band
    void setBand(const QString& band);
    // The "seguir o WSJT-X" box: WSJT-X's DX becomes the DX.
    bool follow() const;
    void setFollow(bool follow);
    QTableWidget* table() const { return table_; }
    // The note under the table: the cluster's state, the last failure.
    void setNote(const QString& note);

signals:
    // locator: the square, or the six characters of the country's centre.
    void spotChosen(const QString& call, const QString& locator);
    void bandChanged(const QString& band);
    void followChanged(bool follow);
    // The call of the spot pointed at, or empty.
    void spotPointed(const QString& call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    QString callAt(int row) const;
    QString selectedCall() const;
    void point(const QString& call);

    QCheckBox* follow_;
    QComboBox* bandBox_;
    QTableWidget* table_;
    QLabel* note_;
    const onair::SpotList* spots_ = nullptr;
    std::optional<globo::LatLon> qth_;
    QString pointed_;
};
