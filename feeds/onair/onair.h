#pragma once
// What is on the air: the WSJT-X listener and the cluster client, the
// stations heard and the spots placed, the state of their squares, the spot
// pointed at, and the answer to a CQ. No drawing: the map's layers draw it.

#include "cluster_client.h"
#include "countryfile.h"
#include "heardstations.h"
#include "spotlist.h"
#include "squarestates.h"
#include "wsjtx_listener.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class OnAir : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool followWsjtx READ followWsjtx WRITE setFollowWsjtx)
    Q_PROPERTY(int fadeMinutes READ fadeMinutes WRITE setFadeMinutes)
    Q_PROPERTY(QString spotsBand READ spotsBand WRITE setSpotsBand)
    Q_PROPERTY(QString pathSpot READ pathSpot NOTIFY pathSpotChanged)

public:
    explicit OnAir(QObject* parent = nullptr);
    ~OnAir() override;

    WsjtxListener* listener() const { return listener_; }
    ClusterClient* cluster() const { return cluster_; }
    const onair::HeardStations& heard() const { return heard_; }
    const onair::SpotList& spots() const { return spots_; }
    std::vector<const onair::PlacedSpot*> shownSpots() const { return spots_.Filtered(band_.toStdString()); }

    // The worked-grid log's answer to "what state is this square in"; by default
    // (none given) squares are heard, or worked once logged in WSJT-X this run.
    void setSquareStates(onair::SquareStates* states);
    const onair::SquareStates& squares() const { return *squares_; }

    // The country file, read with the first decode or cluster connection; null before, or when none could be read.
    const logbook::CountryFile* countries() const { return countries_.get(); }
    // The country file, for placing spots without a locator. Null when none was read.
    void setCountryFile(std::shared_ptr<const logbook::CountryFile> countries)
    {
        countries_ = std::move(countries);
        countriesAsked_ = true;
    }

    bool followWsjtx() const { return follow_; }
    void setFollowWsjtx(bool follow) { follow_ = follow; }
    int fadeMinutes() const { return fadeSeconds_ / 60; }
    int fadeSeconds() const { return fadeSeconds_; }
    void setFadeMinutes(int minutes);
    QString spotsBand() const { return band_; }
    void setSpotsBand(const QString& band);

    // The spot whose path from the QTH is drawn, by its call: the one under
    // the pointer on the map, else the one the spots panel points at.
    void setHoveredSpot(const QString& call);
    void setPanelSpot(const QString& call);
    QString pathSpot() const { return hoveredSpot_.isEmpty() ? panelSpot_ : hoveredSpot_; }
    QString hoveredSpot() const { return hoveredSpot_; }
    // That spot among those shown, when it has a place.
    const onair::PlacedSpot* pathSpotPlace() const;

    // UTC seconds; tests fix the clock.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    std::int64_t now() const { return clock_(); }

    // A station or spot chosen: its locator becomes the DX (dxChosen).
    void chooseDx(const QString& locator);
    // A spot chosen by its call among those shown: its locator becomes the DX,
    // and spotChosen offers its frequency and comment to the rig.
    void chooseSpot(const QString& call);
    // Answers the CQ of a heard station through the WSJT-X that decoded it.
    bool answer(const QString& call);

signals:
    void changed();                              // repaint the overlay
    void spotsChanged();                         // refill the panel
    void dxChosen(const QString& locator);       // make this the DX
    void spotChosen(double kHz, const QString& comment);  // a cluster spot chosen: the rig may tune to it
    void qthReported(const QString& locator);    // WSJT-X's own grid: the QTH when none is set
    void statusMessage(const QString& message);  // one line for the status bar
    void pathSpotChanged();
    void countryFileProblem(const QString& problem);  // spots without a locator stay unplaced

private:
    void onStatus(const QString& id, const wsjtx::Status& status);
    void onDecode(const QString& id, const wsjtx::Decode& decode);
    void onLogged(const QString& id, const wsjtx::QsoLogged& qso);
    void onAdif(const QString& id, const QString& adif);
    void onSpot(const cluster::Spot& spot);
    void fade();
    void pointAt(QString& pointer, const QString& call);
    QString bandOf(const QString& id) const;
    void readCountryFile();

    WsjtxListener* listener_;
    ClusterClient* cluster_;
    onair::HeardStations heard_;
    onair::SpotList spots_;
    onair::LiveWorkedSquares live_;
    onair::SquareStates* squares_ = &live_;
    std::shared_ptr<const logbook::CountryFile> countries_;
    bool countriesAsked_ = false;
    int fadeSeconds_ = onair::kDefaultFadeSeconds;
    QHash<QString, QString> bands_;  // each WSJT-X instance's band, from its dial frequency
    QString band_;
    QString lastDx_;
    QString hoveredSpot_, panelSpot_;
    bool follow_ = false;
    QTimer fadeTimer_;
    std::function<std::int64_t()> clock_;
};
