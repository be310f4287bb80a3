#pragma once
// The roster in a dock: what is heard now and whether the log needs it, with
// its filters ("só os necessários", a band, CQ only) and the choices of how a
// needed station is announced (chime, desktop notification, colour in
// WSJT-X). A click on a row makes the station the DX; a double-click on a
// WSJT-X CQ caller answers it, as on the map.

#include "path.h"
#include "roster.h"
#include "settings.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableView;
class RosterModel;

class RosterPanel : public QWidget {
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

    QTableView* table() const { return table_; }
    // Five rows high: the map keeps most of the window's height.
    QSize sizeHint() const override;

    RosterModel* model() const { return model_; }

signals:
    void stationChosen(const QString& locator);
    void answerRequested(const QString& call);
    void filterChanged();
    void stateChanged(const RosterState& state);

private:
    void refilter();

    QCheckBox *neededOnly_, *cqOnly_, *sound_, *notify_, *highlight_;
    QComboBox* bandBox_;
    QTableView* table_;
    RosterModel* model_;
    QLabel* count_;
    std::vector<onair::RosterRow> all_;
    std::int64_t now_ = 0;
};
