// The beam-heading map's quick raster against the per-pixel long double inverse
// it replaces: the same land cells everywhere, unit vectors within rounding.
#include "beamraster.h"

#include <QtTest>
#include <cmath>

class TestBeamRaster : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheReference_data();
    void sameAsTheReference();
};

void TestBeamRaster::sameAsTheReference_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("GG66qs, square") << -23.27 << -46.625 << 400 << 400;
    QTest::newRow("north pole") << 90.0 << 0.0 << 301 << 301;
    QTest::newRow("south pole, off the meridian") << -90.0 << 123.0 << 256 << 300;
    QTest::newRow("date line, equator") << 0.0 << -180.0 << 320 << 240;
    QTest::newRow("cell corners: whole degrees") << 45.0 << 90.0 << 512 << 512;
    QTest::newRow("wide window") << 35.5 << 139.0 << 700 << 260;
}

void TestBeamRaster::sameAsTheReference()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, width);
    QFETCH(int, height);
    sphaerix::AzimuthalView view;
    view.centreLat = lat;
    view.centreLon = lon;
    view.centreX = width / 2.0;
    view.centreY = height / 2.0;
    view.rimPixels = std::min(width, height) / 2.0 - 3;
    const beamraster::Pixels quick = beamraster::Raster(view, width, height, 2048, 1024);
    const beamraster::Pixels reference = beamraster::RasterReference(view, width, height, 2048, 1024);
    QCOMPARE(quick.cells.size(), reference.cells.size());
    int onDisc = 0;
    for (std::size_t i = 0; i < quick.cells.size(); ++i) {
        QVERIFY2(quick.cells[i] == reference.cells[i],
                 qPrintable(QStringLiteral("pixel %1, %2").arg(i % width).arg(i / width)));
        QCOMPARE(quick.units[i].has_value(), reference.units[i].has_value());
        if (!quick.units[i])
            continue;
        ++onDisc;
        const UnitVector a = *quick.units[i], b = *reference.units[i];
        QVERIFY(std::abs(a.x - b.x) < 1e-12 && std::abs(a.y - b.y) < 1e-12 && std::abs(a.z - b.z) < 1e-12);
    }
    QVERIFY(onDisc > 3 * view.rimPixels * view.rimPixels);  // the whole disc was compared
}

QTEST_GUILESS_MAIN(TestBeamRaster)
#include "tst_beamraster.moc"
