#pragma once
// The roster in a dock: what is heard now and whether the log needs it, with
// its filters ("só os necessários", a band, CQ only) and the choices of how a
// needed station is announced (chime, desktop notification, colour in
// WSJT-X). A click on a row makes the station the DX; a double-click on a
// WSJT-X CQ caller answers it, as on the map.

#include "path.h"
#include "roster.h"
#include "settings.h"

#include "deferredpanel.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;
class RosterModel;

class RosterPanel : public DeferredPanel {
    Q_OBJECT
public:
    explicit RosterPanel(QWidget* parent = nullptr);

    // Every station heard now, in the roster's order; the panel shows those its filters pass.
    void showRoster(const std::vector<onair::RosterRow>& rows, std::int64_t now);
    void setQth(std::optional<globo::LatLon> qth);
    RosterState state() const;
    void setState(const RosterState& state);
    onair::RosterFilter filter() const;
    // The band shown ("20m"; empty: every band), as the rig's band may set it.
    void setBand(const QString& band);

    QTableView* table();
    // Five rows high: the map keeps most of the window's height.
    QSize sizeHint() const override;

    RosterModel* model() const { return model_; }

signals:
    void stationChosen(const QString& locator);
    void answerRequested(const QString& call);
    void filterChanged();
    void stateChanged(const RosterState& state);

protected:
    void build() override;

private:
    void refilter();

    QCheckBox *neededOnly_ = nullptr, *cqOnly_ = nullptr, *sound_ = nullptr, *notify_ = nullptr, *highlight_ = nullptr;
    QComboBox* bandBox_ = nullptr;
    QTableView* table_ = nullptr;
    RosterModel* model_;
    QLabel* count_ = nullptr;
    RosterState state_;
    QString band_;
    std::vector<onair::RosterRow> all_;
    std::int64_t now_ = 0;
};
