#pragma once
// The row above the map: the QTH and DX fields, "Centrar no QTH" and the
// beam-heading map's switch.

#include <QCoreApplication>
#include <QWidget>

class QPushButton;
class StationField;

class StationBar : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(GloboWindow)  // its texts are translated as the window's
public:
    explicit StationBar(QWidget* parent = nullptr);

    StationField* qthEdit() const { return qthEdit_; }
    StationField* dxEdit() const { return dxEdit_; }
    QPushButton* centreButton() const { return centreButton_; }
    QPushButton* beamButton() const { return beamButton_; }

private:
    StationField* qthEdit_;
    StationField* dxEdit_;
    QPushButton* centreButton_;
    QPushButton* beamButton_;
};
