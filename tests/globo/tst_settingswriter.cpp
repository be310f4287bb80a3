// globo's settings are on disk shortly after a change, while the window is still open.
#include "globowindow.h"
#include "settingswriter.h"
#include "tsphaerix.h"
#include "windowstate.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsWriter : public QObject {
    Q_OBJECT
private slots:
    void typedQthIsOnDiskWithoutClosing();
    void unchangedStateIsNotWritten();
    void unwritableFileIsReported();
};

void TestSettingsWriter::typedQthIsOnDiskWithoutClosing()
{
    QTemporaryDir dir;
    GloboSettings settings(dir.filePath("globo.ini"));
    GloboWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SettingsWriter writer(settings, [&] { return captureState(window); }, GloboState());

    auto* edit = window.findChild<QLineEdit*>("qthEdit");
    edit->setFocus();
    QTest::keyClicks(edit, "IM58kr");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(window.qth(), QStringLiteral("IM58kr"));
    QTRY_COMPARE(GloboSettings(settings.file()).load().qth, QStringLiteral("IM58kr"));

    QTest::keyClick(window.globe(), Qt::Key_G);  // the grid off, by its key
    QTRY_COMPARE(GloboSettings(settings.file()).load().overlays.value("grid", true), false);
    QVERIFY(window.isVisible());
}

void TestSettingsWriter::unchangedStateIsNotWritten()
{
    QTemporaryDir dir;
    GloboSettings settings(dir.filePath("globo.ini"));
    GloboState state;
    state.qth = "GG66qs";
    SettingsWriter writer(settings, [&] { return state; }, state);
    QVERIFY(writer.writeNow());
    QVERIFY(!QFile::exists(settings.file()));
    QVERIFY(writer.writeNow(nullptr, true));  // the end of a run writes in any case
    QVERIFY(QFile::exists(settings.file()));
}

void TestSettingsWriter::unwritableFileIsReported()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("globo.ini"));  // a folder where the file should be
    GloboSettings settings(dir.filePath("globo.ini"));
    GloboState state;
    SettingsWriter writer(settings, [&] { return state; }, state);
    QSignalSpy failed(&writer, &SettingsWriter::writeFailed);
    QWidget widget;
    widget.show();
    state.qth = "GG66qs";
    QTest::keyClick(&widget, Qt::Key_A);
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
}

QTEST_MAIN(TestSettingsWriter)
#include "tst_settingswriter.moc"
