// The globe window in each language: the texts of its controls, side panel,
// status bar and messages, and no caption squeezed by the layout.

#include "globowindow.h"
#include "messages.h"
#include "translations.h"
#include "tsphaerix.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(Language)

namespace {
// Texts the window shows, each as "what=text".
QStringList expectedTexts(Language language)
{
    const bool en = language == Language::English;
    return {
        QStringLiteral("title=") + (en ? "Globe — Grid Locator" : "Globo — Grid Locator"),
        "label=&QTH:",
        "label=&DX:",
        QStringLiteral("label=")
            + (en ? "Drag to turn · wheel or +/− to zoom · arrows turn 5° · F flat map · L land · Home first view"
                  : "Arraste para girar · roda ou +/− para zoom · setas giram 5° · F mapa plano · L terra · Home "
                    "vista inicial"),
        QStringLiteral("label=") + (en ? "Short path (from QTH)" : "Caminho curto (do QTH)"),
        QStringLiteral("label=") + (en ? "Back azimuth (from DX)" : "Azimute reverso (do DX)"),
        QStringLiteral("label=") + (en ? "Long path (from QTH)" : "Caminho longo (do QTH)"),
        QStringLiteral("label=") + (en ? "Move the pointer over the globe" : "Mova o ponteiro sobre o globo"),
        QStringLiteral("button=") + (en ? "Centre on QTH" : "Centrar no QTH"),
        QStringLiteral("tip=") + (en ? "Grid Locator of your station (QTH)" : "Grid Locator da sua estação (QTH)"),
        QStringLiteral("tip=") + (en ? "Grid Locator of the other station (DX)" : "Grid Locator da outra estação (DX)"),
        QStringLiteral("placeholder=") + (en ? "e.g. GG66qs" : "ex.: GG66qs"),
    };
}

QStringList windowTexts(GloboWindow& window)
{
    QStringList t{QStringLiteral("title=") + window.windowTitle()};
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            t << QStringLiteral("label=") + label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            t << QStringLiteral("button=") + button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            t << QStringLiteral("placeholder=") + edit->placeholderText();
        if (!w->toolTip().isEmpty())
            t << QStringLiteral("tip=") + w->toolTip();
    }
    return t;
}
} // namespace

class TestGloboLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void everyText_data();
    void everyText();
};

void TestGloboLanguage::cleanup()
{
    installLanguage(Language::Portuguese);
    messages::setHandler({});
}

void TestGloboLanguage::everyText_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("invalidLocator");
    QTest::addColumn<QString>("offTheGlobe");
    QTest::addColumn<QString>("readout");  // over the globe, with a QTH
    QTest::newRow("Portuguese") << Language::Portuguese
                                << "“SS00aa”: o caractere 1 é “S”, deveria ser uma letra de A a R" << "Fora do globo"
                                << "^[A-R]{2}\\d\\d[a-x]{2}   Lat -?\\d\\d:\\d\\d:\\d\\d   Long -?\\d\\d:\\d\\d:\\d\\d"
                                   "   \\d+ km do QTH, azimute \\d+°$";
    QTest::newRow("English") << Language::English
                             << "“SS00aa”: character 1 is “S”, should be a letter A to R" << "Off the globe"
                             << "^[A-R]{2}\\d\\d[a-x]{2}   Lat -?\\d\\d:\\d\\d:\\d\\d   Long -?\\d\\d:\\d\\d:\\d\\d"
                                "   \\d+ km from QTH, azimuth \\d+°$";
}

void TestGloboLanguage::everyText()
{
    QFETCH(Language, language);
    QFETCH(QString, invalidLocator);
    QFETCH(QString, offTheGlobe);
    QFETCH(QString, readout);
    installLanguage(language);
    QStringList shown;
    messages::setHandler([&shown](messages::Kind, const QString& text) { shown << text; });
    GloboWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList texts = windowTexts(window);
    for (const QString& text : expectedTexts(language))
        QVERIFY2(texts.contains(text), qPrintable(text));

    // No caption is squeezed below what it needs at the window's first size.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible())  // Qt's own (a dock's title buttons), a hidden panel's
            continue;
        else if ((qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->wordWrap()) || qobject_cast<QAbstractButton*>(w))
            QVERIFY2(w->width() >= w->sizeHint().width() && w->height() >= w->sizeHint().height(),
                     qPrintable(w->property("text").toString() + ' ' + w->metaObject()->className() + ' ' + w->objectName()));

    QVERIFY(!window.setQth("SS00aa"));  // the reason on the field, no dialog
    QVERIFY(shown.isEmpty());
    QCOMPARE(window.findChild<QLineEdit*>("qthEdit")->toolTip(), invalidLocator);

    TSphaerix* globe = window.globe();
    globe->setLandShow(false);
    globe->setActive(true);
    QVERIFY(window.setQth("GG66qs"));
    auto moveTo = [globe](QPoint at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), globe->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(globe, &e);
    };
    auto* status = window.findChild<QLabel*>("readoutLabel");
    moveTo(globe->rect().center());
    QVERIFY2(QRegularExpression(readout).match(status->text()).hasMatch(), qPrintable(status->text()));
    moveTo(QPoint(1, 1));
    QCOMPARE(status->text(), offTheGlobe);
}

QTEST_MAIN(TestGloboLanguage)
#include "tst_globo_language.moc"
