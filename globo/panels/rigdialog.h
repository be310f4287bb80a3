#pragma once
// "Rádio": where the rig daemon (rigctld) listens, with a "Testar" button that
// asks it for the frequency and shows the answer; and the antenna's beam width
// that the map's wedge draws.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class RigClient;

class RigDialog : public QDialog {
    Q_OBJECT
public:
    RigDialog(const QString& host, int port, int beamWidth, QWidget* parent = nullptr);

    QString host() const;
    int port() const;
    int beamWidth() const;
    void test();

private:
    QLineEdit* hostEdit_;
    QSpinBox* portSpin_;
    QSpinBox* beamSpin_;
    QPushButton* testButton_;
    QLabel* answerLabel_;
    RigClient* probe_ = nullptr;
};
