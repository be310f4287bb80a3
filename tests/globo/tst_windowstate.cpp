#include "windowstate.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

class TestWindowState : public QObject {
    Q_OBJECT
private slots:
    void fitToScreen_data();
    void fitToScreen();
    void absurdSavedGeometryIsFitted_data();
    void absurdSavedGeometryIsFitted();
};

void TestWindowState::fitToScreen_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("fitted");
    QTest::newRow("fits") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
    QTest::newRow("huge") << QRect(0, 0, 20000, 20000) << QRect(0, 0, 1280, 900);
    QTest::newRow("largest Qt takes") << QRect(0, 0, 32767, 32767) << QRect(0, 0, 1280, 900);
    QTest::newRow("far left and up") << QRect(-5000, -5000, 800, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("far right and down") << QRect(9000, 9000, 800, 600) << QRect(480, 300, 800, 600);
    QTest::newRow("below the minimum") << QRect(10, 10, 5, 5) << QRect(10, 10, 400, 300);
    QTest::newRow("partly off the right") << QRect(1000, 10, 800, 600) << QRect(480, 10, 800, 600);
}

void TestWindowState::fitToScreen()
{
    QFETCH(QRect, window);
    QFETCH(QRect, fitted);
    QCOMPARE(::fitToScreen(window, QRect(0, 0, 1280, 900), QSize(400, 300)), fitted);
    // A second screen to the right of the first.
    QCOMPARE(::fitToScreen(window.translated(1280, 0), QRect(1280, 0, 1280, 900), QSize(400, 300)),
             fitted.translated(1280, 0));
}

void TestWindowState::absurdSavedGeometryIsFitted_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::newRow("20000 x 20000") << QRect(0, 0, 20000, 20000);
    QTest::newRow("negative place") << QRect(-30000, -30000, 300, 200);
    QTest::newRow("far away") << QRect(30000, 30000, 300, 200);
}

// Through saveGeometry and restoreGeometry, as the settings file carries it.
void TestWindowState::absurdSavedGeometryIsFitted()
{
    QFETCH(QRect, saved);
    QWidget source;
    source.setGeometry(saved);
    const QByteArray geometry = source.saveGeometry();
    QWidget window;
    window.setMinimumSize(200, 100);
    restoreWindowGeometry(window, geometry);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(window.x())
                                                                   .arg(window.y())
                                                                   .arg(window.width())
                                                                   .arg(window.height())));
    QVERIFY(window.width() >= 200 && window.height() >= 100);
}

QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
