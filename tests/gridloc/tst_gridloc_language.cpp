// The calculator window in each language: every text, the messages, Qt's own
// texts, and no caption cut by the fixed layout. The language a fresh program
// chooses from its environment and --lang is checked in child processes.

#include "messages.h"
#include "tform1.h"
#include "tmaskedit.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>
#include <cstring>
#include <iostream>

namespace {
using Texts = QMap<QString, QString>;

const QString PtLatitudeHint = QStringLiteral("Quando a latitude é negativa representa o SUL\n"
                                              "Quando a latitude é positiva representa o NORTE\n"
                                              "Coloque o dados como no exemplo -23:12:50");
const QString PtLongitudeHint = QStringLiteral("Quando a longitude é negativa representa o OESTE\n"
                                               "Quando a longitude é positiva representa o LESTE\n"
                                               "Coloque o dados como no exemplo -23:12:50");
const QString EnLatitudeHint = QStringLiteral("A negative latitude is SOUTH\nA positive latitude is NORTH\n"
                                              "Enter the value as in the example -23:12:50");
const QString EnLongitudeHint = QStringLiteral("A negative longitude is WEST\nA positive longitude is EAST\n"
                                               "Enter the value as in the example -23:12:50");

// Every text the window shows, as "objectName.property" (and "message.*" for
// the dialogs, "qt.*" for Qt's own texts) -> text.
Texts expectedTexts(Language language)
{
    const bool en = language == Language::English;
    Texts t;
    t["Form1.windowTitle"] = en ? "Grid Locator for TELVAN" : "Grid Locator p/ TELVAN";
    for (const char* name : {"Label2", "Label5"})
        t[QString(name) + ".text"] = "Grid Locator:";
    for (const char* name : {"Label3", "Label6"})
        t[QString(name) + ".text"] = "Latitude:";
    for (const char* name : {"Label4", "Label7"})
        t[QString(name) + ".text"] = "Longitude:";
    t["Label8.text"] = en ? "SOURCE QTH" : "QTH FONTE";
    t["Label9.text"] = en ? "DESTINATION QTH" : "QTH DESTINO";
    for (const char* name : {"Button1", "Button3"})
        t[QString(name) + ".text"] = "Grid -> Lat";
    for (const char* name : {"Button2", "Button4"})
        t[QString(name) + ".text"] = "Lat -> Grid";
    t["Button5.text"] = en ? "Dist/Azimuth" : "Dist e Azimute";
    for (const char* name : {"Locator1MSK", "Locator2MSK"})
        t[QString(name) + ".toolTip"] =
            en ? "Enter the Grid Locator in this box" : "Coloque o Grid Locator neste edit box";
    for (const char* name : {"Lat1MSK", "Lat2MSK"})
        t[QString(name) + ".toolTip"] = en ? EnLatitudeHint : PtLatitudeHint;
    for (const char* name : {"Long1MSK", "Long2MSK"})
        t[QString(name) + ".toolTip"] = en ? EnLongitudeHint : PtLongitudeHint;
    t["Image2.toolTip"] = en ? "Each grid locator square measures 2x3 kilometres"
                             : "Cada quadrado do grid locator tem como dimensão 2x3 Quilometros";
    for (const char* name : {"LMDLEDLabel1", "Compass1"})
        t[QString(name) + ".toolTip"] = en ? "Each grid locator square measures 3.6 x 5.4 kilometres"
                                           : "Cada quadrado do grid locator tem como dimensão 3,6 x 5,4 Quilometros";
    t["LMDLEDLabel1.Caption"] = "   0 KM";
    t["AzimuLBL.text"] = "0°";
    t["message.locator"] = en ? "Grid Locator is not valid." : "Grid Locator não é válido.";
    t["message.latLong"] = en ? "Invalid Latitude/Longitude" : "Latitude/Longitude inválida";
    t["message.value"] = en ? "Invalid value." : "Valor inválido.";
    // The masked field's refusal is the same English text in both languages.
    t["message.refusal"] = "Invalid input value.  Use escape key to abandon changes";
    t["qt.selectAll"] = en ? "Select All" : "Selecionar tudo";
    t["qt.ok"] = "OK";
    return t;
}

Texts windowTexts(TForm1& form)
{
    Texts t;
    t["Form1.windowTitle"] = form.windowTitle();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            t[name + ".text"] = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            t[name + ".text"] = button->text();
        if (const QVariant caption = w->property("Caption"); caption.isValid())
            t[name + ".Caption"] = caption.toString();
        if (!w->toolTip().isEmpty())
            t[name + ".toolTip"] = w->toolTip();
    }
    // The dialogs: a click on an empty station panel, and the one message no
    // pair of valid locators reaches, read as the window reads it.
    QStringList shown;
    messages::setHandler([&shown](messages::Kind, const QString& text) { shown << text; });
    form.findChild<QPushButton*>("Button1")->click();
    form.findChild<QPushButton*>("Button2")->click();
    messages::setHandler({});
    t["message.locator"] = shown.value(0);
    t["message.latLong"] = shown.value(1);
    t["message.value"] = TForm1::tr("Valor inválido.");
    t["message.refusal"] = TMaskEdit::refusalText();
    t["qt.selectAll"] = QCoreApplication::translate("QLineEdit", "Select All");
    t["qt.ok"] = QCoreApplication::translate("QPlatformTheme", "OK");
    return t;
}

QString lines(const Texts& texts)
{
    QString out;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        out += it.key() + QLatin1Char('=') + QString(it.value()).replace(QLatin1Char('\n'), QLatin1String("\\n")) + '\n';
    return out;
}

// Run as a child: chooses the language as the program does, prints the texts.
int printWindowTexts(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(2);
    if (!setUpLanguage(arguments))
        return 2;
    TForm1 form;
    std::cout << lines(windowTexts(form)).toStdString();
    return 0;
}

// Captions the fixed layout cuts or runs into a neighbour.
QStringList clippedCaptions(QWidget& form)
{
    QStringList clipped;
    for (auto* label : form.findChildren<QLabel*>()) {
        const QSize need = label->sizeHint();
        const QRect needed(label->pos(), label->size().expandedTo(need));
        QWidget* parent = label->parentWidget();
        bool cut = need.width() > label->width() || need.height() > label->height()
                   || !parent->contentsRect().contains(needed);
        // A neighbour the text would run into; a control the label lies on
        // by design (the azimuth inside the dial) is none.
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            cut = cut || (other != label && other->isVisible() && needed.intersects(other->geometry())
                          && !other->geometry().contains(label->geometry()));
        if (cut)
            clipped << label->objectName();
    }
    for (auto* button : form.findChildren<QPushButton*>()) {
        // The style draws the caption within the button's contents rectangle.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (need.width() > contents.width() || need.height() > contents.height())
            clipped << button->objectName();
    }
    return clipped;
}
} // namespace

Q_DECLARE_METATYPE(Language)

class TestGridlocLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyText_data();
    void everyText();
    void nothingClips_data();
    void nothingClips();
    void chosenByTheEnvironment_data();
    void chosenByTheEnvironment();
};

void TestGridlocLanguage::initTestCase() { QApplication::setApplicationName(QStringLiteral("Brovalia")); }
void TestGridlocLanguage::cleanup() { installLanguage(Language::Portuguese); }

void TestGridlocLanguage::everyText_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Portuguese") << Language::Portuguese;
    QTest::newRow("English") << Language::English;
}

void TestGridlocLanguage::everyText()
{
    QFETCH(Language, language);
    installLanguage(language);
    QCOMPARE(installedLanguage(), language);
    TForm1 form;
    QCOMPARE(lines(windowTexts(form)), lines(expectedTexts(language)));
}

void TestGridlocLanguage::nothingClips_data() { everyText_data(); }

void TestGridlocLanguage::nothingClips()
{
    QFETCH(Language, language);
    installLanguage(language);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(TForm1::ClientWidth, TForm1::ClientHeight));
    QCOMPARE(clippedCaptions(form).join(QLatin1Char(' ')), QString());
}

void TestGridlocLanguage::chosenByTheEnvironment_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("languageVariable");  // LANGUAGE, the desktop's list of languages
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Language>("language");
    const auto pt = Language::Portuguese, en = Language::English;
    QTest::newRow("C") << "C" << "" << QStringList() << pt;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << "" << QStringList() << pt;
    QTest::newRow("pt_BR") << "pt_BR.UTF-8" << "" << QStringList() << pt;
    QTest::newRow("en_US") << "en_US.UTF-8" << "" << QStringList() << en;
    QTest::newRow("de_DE") << "de_DE.UTF-8" << "" << QStringList() << en;
    QTest::newRow("es_ES") << "es_ES.UTF-8" << "" << QStringList() << en;
    QTest::newRow("pt_PT") << "pt_PT.UTF-8" << "" << QStringList() << pt;
    QTest::newRow("--lang pt under de_DE") << "de_DE.UTF-8" << "" << QStringList{"--lang", "pt"} << pt;
    QTest::newRow("English first in LANGUAGE") << "pt_BR.UTF-8" << "en:pt" << QStringList() << en;
    QTest::newRow("--lang en under C") << "C" << "" << QStringList{"--lang", "en"} << en;
    QTest::newRow("--lang=en under pt_BR") << "pt_BR.UTF-8" << "" << QStringList{"--lang=en"} << en;
    QTest::newRow("--lang pt under en_US") << "en_US.UTF-8" << "" << QStringList{"--lang", "pt"} << pt;
}

void TestGridlocLanguage::chosenByTheEnvironment()
{
    QFETCH(QString, lang);
    QFETCH(QString, languageVariable);
    QFETCH(QStringList, arguments);
    QFETCH(Language, language);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert("LANG", lang);
    if (!languageVariable.isEmpty())
        env.insert("LANGUAGE", languageVariable);
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--print-window-texts"} + arguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), lines(expectedTexts(language)));
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--print-window-texts") == 0)
        return printWindowTexts(argc, argv);
    QApplication app(argc, argv);
    TestGridlocLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridloc_language.moc"
