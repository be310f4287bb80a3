#pragma once
// TForm1: the calculator window. Two station panels turn a locator into
// latitude and longitude and back; the right-hand panel shows the distance
// and the azimuth between the two stations.

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}
class TMaskEdit;
class QLineEdit;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    static constexpr int ClientWidth = 593;
    static constexpr int ClientHeight = 374;

public slots:
    void Button1Click();  // "Grid -> Lat", source panel
    void Button2Click();  // "Lat -> Grid", source panel
    void Button3Click();  // "Grid -> Lat", destination panel
    void Button4Click();  // "Lat -> Grid", destination panel
    void Button5Click();  // "Dist e Azimute"
    void Locator1MSKKeyPress();
    void Locator2MSKKeyPress();
    void Lat1MSKKeyPress();
    void Lat2MSKKeyPress();

protected:
    void showEvent(QShowEvent* event) override;
    // The window keeps its size: a maximised or full-screen state is turned back.
    void changeEvent(QEvent* event) override;

private:
    void gridToLat(QLineEdit* locator, TMaskEdit* latitude, TMaskEdit* longitude);
    void latToGrid(QLineEdit* locator, TMaskEdit* latitude, TMaskEdit* longitude);
    void showDistanceAndAzimuth();

    std::unique_ptr<Ui::TForm1> ui;
    bool centred_ = false;
};
