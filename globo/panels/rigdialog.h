#pragma once
// "Rádio": where the rig daemon (rigctld) listens, with a "Testar" button that
// asks it for the frequency and shows the answer; and the antenna's beam width
// that the map's wedge draws.

#include "daemondialog.h"

class RigDialog : public DaemonDialog {
    Q_OBJECT
public:
    RigDialog(const QString& host, int port, int beamWidth, QWidget* parent = nullptr);

    int beamWidth() const;

protected:
    void ask() override;

private:
    QSpinBox* beamSpin_;
};
