#pragma once
// The rig's part of the globo window ("Rádio"): the dial frequency, mode and PTT
// that rigctld reports, the switch that connects to it, the switch that makes
// the band of the log and of the spots follow the rig, and its settings. A spot
// chosen on the map or in the spots list tunes the rig (tuneToSpot): its
// frequency, and the mode its comment names or the band plan gives. Stations
// WSJT-X decodes never tune it: WSJT-X drives the rig itself.
//
// `band` is the one place the rig's band is read from: the cluster's name of the
// band of the dial frequency ("20m"), empty while unknown or outside the bands.

#include "valuerules.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class RigClient;

class RigPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString band READ band NOTIFY bandChanged)
    Q_PROPERTY(bool followBand READ followBand WRITE setFollowBand NOTIFY followBandChanged)
    Q_PROPERTY(int beamWidth READ beamWidth WRITE setBeamWidth NOTIFY beamWidthChanged)

public:
    explicit RigPanel(QWidget* parent = nullptr);

    RigClient* client() const { return client_; }
    QString band() const { return band_; }
    bool followBand() const;
    void setFollowBand(bool follow);
    // The antenna's beam width in degrees (textrules::IsBeamWidth), for the map's wedge.
    int beamWidth() const { return beamWidth_; }
    void setBeamWidth(int degrees);

    // Tunes the rig to a spot; false (with a message) when the rig is not connected
    // or the spot gives nothing to tune to.
    bool tuneToSpot(double kHz, const QString& comment);
    void editSettings();  // the "Rádio" dialog

    // "14 074,000 kHz" as the panel shows a frequency.
    static QString frequencyText(qint64 hertz);

signals:
    void bandChanged(const QString& band);
    void followBandChanged(bool follow);
    void beamWidthChanged(int degrees);
    void message(const QString& text);  // one line for the status bar

private:
    void showRig();

    RigClient* client_;
    QCheckBox* on_;
    QCheckBox* follow_;
    QLabel* frequency_;
    QLabel* mode_;
    QLabel* state_;
    QString band_;
    int beamWidth_ = textrules::kDefaultBeamWidth;
};
