#pragma once
// The stations heard through WSJT-X and the cluster's spots over the globe:
// a small disc at each heard station's square centre, coloured by the state
// of the square (heard, new, worked, confirmed), larger, ringed and named
// when the station last called CQ, fading as it goes unheard; a diamond at
// each spot's place, at most kSpotsPerSquare in a square and a "+N" badge
// for the rest, each spot drawn named when there is room. Names go where they cover no other name, no CQ caller
// and no box given to keep clear of, the new squares' callers and the latest
// first; a name with no such place is left out. Stations sharing a square sit
// in a ring around its centre, clear of each other. hitsAt finds what lies near
// a click, by the same placement.

#include "heardstations.h"
#include "nametags.h"
#include "spotlist.h"
#include "squarestates.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GlobeProjector;
class QPainter;

struct OnAirHit {
    enum class Kind { Station, Spot, More } kind = Kind::Station;
    std::string call;     // none for a badge
    std::string locator;  // to make it the DX; a badge's square
    int more = 0;         // the spots a badge stands for
    bool cq = false;      // a station calling CQ: a double-click answers it
    double distance = 0;  // pixels from the point to the marker's centre
    bool onMarker = false;  // the point lies on the marker itself
};

class OnAirOverlay {
public:
    bool showStations = true;
    bool showSpots = true;
    int fadeSeconds = onair::kDefaultFadeSeconds;
    // Spots drawn in one square; the rest are counted on its badge.
    static constexpr int kSpotsPerSquare = 4;

    void paint(QPainter& painter, const GlobeProjector& projector, const onair::HeardStations& heard,
               const onair::SquareStates& squares, const std::vector<const onair::PlacedSpot*>& spots,
               std::int64_t now) const;
    // The stations and spots within a few pixels of the point, the nearest first
    // (at the same distance a station before a spot).
    std::vector<OnAirHit> hitsAt(const GlobeProjector& projector, const onair::HeardStations& heard,
                                 const std::vector<const onair::PlacedSpot*>& spots, QPointF point) const;
    // Where a station's or spot's marker is drawn; none when it is not drawn.
    std::optional<QPointF> markerOf(const GlobeProjector& projector, const onair::HeardStations& heard,
                                    const std::vector<const onair::PlacedSpot*>& spots, const std::string& call) const;

    static QColor colourOf(onair::SquareState state);
    // A station's and a spot's state: the log's need when it answers, else the square's.
    static onair::SquareState stationState(const onair::SquareStates& squares, const onair::HeardStation& station);
    static onair::SquareState spotState(const onair::SquareStates& squares, const onair::PlacedSpot& spot);
    // Boxes on the picture the names keep clear of (the grid's labels as placed), for the paints that follow.
    void keepNamesClearOf(std::vector<QRectF> boxes) { clearOf_ = std::move(boxes); }
    // The boxes of the names drawn in the last paint.
    const std::vector<QRectF>& namesPlaced() const { return namesPlaced_; }

private:
    struct Marker {
        QPointF at;
        const onair::HeardStation* station = nullptr;
        const onair::PlacedSpot* spot = nullptr;
    };
    struct Badge {
        QPointF at;
        int more = 0;
        std::string square;
    };
    struct Placed {
        std::vector<Marker> markers;
        std::vector<Badge> badges;
    };
    Placed place(const GlobeProjector& projector, const onair::HeardStations& heard,
                 const std::vector<const onair::PlacedSpot*>& spots) const;
    static QRectF badgeBox(const QPainter* painter, const Badge& badge);
    void paintNames(QPainter& painter, const GlobeProjector& projector, const onair::SquareStates& squares,
                    const std::vector<const Marker*>& callers, std::int64_t now) const;
    void paintSpotNames(QPainter& painter, const GlobeProjector& projector, const Placed& placed) const;
    mutable NameTags names_;  // pictures of the names drawn, kept from frame to frame
    std::vector<QRectF> clearOf_;
    mutable std::vector<QRectF> namesPlaced_;
};
