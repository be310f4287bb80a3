// Where the CQ callers' names go: beside the marker, right first, then left, above and
// below, wholly on the map (the picture, the sphere's disc), clear of the obstacles and
// of the names placed before; left out where no place is free.
#include "tagplacer.h"

#include <QtTest>

// Test table cells are stored as QVariants, so the types used as columns are registered here, at
// global scope and ahead of the addColumn and QFETCH calls that name them.
Q_DECLARE_METATYPE(std::vector<TagRequest>)
Q_DECLARE_METATYPE(std::vector<QRectF>)
Q_DECLARE_METATYPE(std::vector<std::optional<QRectF>>)
Q_DECLARE_METATYPE(TagArea)

class TestTagPlacer : public QObject {
    Q_OBJECT
private slots:
    void placesTags_data();
    void placesTags();
};

namespace {
// The four box helpers below have this size and the marker distance of 7 written into their
// numbers: 47 is 7 + 40, 21 is 7 + 14, 20 is half the width. Change one and the others must
// follow.
const QSizeF kTag(40, 14);
TagRequest at(double x, double y) { return {QPointF(x, y), 7, kTag}; }
TagArea picture() { return {QRectF(0, 0, 400, 300), std::nullopt, 0}; }
// The same picture, further limited to a circle that spans x 60 to 340 and y 10 to 290.
TagArea disc() { return {QRectF(0, 0, 400, 300), QPointF(200, 150), 140}; }
QRectF right(double x, double y) { return QRectF(x + 7, y - 7, 40, 14); }
QRectF left(double x, double y) { return QRectF(x - 47, y - 7, 40, 14); }
QRectF above(double x, double y) { return QRectF(x - 20, y - 21, 40, 14); }
QRectF below(double x, double y) { return QRectF(x - 20, y + 7, 40, 14); }
} // namespace

// Qt Test pairs this with placesTags by the _data suffix and runs that slot once for each row.
void TestTagPlacer::placesTags_data()
{
    using Boxes = std::vector<std::optional<QRectF>>;
    // The values streamed into each row must follow this column order and these exact types.
    QTest::addColumn<std::vector<TagRequest>>("tags");
    QTest::addColumn<std::vector<QRectF>>("obstacles");
    QTest::addColumn<TagArea>("area");
    QTest::addColumn<Boxes>("expected");
    QTest::newRow("free: right") << std::vector{at(100, 100)} << std::vector<QRectF>{} << picture() << Boxes{right(100, 100)};
    // The obstacle spans x 120 to 140, inside the right box's 107 to 147; the left box, 53 to 93,
    // stays free.
    QTest::newRow("a label on the right: left") << std::vector{at(100, 100)} << std::vector{QRectF(120, 95, 20, 10)}
                                                << picture() << Boxes{left(100, 100)};
    QTest::newRow("labels both sides: above") << std::vector{at(100, 100)}
                                              << std::vector{QRectF(120, 95, 20, 10), QRectF(60, 95, 20, 10)} << picture()
                                              << Boxes{above(100, 100)};
    QTest::newRow("only below free") << std::vector{at(100, 100)}
                                     << std::vector{QRectF(120, 95, 20, 10), QRectF(60, 95, 20, 10), QRectF(95, 80, 10, 8)}
                                     << picture() << Boxes{below(100, 100)};
    // The obstacle, x 50 to 150 and y 70 to 130, covers all four candidate boxes.
    QTest::newRow("nowhere: left out") << std::vector{at(100, 100)} << std::vector{QRectF(50, 70, 100, 60)} << picture()
                                       << Boxes{std::nullopt};
    // The right box ends at x = 147, just where the obstacle begins: a shared edge is no overlap.
    QTest::newRow("touching a label is clear") << std::vector{at(100, 100)} << std::vector{QRectF(147, 93, 20, 14)}
                                               << picture() << Boxes{right(100, 100)};
    QTest::newRow("at the picture's right edge: left") << std::vector{at(380, 100)} << std::vector<QRectF>{} << picture()
                                                       << Boxes{left(380, 100)};
    // Right and above would start over the top edge (y = -2 and -16), left at x = -22.
    QTest::newRow("in a corner: below") << std::vector{at(25, 5)} << std::vector<QRectF>{} << picture()
                                        << Boxes{below(25, 5)};
    // On the sphere, at its right limb the right would hang off the disc.
    QTest::newRow("at the disc's edge: left") << std::vector{at(330, 150)} << std::vector<QRectF>{} << disc()
                                              << Boxes{left(330, 150)};
    QTest::newRow("the flat map takes it") << std::vector{at(330, 150)} << std::vector<QRectF>{} << picture()
                                           << Boxes{right(330, 150)};
    // The right box's far corner (247, 13) is about 145 from the centre, past the radius of 140,
    // though inside the picture; the left one mirrors it.
    QTest::newRow("off the disc at the top: below") << std::vector{at(200, 20)} << std::vector<QRectF>{} << disc()
                                                    << Boxes{below(200, 20)};
    // Tags keep clear of each other, the first asked keeping its place.
    QTest::newRow("two side by side") << std::vector{at(100, 100), at(150, 100)} << std::vector<QRectF>{} << picture()
                                      << Boxes{right(100, 100), right(150, 100)};
    // Right (137 to 177) and left (83 to 123) both run into the first tag's 107 to 147; above only
    // touches its top edge at y = 93.
    QTest::newRow("the second moves over") << std::vector{at(100, 100), at(130, 100)} << std::vector<QRectF>{} << picture()
                                           << Boxes{right(100, 100), above(130, 100)};
    QTest::newRow("the same place twice: the second left") << std::vector{at(100, 100), at(100, 100)} << std::vector<QRectF>{}
                                                            << picture() << Boxes{right(100, 100), left(100, 100)};
    // Markers between whole pixels: boxes at whole pixels, clear of the marker.
    QTest::newRow("half pixels") << std::vector{at(100.5, 100.5)} << std::vector<QRectF>{} << picture()
                                 << Boxes{QRectF(108, 94, 40, 14)};
}

void TestTagPlacer::placesTags()
{
    QFETCH(std::vector<TagRequest>, tags);
    QFETCH(std::vector<QRectF>, obstacles);
    QFETCH(TagArea, area);
    QFETCH(std::vector<std::optional<QRectF>>, expected);
    // Results are matched to requests by index, so a tag left out still holds its slot as an empty
    // optional.
    const std::vector<std::optional<QRectF>> boxes = PlaceTags(tags, obstacles, area);
    // A failed QCOMPARE leaves the function, so the loop cannot index past the end of expected.
    QCOMPARE(boxes.size(), expected.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Checked before the boxes are compared, so that expected[i] holds a value whenever it is
        // dereferenced below.
        QCOMPARE(boxes[i].has_value(), expected[i].has_value());
        if (boxes[i])
            QCOMPARE(*boxes[i], *expected[i]);
    }
}

QTEST_MAIN(TestTagPlacer)
#include "tst_tagplacer.moc"
