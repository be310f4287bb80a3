#pragma once
// The cluster's spots in a side panel: time, frequency, call, distance and
// bearing from the QTH, newest first, filtered by band (SpotsModel); a click on
// a spot asks for it to become the DX. The row under the pointer, else the
// selected one (kept while spots arrive), is the spot the panel points at.
// Above them the box that makes the DX follow WSJT-X's.

#include "path.h"
#include "spotlist.h"

#include "deferredpanel.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;
class SpotsModel;

class SpotsPanel : public DeferredPanel {
    Q_OBJECT
    Q_PROPERTY(QString band READ band WRITE setBand NOTIFY bandChanged)
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)

public:
    explicit SpotsPanel(QWidget* parent = nullptr);

    // Shows the spots of the chosen band as the list now holds them; distances from the QTH when it is set.
    void showSpots(const onair::SpotList& spots, std::optional<globo::LatLon> qth);
    QString band() const;  // empty: every band
    void setBand(const QString& band);
    // The "seguir o WSJT-X" box: WSJT-X's DX becomes the DX.
    bool follow() const;
    void setFollow(bool follow);
    QTableView* table();
    SpotsModel* model() const { return model_; }
    // The note under the table: the cluster's state, the last failure.
    void setNote(const QString& note);

signals:
    // locator: the square, or the six characters of the country's centre.
    void spotChosen(const QString& call, const QString& locator);
    // Any spot clicked, with or without a place: the rig may tune to it.
    void spotClicked(double kHz, const QString& comment);
    void bandChanged(const QString& band);
    void followChanged(bool follow);
    // The call of the spot pointed at, or empty.
    void spotPointed(const QString& call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void build() override;

private:
    QString selectedCall() const;
    // After the rows changed: the spot selected before is selected again where it now is.
    void reselect(const QString& call);
    void point(const QString& call);

    QCheckBox* follow_ = nullptr;
    QComboBox* bandBox_ = nullptr;
    QTableView* table_ = nullptr;
    SpotsModel* model_;
    QLabel* note_ = nullptr;
    QString band_, noteText_;
    bool followOn_ = false;
    QString pointed_;
    bool following_ = false;  // the rows change under the selection: no spot is pointed at meanwhile
};
