#include "messages.h"
#include "tcompass.h"
#include "tform1.h"
#include "tledlabel.h"
#include "tmaskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {
using Message = QPair<messages::Kind, QString>;
const QString InvalidLocator = QStringLiteral("Grid Locator não é válido.");
const QString InvalidLatLong = QStringLiteral("Latitude/Longitude inválida");
} // namespace

class TestGridloc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowSettings();
    void controlsOfTheForm();
    void fixedSize();
    void initialState();
    void gridToLat_data();
    void gridToLat();
    void gridToLatRefuses_data();
    void gridToLatRefuses();
    void latToGrid_data();
    void latToGrid();
    void latToGridRefusesUnreadableAngles();
    void pastedAngleKeepsThePlaceRules();
    void pastedMegabyteIntoLocatorField();
    void roundTrips_data();
    void roundTrips();
    void typingClears_data();
    void typingClears();
    void keysThatDoNotClear_data();
    void keysThatDoNotClear();
    void nonAsciiCharacterClears();
    void distanceAndAzimuth_data();
    void distanceAndAzimuth();
    void distanceRefuses_data();
    void distanceRefuses();
    void angleFieldsPlayNoPart();
    void refusalStopsAClick();
    void dialPicture();

private:
    template <class T = QWidget> T* w(const char* name) { return form_->findChild<T*>(QLatin1String(name)); }
    TMaskEdit* mask(const char* name) { return w<TMaskEdit>(name); }
    QLineEdit* edit(const char* name) { return w<QLineEdit>(name); }
    void click(const char* button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }

    std::unique_ptr<TForm1> form_;
    QList<Message> shown_;
};

void TestGridloc::initTestCase() { QApplication::setApplicationName(QStringLiteral("Brovalia")); }

void TestGridloc::init()
{
    shown_.clear();
    messages::setHandler([this](messages::Kind kind, const QString& text) { shown_ << Message(kind, text); });
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestGridloc::cleanup()
{
    form_.reset();
    messages::setHandler({});
}

void TestGridloc::windowSettings()
{
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Grid Locator p/ TELVAN"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Brovalia"));
    QCOMPARE(form_->size(), QSize(593, 374));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form_->font().pixelSize(), 11);
    // Both faces resolve to a metric-compatible font rather than a wider fallback.
    QCOMPARE(QFontInfo(w("Label2")->font()).family(), QStringLiteral("Liberation Sans"));
    const QFontInfo azimuth(w("AzimuLBL")->font());
    QCOMPARE(azimuth.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(azimuth.pixelSize(), 16);
    QVERIFY(azimuth.bold());
    QCOMPARE(w("AzimuLBL")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // No caption of a label is cut.
    for (const char* name : {"Label2", "Label4", "Label5", "Label7", "Label9"})
        QVERIFY2(w<QLabel>(name)->width() >= w<QLabel>(name)->sizeHint().width(), name);
}

void TestGridloc::controlsOfTheForm()
{
    QCOMPARE(w("Panel2")->geometry(), QRect(9, 8, 214, 175));
    QCOMPARE(w("Panel3")->geometry(), QRect(10, 192, 214, 174));
    QCOMPARE(w("Panel4")->geometry(), QRect(232, 8, 353, 361));
    QCOMPARE(w("Lat1MSK")->geometry(), QRect(94, 64, 84, 21));
    QCOMPARE(w("Locator2MSK")->geometry(), QRect(93, 31, 84, 21));
    QCOMPARE(w("Image2")->geometry(), QRect(21, 50, 312, 307));
    QCOMPARE(w("Compass1")->geometry(), QRect(32, 60, 288, 288));
    QCOMPARE(w("AzimuLBL")->geometry(), QRect(141, 232, 40, 21));
    QCOMPARE(w("LMDLEDLabel1")->geometry(), QRect(36, 7, 161, 32));
    QCOMPARE(w("Button5")->geometry(), QRect(230, 9, 75, 25));
    QCOMPARE(w<QLabel>("Label8")->text(), QStringLiteral("QTH FONTE"));
    QCOMPARE(w<QLabel>("Label9")->text(), QStringLiteral("QTH DESTINO"));
    QCOMPARE(w<QPushButton>("Button1")->text(), QStringLiteral("Grid -> Lat"));
    QCOMPARE(w<QPushButton>("Button4")->text(), QStringLiteral("Lat -> Grid"));
    QCOMPARE(w<QPushButton>("Button5")->text(), QStringLiteral("Dist e Azimute"));
    QCOMPARE(w("Lat2MSK")->toolTip(), QStringLiteral("Quando a latitude é negativa representa o SUL\n"
                                                     "Quando a latitude é positiva representa o NORTE\n"
                                                     "Coloque o dados como no exemplo -23:12:50"));
    QCOMPARE(w("Long1MSK")->toolTip(), QStringLiteral("Quando a longitude é negativa representa o OESTE\n"
                                                      "Quando a longitude é positiva representa o LESTE\n"
                                                      "Coloque o dados como no exemplo -23:12:50"));
    QCOMPARE(w("Locator1MSK")->toolTip(), QStringLiteral("Coloque o Grid Locator neste edit box"));
    QCOMPARE(w("Image2")->toolTip(), QStringLiteral("Cada quadrado do grid locator tem como dimensão 2x3 Quilometros"));
    QCOMPARE(w("Compass1")->toolTip(),
             QStringLiteral("Cada quadrado do grid locator tem como dimensão 3,6 x 5,4 Quilometros"));
    // The globe control lies on the window itself, entirely under Panel4, inactive.
    QWidget* globe = w("Sphaerix1");
    QCOMPARE(globe->parentWidget(), form_.get());
    QCOMPARE(globe->geometry(), QRect(304, 128, 105, 105));
    QVERIFY(w("Panel4")->geometry().contains(globe->geometry()));
    QVERIFY(form_->childAt(globe->geometry().center()) != globe);
    QCOMPARE(globe->property("Active").toBool(), false);
    QCOMPARE(globe->property("Zoom").toInt(), 250);
    QCOMPARE(globe->property("RotateX").toInt(), -52);
    // Tab order within the source panel.
    QCOMPARE(w("Locator1MSK")->nextInFocusChain(), w("Lat1MSK"));
    QCOMPARE(w("Lat1MSK")->nextInFocusChain(), w("Long1MSK"));
    QCOMPARE(w("Long1MSK")->nextInFocusChain(), w("Button1"));
    QCOMPARE(w("Button1")->nextInFocusChain(), w("Button2"));
}

void TestGridloc::fixedSize()
{
    form_->resize(800, 600);
    QCOMPARE(form_->size(), QSize(593, 374));
    form_->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(form_->size(), QSize(593, 374));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
}

void TestGridloc::initialState()
{
    QVERIFY(shown_.isEmpty());  // creating the window needs no data file and shows nothing
    QCOMPARE(mask("Lat1MSK")->displayText(), QStringLiteral("___:__:__"));
    QCOMPARE(mask("Long1MSK")->displayText(), QStringLiteral("____:__:__"));
    QCOMPARE(edit("Locator1MSK")->text(), QString());
    QCOMPARE(w<TLEDLabel>("LMDLEDLabel1")->Caption(), QStringLiteral("   0 KM"));
    QCOMPARE(w<TLEDLabel>("LMDLEDLabel1")->HorzSize(), 12);
    QCOMPARE(w<TLEDLabel>("LMDLEDLabel1")->VertSize(), 8);
    QCOMPARE(w<TCompass>("Compass1")->Heading(), 0);
    QCOMPARE(w<TCompass>("Compass1")->NeedleColor(), QColor(255, 255, 0));
    QCOMPARE(w<QLabel>("AzimuLBL")->text(), QStringLiteral("0°"));
    QVERIFY(w<QLabel>("AzimuLBL")->alignment() & Qt::AlignHCenter);
}

void TestGridloc::gridToLat_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("latShown");
    QTest::addColumn<QString>("lonShown");
    QTest::newRow("gg66qs") << true << "gg66qs" << "-23:13:45" << " -46:37:29" << "-23:13:45" << "_-46:37:29";
    QTest::newRow("IM58kr") << true << "IM58kr" << " 38:43:44" << " -09:07:29" << "_38:43:44" << "_-09:07:29";
    QTest::newRow("JJ00aa") << true << "JJ00aa" << " 00:01:14" << "  00:02:30" << "_00:01:14" << "__00:02:30";
    QTest::newRow("II99xx") << true << "II99xx" << "-00:01:15" << " -00:02:29" << "-00:01:15" << "_-00:02:29";
    QTest::newRow("AA00aa") << false << "AA00aa" << "-89:58:45" << "-179:57:29" << "-89:58:45" << "-179:57:29";
    QTest::newRow("destination gg66qs") << false << "GG66QS" << "-23:13:45" << " -46:37:29" << "-23:13:45"
                                        << "_-46:37:29";
}

void TestGridloc::gridToLat()
{
    QFETCH(bool, source);
    QFETCH(QString, locator);
    edit(source ? "Locator1MSK" : "Locator2MSK")->setText(locator);
    click(source ? "Button1" : "Button3");
    TMaskEdit* lat = mask(source ? "Lat1MSK" : "Lat2MSK");
    TMaskEdit* lon = mask(source ? "Long1MSK" : "Long2MSK");
    QTEST(lat->Text(), "lat");
    QTEST(lon->Text(), "lon");
    QTEST(lat->displayText(), "latShown");
    QTEST(lon->displayText(), "lonShown");
    QCOMPARE(edit(source ? "Locator1MSK" : "Locator2MSK")->text(), locator);
    QVERIFY(shown_.isEmpty());
}

void TestGridloc::gridToLatRefuses_data()
{
    QTest::addColumn<QString>("locator");
    QTest::newRow("five characters") << "GG66q";
    QTest::newRow("seven characters") << "GG66qs1";
    QTest::newRow("out of range") << "SS00aa";
    QTest::newRow("empty") << "";
}

void TestGridloc::gridToLatRefuses()
{
    QFETCH(QString, locator);
    for (const bool source : {true, false}) {
        shown_.clear();
        TMaskEdit* lat = mask(source ? "Lat1MSK" : "Lat2MSK");
        TMaskEdit* lon = mask(source ? "Long1MSK" : "Long2MSK");
        lat->setMaskedText(QStringLiteral("-23:12:50"));
        lon->setMaskedText(QStringLiteral("-46:38:00"));
        edit(source ? "Locator1MSK" : "Locator2MSK")->setText(locator);
        click(source ? "Button1" : "Button3");
        QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Error, InvalidLocator)});
        QCOMPARE(lat->Text(), QStringLiteral("-23:12:50"));
        QCOMPARE(lon->Text(), QStringLiteral(" -46:38:00"));
    }
}

void TestGridloc::latToGrid_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("locator");
    QTest::newRow("GG66qs") << "-23:12:50" << "-46:38:00" << "GG66qs";
    QTest::newRow("degrees in the last places") << " 23:12:50" << " 46:38:00" << "LL33hf";
    QTest::newRow("latitude out of range") << "95:00:00" << "-46:38:00" << "??????";
    QTest::newRow("west of -100") << "-23:00:00" << "-123:30:00" << "CG87ga";
}

void TestGridloc::latToGrid()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    for (const bool source : {true, false}) {
        mask(source ? "Lat1MSK" : "Lat2MSK")->setMaskedText(lat);
        mask(source ? "Long1MSK" : "Long2MSK")->setMaskedText(lon);
        edit(source ? "Locator1MSK" : "Locator2MSK")->setText(QStringLiteral("xx"));
        click(source ? "Button2" : "Button4");
        QTEST(edit(source ? "Locator1MSK" : "Locator2MSK")->text(), "locator");
        QCOMPARE(mask(source ? "Lat1MSK" : "Lat2MSK")->Text().trimmed(), lat.trimmed());
    }
    QVERIFY(shown_.isEmpty());
}

void TestGridloc::latToGridRefusesUnreadableAngles()
{
    // An empty latitude, then a longitude with an empty minute place.
    mask("Long1MSK")->setMaskedText(QStringLiteral("-46:38:00"));
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    click("Button2");
    QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Error, InvalidLatLong)});
    QCOMPARE(edit("Locator1MSK")->text(), QStringLiteral("GG66qs"));
    shown_.clear();
    mask("Lat2MSK")->setMaskedText(QStringLiteral("-23:12:50"));
    mask("Long2MSK")->setMaskedText(QStringLiteral("-46:3 :00"));
    edit("Locator2MSK")->setText(QStringLiteral("IM58kr"));
    click("Button4");
    QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Error, InvalidLatLong)});
    QCOMPARE(edit("Locator2MSK")->text(), QStringLiteral("IM58kr"));
}

// A pasted "12:-3:00" once filled the field and converted to LK31aw.
void TestGridloc::pastedAngleKeepsThePlaceRules()
{
    mask("Long1MSK")->setMaskedText(QStringLiteral("046:00:00"));
    mask("Lat1MSK")->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("12:-3:00"));
    QTest::keyClick(mask("Lat1MSK"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(mask("Lat1MSK")->Text(), QStringLiteral("   :  :  "));
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    click("Button2");
    QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Error, InvalidLatLong)});
    QCOMPARE(edit("Locator1MSK")->text(), QStringLiteral("GG66qs"));
}

// Each paste of a long text once kept its every character in the field's undo history.
void TestGridloc::pastedMegabyteIntoLocatorField()
{
    QLineEdit* locator = edit("Locator1MSK");
    locator->setFocus();
    QApplication::clipboard()->setText(QString(1 << 20, u'A'));
    QTest::keyClick(locator, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(locator->text().size(), 255);
    QCOMPARE(edit("Locator2MSK")->maxLength(), 255);
    click("Button1");
    QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Error, InvalidLocator)});
}

void TestGridloc::roundTrips_data()
{
    QTest::addColumn<QString>("locator");
    for (const char* l : {"AA00aa", "II99xx", "JJ00aa", "RR99xx", "GG66qs", "CN87ts", "CG87ga", "BL11bh"})
        QTest::newRow(l) << l;
}

void TestGridloc::roundTrips()
{
    QFETCH(QString, locator);
    edit("Locator1MSK")->setText(locator);
    click("Button1");
    edit("Locator1MSK")->setText(QString());
    click("Button2");
    QCOMPARE(edit("Locator1MSK")->text(), locator);
}

void TestGridloc::typingClears_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("emptied");
    QTest::newRow("Locator1MSK") << "Locator1MSK" << QStringList{"Lat1MSK", "Long1MSK"};
    QTest::newRow("Locator2MSK") << "Locator2MSK" << QStringList{"Lat2MSK", "Long2MSK"};
    QTest::newRow("Lat1MSK") << "Lat1MSK" << QStringList{"Locator1MSK"};
    QTest::newRow("Long1MSK") << "Long1MSK" << QStringList{"Locator1MSK"};
    QTest::newRow("Lat2MSK") << "Lat2MSK" << QStringList{"Locator2MSK"};
    QTest::newRow("Long2MSK") << "Long2MSK" << QStringList{"Locator2MSK"};
}

void TestGridloc::typingClears()
{
    QFETCH(QString, field);
    QFETCH(QStringList, emptied);
    for (const char* l : {"Locator1MSK", "Locator2MSK"}) {
        edit(l)->setText(QStringLiteral("GG66qs"));
        click(l[7] == '1' ? "Button1" : "Button3");
    }
    QWidget* target = w(field.toLatin1().constData());
    target->setFocus();
    if (auto* m = qobject_cast<TMaskEdit*>(target))
        m->setCursorPosition(0);
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClick(target, Qt::Key_Backspace);
    for (const QString& name : emptied) {
        if (auto* m = mask(name.toLatin1().constData()))
            QVERIFY2(m->Text().trimmed() == QStringLiteral(":  :"), qPrintable(name));
        else
            QVERIFY2(edit(name.toLatin1().constData())->text().isEmpty(), qPrintable(name));
    }
    // The other panel keeps its texts.
    const bool sourcePanel = field.contains(u'1');
    QCOMPARE(edit(sourcePanel ? "Locator2MSK" : "Locator1MSK")->text(), QStringLiteral("GG66qs"));
    QCOMPARE(mask(sourcePanel ? "Lat2MSK" : "Lat1MSK")->Text(), QStringLiteral("-23:13:45"));
}

void TestGridloc::keysThatDoNotClear_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* f : {"Locator1MSK", "Lat1MSK", "Locator2MSK"}) {
        QTest::addRow("%s copy", f) << f << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::addRow("%s select all", f) << f << int(Qt::Key_A) << int(Qt::ControlModifier);
        QTest::addRow("%s left", f) << f << int(Qt::Key_Left) << int(Qt::NoModifier);
        QTest::addRow("%s home", f) << f << int(Qt::Key_Home) << int(Qt::ShiftModifier);
        QTest::addRow("%s delete", f) << f << int(Qt::Key_Delete) << int(Qt::NoModifier);
    }
}

void TestGridloc::keysThatDoNotClear()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    click("Button1");
    edit("Locator2MSK")->setText(QStringLiteral("IM58kr"));
    click("Button3");
    QWidget* target = w(field.toLatin1().constData());
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setCursorPosition(3);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Delete in a field changes that field only; the other fields keep their texts.
    if (field != QStringLiteral("Lat1MSK"))
        QCOMPARE(mask("Lat1MSK")->Text(), QStringLiteral("-23:13:45"));
    QCOMPARE(mask("Long1MSK")->Text(), QStringLiteral(" -46:37:29"));
    if (field != QStringLiteral("Locator1MSK"))
        QCOMPARE(edit("Locator1MSK")->text(), QStringLiteral("GG66qs"));
    else if (key != Qt::Key_Delete)
        QCOMPARE(edit("Locator1MSK")->text(), QStringLiteral("GG66qs"));
    QCOMPARE(mask("Lat2MSK")->Text(), QStringLiteral(" 38:43:44"));
    QVERIFY(shown_.isEmpty());
}

void TestGridloc::nonAsciiCharacterClears()
{
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    click("Button1");
    QWidget* target = w("Locator1MSK");
    target->setFocus();
    QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QStringLiteral("ç"), Qt::NoModifier);
    QCOMPARE(edit("Locator1MSK")->text(), QStringLiteral("GG66qsç"));
    QCOMPARE(mask("Lat1MSK")->Text(), QStringLiteral("   :  :  "));
}

void TestGridloc::distanceAndAzimuth_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("azimuth");
    QTest::newRow("GG66qs from IM58kr") << "GG66qs" << "IM58kr" << "7919 KM" << 216;
    QTest::newRow("swapped") << "IM58kr" << "GG66qs" << "7919 KM" << 30;
    QTest::newRow("south of the equator") << "GG66rm" << "GF05tj" << "1687 KM" << 46;
    QTest::newRow("FN20xr and IO91wm") << "FN20xr" << "IO91wm" << "5571 KM" << 288;
    QTest::newRow("same locator north") << "IO91wm" << "IO91wm" << "0000 KM" << 270;
    QTest::newRow("same locator south") << "GG66qs" << "GG66qs" << "0000 KM" << 270;
    QTest::newRow("lower case") << "gg66qs" << "im58kr" << "7919 KM" << 216;
    QTest::newRow("five digits") << "GG66qs" << "PM95vq" << "18499 KM" << 26;
}

void TestGridloc::distanceAndAzimuth()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, azimuth);
    edit("Locator1MSK")->setText(source);
    edit("Locator2MSK")->setText(destination);
    click("Button5");
    QVERIFY(shown_.isEmpty());
    QTEST(w<TLEDLabel>("LMDLEDLabel1")->Caption(), "caption");
    const QImage readout = w("LMDLEDLabel1")->grab().toImage();  // the caption shows whole
    for (int y = 0; y < readout.height(); ++y)
        for (const int x : {0, readout.width() - 1})
            QCOMPARE(readout.pixelColor(x, y), QColor(Qt::black));
    QCOMPARE(w<TCompass>("Compass1")->Heading(), azimuth);
    QCOMPARE(w<QLabel>("AzimuLBL")->text(), QString::number(azimuth) + QStringLiteral("°"));
}

void TestGridloc::distanceRefuses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::newRow("source five characters") << "GG66q" << "IM58kr";
    QTest::newRow("destination seven characters") << "GG66qs" << "GG66qs1";
    QTest::newRow("destination out of range") << "GG66qs" << "SS00aa";
    QTest::newRow("both empty") << "" << "";
}

void TestGridloc::distanceRefuses()
{
    edit("Locator1MSK")->setText(QStringLiteral("FN20xr"));
    edit("Locator2MSK")->setText(QStringLiteral("IO91wm"));
    click("Button5");
    QFETCH(QString, source);
    QFETCH(QString, destination);
    edit("Locator1MSK")->setText(source);
    edit("Locator2MSK")->setText(destination);
    click("Button5");
    QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Error, InvalidLocator)});
    QCOMPARE(w<TLEDLabel>("LMDLEDLabel1")->Caption(), QStringLiteral("5571 KM"));
    QCOMPARE(w<TCompass>("Compass1")->Heading(), 288);
    QCOMPARE(w<QLabel>("AzimuLBL")->text(), QStringLiteral("288°"));
}

void TestGridloc::angleFieldsPlayNoPart()
{
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    edit("Locator2MSK")->setText(QStringLiteral("IM58kr"));
    mask("Lat1MSK")->setMaskedText(QStringLiteral("10:00:00"));
    mask("Long2MSK")->setMaskedText(QStringLiteral("-170:00:00"));
    click("Button5");
    QCOMPARE(w<TLEDLabel>("LMDLEDLabel1")->Caption(), QStringLiteral("7919 KM"));
    QCOMPARE(w<QLabel>("AzimuLBL")->text(), QStringLiteral("216°"));
}

void TestGridloc::refusalStopsAClick()
{
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    TMaskEdit* lat = mask("Lat1MSK");
    lat->setFocus();
    lat->setCursorPosition(0);
    QTest::keyClicks(lat, QStringLiteral("-2"));
    QCOMPARE(edit("Locator1MSK")->text(), QString());
    edit("Locator1MSK")->setText(QStringLiteral("GG66qs"));
    QWidget* button = w("Button2");
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(form_.get(), button->rect().center()));
    QCOMPARE(QApplication::focusWidget(), lat);
    QCOMPARE(shown_, QList<Message>{Message(messages::Kind::Unexpected, TMaskEdit::refusalText())});
    QCOMPARE(edit("Locator1MSK")->text(), QStringLiteral("GG66qs"));  // "Lat -> Grid" did not run
    QTest::keyClick(lat, Qt::Key_Escape);
    QCOMPARE(lat->displayText(), QStringLiteral("___:__:__"));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(form_.get(), button->rect().center()));
    QCOMPARE(shown_.last(), Message(messages::Kind::Error, InvalidLatLong));
}

void TestGridloc::dialPicture()
{
    const QImage image = w("Image2")->grab().toImage();
    QCOMPARE(image.size(), QSize(312, 307));
    // The needle turns at (155, 154) of the picture: the grey hub lies there.
    const QColor hub = image.pixelColor(155 + 20, 154);
    QVERIFY(qAbs(hub.red() - hub.green()) < 8 && hub.red() > 90 && hub.red() < 230);
    const auto at = [&](double degrees, double radius) {
        const double a = qDegreesToRadians(degrees);
        return image.pixelColor(qRound(155 + radius * std::sin(a)), qRound(154 - radius * std::cos(a)));
    };
    QCOMPARE(at(0, 130), QColor(Qt::white));     // the tick at 0°
    QCOMPARE(at(5, 130), QColor(Qt::black));     // dial between ticks
    QVERIFY(at(315, 132).red() > 180 && at(315, 132).green() < 40);   // red band
    QVERIFY(at(45, 132).green() > 150 && at(45, 132).red() < 40);     // green band
    QVERIFY(at(125, 132).red() < 40 && at(125, 132).green() < 40);    // no band there
    const QColor corner = image.pixelColor(40, 4);
    QVERIFY(corner.red() > 100 && qAbs(corner.red() - corner.blue()) < 12);  // grey bezel
}

QTEST_MAIN(TestGridloc)
#include "tst_gridloc.moc"
