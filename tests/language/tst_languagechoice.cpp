#include "languagechoice.h"

#include <QtTest>

using Strings = std::vector<std::string>;
Q_DECLARE_METATYPE(Strings)
Q_DECLARE_METATYPE(Language)

namespace {
Strings split(const char* text)
{
    const QStringList parts = QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Strings result;
    for (const QString& part : parts)
        result.push_back(part.toStdString());
    return result;
}
} // namespace

class TestLanguageChoice : public QObject {
    Q_OBJECT
private slots:
    void option_data();
    void option();
    void malformedOption_data();
    void malformedOption();
    void environment_data();
    void environment();
};

void TestLanguageChoice::option_data()
{
    QTest::addColumn<Strings>("arguments");
    QTest::addColumn<int>("language");  // -1 none asked for
    QTest::addColumn<Strings>("rest");
    const int pt = int(Language::Portuguese), en = int(Language::English);
    QTest::newRow("none") << split("") << -1 << split("");
    QTest::newRow("others untouched") << split("GG66qs IM58kr") << -1 << split("GG66qs IM58kr");
    QTest::newRow("en") << split("--lang en") << en << split("");
    QTest::newRow("pt") << split("--lang pt") << pt << split("");
    QTest::newRow("joined") << split("--lang=en") << en << split("");
    QTest::newRow("among locators") << split("GG66qs --lang en IM58kr") << en << split("GG66qs IM58kr");
    QTest::newRow("region and case") << split("--lang EN_gb") << en << split("");
    QTest::newRow("bcp47 region") << split("--lang=pt-BR") << pt << split("");
    QTest::newRow("last counts") << split("--lang en --lang pt") << pt << split("");
    QTest::newRow("single dash is no option") << split("-lang en") << -1 << split("-lang en");
    QTest::newRow("longer name is no option") << split("--language en") << -1 << split("--language en");
}

void TestLanguageChoice::option()
{
    QFETCH(Strings, arguments);
    QFETCH(int, language);
    QFETCH(Strings, rest);
    const LanguageOption got = takeLanguageOption(arguments);
    QCOMPARE(QString::fromStdString(got.error), QString());
    QCOMPARE(got.language ? int(*got.language) : -1, language);
    QCOMPARE(got.rest, rest);
}

void TestLanguageChoice::malformedOption_data()
{
    QTest::addColumn<Strings>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("no value") << split("GG66qs --lang") << QStringLiteral("--lang needs a language: en or pt");
    QTest::newRow("unknown") << split("--lang fr")
                             << QStringLiteral("unknown language 'fr' for --lang (use en or pt)");
    QTest::newRow("empty joined") << split("--lang=") << QStringLiteral("unknown language '' for --lang (use en or pt)");
    QTest::newRow("option as value") << split("--lang --help")
                                     << QStringLiteral("unknown language '--help' for --lang (use en or pt)");
    QTest::newRow("bad after good") << split("--lang en --lang=english")
                                    << QStringLiteral("unknown language 'english' for --lang (use en or pt)");
}

void TestLanguageChoice::malformedOption()
{
    QFETCH(Strings, arguments);
    QFETCH(QString, error);
    QCOMPARE(QString::fromStdString(takeLanguageOption(arguments).error), error);
}

void TestLanguageChoice::environment_data()
{
    // uiLanguages as QLocale::system() gives them for the messages locale beside.
    QTest::addColumn<Strings>("uiLanguages");
    QTest::addColumn<QString>("messagesLocale");
    QTest::addColumn<Language>("language");
    const auto pt = Language::Portuguese, en = Language::English;
    QTest::newRow("en_US") << split("en-US en-Latn-US en") << "en_US.UTF-8" << en;
    QTest::newRow("en_GB") << split("en-GB en-Latn-GB") << "en_GB.UTF-8" << en;
    QTest::newRow("pt_BR") << split("pt-BR pt-Latn-BR pt") << "pt_BR.UTF-8" << pt;
    QTest::newRow("C") << split("C") << "C" << pt;
    QTest::newRow("C.UTF-8") << split("C") << "C.UTF-8" << pt;
    QTest::newRow("nothing set") << split("C") << "" << pt;
    QTest::newRow("pt_PT") << split("pt-PT pt-Latn-PT pt") << "pt_PT.UTF-8" << pt;
    QTest::newRow("de_DE") << split("de-DE de-Latn-DE de") << "de_DE.UTF-8" << en;
    QTest::newRow("es_ES") << split("es-ES es-Latn-ES es") << "es_ES.UTF-8" << en;
    QTest::newRow("Portuguese after German") << split("de pt") << "de_DE.UTF-8" << en;
    QTest::newRow("LANGUAGE=pt:de") << split("pt pt-BR de") << "de_DE.UTF-8" << pt;
    QTest::newRow("LANGUAGE=en:pt") << split("en en-Latn-US en-US pt pt-BR") << "pt_BR.UTF-8" << en;
    QTest::newRow("LANGUAGE=pt:en") << split("pt pt-BR en") << "en_US.UTF-8" << pt;
    // gettext ignores LANGUAGE under the C locale; so do we.
    QTest::newRow("LANGUAGE=en with C") << split("en en-Latn-US en-US") << "C" << pt;
    QTest::newRow("LANGUAGE=en with POSIX") << split("en") << "POSIX" << pt;
    QTest::newRow("empty list") << split("") << "en_US.UTF-8" << pt;
}

void TestLanguageChoice::environment()
{
    QFETCH(Strings, uiLanguages);
    QFETCH(QString, messagesLocale);
    QFETCH(Language, language);
    QCOMPARE(languageOfEnvironment(uiLanguages, messagesLocale.toStdString()), language);
}

QTEST_APPLESS_MAIN(TestLanguageChoice)
#include "tst_languagechoice.moc"
