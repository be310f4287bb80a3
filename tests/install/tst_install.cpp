// Installs the build into a temporary prefix, as `cmake --install` does for a
// user, and checks the result: every file in place, the installed programs run
// from another folder and find the shipped map, the menu entries and metainfo
// validate, the manual pages render and document every option, and no
// installed file names the source or build tree.
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void versions_data();
    void versions();
    void gridcalcRunsFromAnotherFolder();
    void globeshotComposesTheShippedMap();
    void desktopEntries_data();
    void desktopEntries();
    void metainfo();
    void manualPages_data();
    void manualPages();
    void noTreePathInstalled();

private:
    struct Run {
        int status = -1;
        QString out, err;
    };
    // Runs in the working folder `elsewhere`, outside both trees, without GRIDLOC_DATA.
    Run run(const QString& program, const QStringList& args);
    QString installed(const QString& relative) const { return prefix.filePath(relative); }

    QTemporaryDir prefix, elsewhere;
};

TestInstall::Run TestInstall::run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(elsewhere.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GRIDLOC_DATA"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void TestInstall::initTestCase()
{
    QVERIFY(prefix.isValid() && elsewhere.isValid());
    const Run r = run(QStringLiteral(CMAKE_COMMAND),
                      {"--install", BINARY_DIR, "--prefix", prefix.path(), "--strip"});
    QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
}

void TestInstall::layout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("executable");
    for (const char* program : {"gridloc", "globo", "gridcalc", "globeshot", "coastcheck"}) {
        QTest::newRow(program) << QStringLiteral("bin/%1").arg(program) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1.1").arg(program)))
            << QStringLiteral("share/man/man1/%1.1.gz").arg(program) << false;
    }
    // globo's sockets, loaded after its first picture (a library: not executable, as Debian wants).
    QTest::newRow("globo-transports") << QStringLiteral(LIBDIR "/gridloc/globo-transports.so") << false;
    for (const char* file : {"share/gridloc/SPHAERIX.DAT", "share/gridloc/SPHAERIX-110M.DAT",
                             "share/applications/gridloc.desktop", "share/applications/globo.desktop",
                             "share/metainfo/" APPSTREAM_ID ".metainfo.xml",
                             "share/icons/hicolor/scalable/apps/gridloc.svg",
                             "share/icons/hicolor/48x48/apps/gridloc.png",
                             "share/icons/hicolor/256x256/apps/gridloc.png",
                             "share/icons/hicolor/scalable/apps/globo.svg",
                             "share/icons/hicolor/48x48/apps/globo.png",
                             "share/icons/hicolor/256x256/apps/globo.png", "share/doc/gridloc/copyright",
                             "share/doc/gridloc/changelog.gz"})
        QTest::newRow(file) << QString::fromLatin1(file) << false;
}

void TestInstall::layout()
{
    QFETCH(QString, file);
    QFETCH(bool, executable);
    const QFileInfo info(installed(file));
    QVERIFY2(info.isFile(), qPrintable(file));
    QCOMPARE(info.isExecutable(), executable);
    if (file.endsWith(QStringLiteral(".png"))) {
        const int size = file.section('/', 3, 3).section('x', 0, 0).toInt();
        QCOMPARE(QImage(info.filePath()).size(), QSize(size, size));
    }
}

void TestInstall::versions_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"gridloc", "globo", "gridcalc"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

void TestInstall::versions()
{
    QFETCH(QString, program);
    const Run r = run(installed("bin/" + program), {"--version"});  // no display needed
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, program + QStringLiteral(" " PROJECT_VERSION "\n"));
}

void TestInstall::gridcalcRunsFromAnotherFolder()
{
    const Run r = run(installed("bin/gridcalc"), {"distance", "GG66qs", "IM58kr"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("7919 30\n"));
}

void TestInstall::globeshotComposesTheShippedMap()
{
    // On the flat 400x200 map (220, 80) is 18 E 18 N in Chad, (267, 89) 60 E 10 N in the Arabian Sea.
    const QString png = QDir(elsewhere.path()).filePath(QStringLiteral("map.png"));
    const Run r = run(installed("bin/globeshot"), {"--flat", "--size", "400x200", "--at", "220,80", png});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.contains(QStringLiteral(" 18.000000 ")), qPrintable(r.out));
    const QImage image(png);
    QCOMPARE(QColor(image.pixel(220, 80)), QColor(Qt::green));
    QCOMPARE(QColor(image.pixel(267, 89)), QColor(Qt::cyan));
}

void TestInstall::desktopEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("program");
    QTest::newRow("calculator") << "gridloc.desktop" << "gridloc";
    QTest::newRow("globe") << "globo.desktop" << "globo";
}

void TestInstall::desktopEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, program);
    const QString path = installed("share/applications/" + entry);
    const Run r = run(QStringLiteral("desktop-file-validate"), {path});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out + r.err, QString());  // not even a hint

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QVERIFY(lines.contains("Exec=" + program));
    QVERIFY(QFileInfo(installed("bin/" + program)).isExecutable());
    QVERIFY(lines.contains("Icon=" + program));  // each program its own icon
    for (const char* key : {"Name=", "Name[pt]=", "Name[pt_BR]=", "Comment=", "Comment[pt]=", "Comment[pt_BR]="})
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(key); }), key);
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("Categories=")) && l.split(QRegularExpression("[=;]")).contains("HamRadio");
    }));
}

void TestInstall::metainfo()
{
    const QString path = installed(QStringLiteral("share/metainfo/" APPSTREAM_ID ".metainfo.xml"));
    const Run r = run(QStringLiteral("appstreamcli"), {"validate", "--no-net", "--pedantic", path});
    QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<release version=\"" PROJECT_VERSION "\""));
}

void TestInstall::manualPages_data()
{
    QTest::addColumn<QString>("program");
    for (const char* program : {"gridloc", "globo", "gridcalc", "globeshot", "coastcheck"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

void TestInstall::manualPages()
{
    QFETCH(QString, program);
    const QString page = installed("share/man/man1/" + program + ".1.gz");
    QProcess man;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MANROFFSEQ"), QString());
    man.setProcessEnvironment(env);
    man.start(QStringLiteral("man"), {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page});
    QVERIFY(man.waitForFinished(60000));
    QCOMPARE(man.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(man.readAllStandardError()), QString());  // no roff warnings
    QVERIFY(!man.readAllStandardOutput().isEmpty());

    // Every option the program's --help names is in its page.
    const Run help = run(installed("bin/" + program), {"--help"});
    if (help.status != 0)
        QSKIP("this program has no --help yet");
    const Run source = run(QStringLiteral("gzip"), {"-dc", page});
    QCOMPARE(source.status, 0);
    const QString text = QString(source.out).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    QRegularExpression option(QStringLiteral("--[a-z][a-z0-9-]*"));
    for (const auto& match : option.globalMatch(help.out + help.err))
        QVERIFY2(text.contains(match.captured()), qPrintable(program + ": " + match.captured()));
    // And every option of its usage line is in the page's SYNOPSIS.
    const QString synopsis = text.section(QStringLiteral(".SH SYNOPSIS"), 1).section(QStringLiteral(".SH "), 0, 0)
                                 .remove(QRegularExpression(QStringLiteral("\\s+|\\.[A-Z]+ ?|\\\\f[BIRP]|\\\\")));
    QString usage;
    for (const QString& line : QString(help.out + help.err).split('\n'))
        if (line.startsWith(QStringLiteral("usage:")) || (!usage.isEmpty() && line.trimmed().startsWith('[')))
            usage += line;
        else if (!usage.isEmpty())
            break;
    for (const auto& match : option.globalMatch(usage))
        QVERIFY2(synopsis.contains(match.captured()), qPrintable(program + " SYNOPSIS: " + match.captured()));
}

void TestInstall::noTreePathInstalled()
{
    // The installed files are stripped of debug info. A sanitizer or debug build
    // still names its source files in its own tables and assertions; any other
    // mention of a tree (a data folder, a build path) is a fault.
    const QRegularExpression sourceFile(QStringLiteral("^[\\w./+-]*\\.(cpp|h)$"));
    QStringList found;
    for (QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QString& tree : {QStringLiteral(SOURCE_DIR), QStringLiteral(BINARY_DIR)}) {
            const QByteArray utf16(reinterpret_cast<const char*>(tree.utf16()), tree.size() * 2);
            for (const bool wide : {false, true}) {
                const QByteArray needle = wide ? utf16 : tree.toUtf8();
                for (qsizetype at = bytes.indexOf(needle); at >= 0; at = bytes.indexOf(needle, at + 1)) {
                    // What follows the tree's path, up to the string's end.
                    QString rest;
                    for (qsizetype i = at + needle.size(); i < bytes.size() - (wide ? 1 : 0); i += wide ? 2 : 1) {
                        const int c = wide ? uchar(bytes[i]) | uchar(bytes[i + 1]) << 8 : uchar(bytes[i]);
                        if (c == 0 || rest.size() == 200)
                            break;
                        rest += QChar(c);
                    }
                    if (SOURCE_NAMES_ALLOWED && !wide && sourceFile.match(rest).hasMatch())
                        continue;
                    found << it.filePath() + ": " + tree + rest.left(60);
                }
            }
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
