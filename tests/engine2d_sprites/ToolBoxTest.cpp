/*
 * Checks ToolBox's static helpers against hand-worked values: sorting by keys, angles,
 * intersections, clamping and tolerant comparison. Some calls return extra results through static
 * fields such as lastOutDistLine1 and outVector3. The tests read those fields right after the call
 * they belong to, before another call can replace them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "engine2d/ToolBox.h"

namespace {

using plat::Vector2;
using plat::Vector3;

TEST(ToolBox, SortTableIsStableOnEqualKeys) {
  enum { a = 10, b = 11, c = 12, d = 13 };
  std::vector<int> table{a, b, c, d};
  std::vector<float> keys{3, 1, 2, 1};
  // Table and keys are both reordered in place, and the returned span views the table itself. b
  // and d share key 1, so they come first in their old order.
  std::span<int> out = ToolBox::sortTable(table, keys);
  EXPECT_EQ(out.data(), table.data());
  EXPECT_EQ(table, (std::vector<int>{b, d, c, a}));
  EXPECT_EQ(keys, (std::vector<float>{1, 1, 2, 3}));

  // Triples move as one, in the same stable way.
  std::vector<int> tris{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // One key per triple: key 2 sends 0, 1, 2 to the end.
  std::vector<float> triKeys{2, 1, 1};
  ToolBox::sortTriangles(tris, triKeys);
  EXPECT_EQ(tris, (std::vector<int>{3, 4, 5, 6, 7, 8, 0, 1, 2}));
}

TEST(ToolBox, AnglesAndWrapping) {
  EXPECT_FLOAT_EQ(ToolBox::getAngleFromVector2(Vector2{0, 1}), plat::kPi / 2);
  EXPECT_FLOAT_EQ(ToolBox::getAngleFromVector2(Vector2{-1, 0}), plat::kPi);
  struct Case {
    float cur, next, pos, expected;
  };
  // Interpolation takes the short way round: halfway from 350 to 10 is 0, and a result of 360
  // would fail.
  for (Case c : {Case{350, 10, 0.5f, 0}, Case{10, 350, 0.5f, 0}, Case{0, 90, 0.5f, 45}, Case{90, 0, 1, 0},
                 Case{170, 190, 0.5f, 180}}) {
    EXPECT_NEAR(ToolBox::interpolateAngles(c.cur, c.next, c.pos), c.expected, 1e-4) << c.cur << " to " << c.next;
  }
  EXPECT_FLOAT_EQ(ToolBox::getCappedAngle(370), 10);
  EXPECT_FLOAT_EQ(ToolBox::getCappedAngle(-10), 350);
  EXPECT_FLOAT_EQ(ToolBox::getCappedAngle(360), 0);
  EXPECT_FLOAT_EQ(ToolBox::getRolledValue(5, 2, 2), 2);  // an empty range
}

TEST(ToolBox, LineAndCircleTests) {
  // Crossing diagonals meet in the middle.
  EXPECT_TRUE(ToolBox::lineSegmentsIntersect(Vector2{0, 0}, Vector2{2, 2}, Vector2{0, 2}, Vector2{2, 0}, true));
  EXPECT_FLOAT_EQ(ToolBox::lastLineIntersectionPoint.x, 1);
  EXPECT_FLOAT_EQ(ToolBox::lastLineIntersectionPoint.y, 1);
  // Parallel lines.
  EXPECT_FALSE(ToolBox::linesIntersect(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}));
  EXPECT_EQ(ToolBox::lastOutDistLine1, FLT_MAX);
  // Touching at an end is not a crossing.
  EXPECT_FALSE(ToolBox::lineSegmentsIntersect(Vector2{0, 0}, Vector2{1, 0}, Vector2{1, -1}, Vector2{1, 1}, false));
  // The lines still cross beyond the segment.
  EXPECT_TRUE(ToolBox::linesIntersect(Vector2{0, 0}, Vector2{1, 0}, Vector2{3, -1}, Vector2{3, 1}));
  // The lines cross at (3, 0), 3 units from the start of a segment of length 1, so the segment
  // test below fails.
  EXPECT_FLOAT_EQ(ToolBox::lastOutDistLine1, 3);
  EXPECT_FALSE(ToolBox::lineSegmentsIntersect(Vector2{0, 0}, Vector2{1, 0}, Vector2{3, -1}, Vector2{3, 1}, false));

  // The segment is exactly one radius from the centre: a tangent counts as a hit.
  EXPECT_TRUE(ToolBox::CircleSegmentIntersect(Vector3{0, 1, 0}, 1, Vector3{-2, 0, 0}, Vector3{2, 0, 0}));
  EXPECT_EQ(ToolBox::outVector3, (Vector3{0, 0, 0}));
  EXPECT_FALSE(ToolBox::CircleSegmentIntersect(Vector3{0, 1, 0}, 0.5f, Vector3{-2, 0, 0}, Vector3{2, 0, 0}));
  // Past the segment's end the end point is the closest.
  EXPECT_FALSE(ToolBox::CircleSegmentIntersect(Vector3{5, 0, 0}, 1, Vector3{-2, 0, 0}, Vector3{2, 0, 0}));
  // The closest point is stored on a miss as well.
  EXPECT_EQ(ToolBox::outVector3, (Vector3{2, 0, 0}));
}

TEST(ToolBox, RangesAndTolerances) {
  EXPECT_FLOAT_EQ(ToolBox::getPositionBetween(15, 10, 20), 0.5f);
  EXPECT_FLOAT_EQ(ToolBox::getPositionBetween(25, 10, 20), 1);
  EXPECT_FLOAT_EQ(ToolBox::getPositionBetween(5, 10, 10), 0);
  EXPECT_EQ(ToolBox::limitBetween(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(ToolBox::limitBetween(-0.5f, 0.0f, 1.0f), 0);
  EXPECT_TRUE(ToolBox::IsZero(0.0001f));
  EXPECT_FALSE(ToolBox::IsZero(0.00011f));
  // A gap of 0.00005 is within the tolerance, so neither value counts as less; 0.001 is outside
  // it.
  EXPECT_FALSE(ToolBox::IsLess(1.0f, 1.00005f));
  EXPECT_TRUE(ToolBox::IsLess(1.0f, 1.001f));
  EXPECT_TRUE(ToolBox::IsGreater(1.001f, 1.0f));
}

}  // namespace
