#pragma once
// "Rotor": where the rotator daemon listens, with a "Testar" button that asks
// it for its position and shows the answer.

#include "daemondialog.h"

class RotatorDialog : public DaemonDialog {
    Q_OBJECT
public:
    RotatorDialog(const QString& host, int port, QWidget* parent = nullptr);

protected:
    void ask() override;
};
