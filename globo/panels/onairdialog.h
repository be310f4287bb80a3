#pragma once
// "No ar": WSJT-X's listener (on or off, port, multicast group, whether the
// DX follows WSJT-X), the DX cluster node (on or off, host, port, callsign)
// and how long heard stations stay on the map. OK checks the fields
// (readOnAirForm); a bad one is named under them, gets the focus and keeps
// the dialog open.

#include "settings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
struct OnAirForm;

class OnAirDialog : public QDialog {
    Q_OBJECT
public:
    explicit OnAirDialog(const OnAirState& shown, QWidget* parent = nullptr);

    // The fields as accepted, with the shown state's other values.
    OnAirState state() const { return state_; }
    void accept() override;

private:
    OnAirForm form() const;

    OnAirState state_;
    QCheckBox* wsjtxOn_;
    QLineEdit* wsjtxPort_;
    QLineEdit* wsjtxGroup_;
    QCheckBox* follow_;
    QCheckBox* clusterOn_;
    QLineEdit* clusterHost_;
    QLineEdit* clusterPort_;
    QLineEdit* callsign_;
    QSpinBox* fade_;
    QLabel* problem_;
};
