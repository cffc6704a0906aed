/*
 * Plain arithmetic sits beside geometric tests that return a bool and leave their details in the
 * class's static fields. Those fields are shared by every caller, so read them right after the
 * test, before another one overwrites them. lineSegmentsIntersect builds on the line parameters
 * from linesIntersect, getCappedAngle and interpolateAngles on getRolledValue, and sortMeshOnZAxis
 * on sortTriangles.
 */
#include "engine2d/ToolBox.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

using plat::Vector2;
using plat::Vector3;

// Keys {2, 1, 1} with table {7, 8, 9} end as {1, 1, 2} and {8, 9, 7}. The caller's key array is
// reordered too. Input that is nearly in order costs few moves, a reversed one about n * n / 2.
std::span<int> ToolBox::sortTable(std::span<int> table, std::span<float> keys) {
  size_t n = table.size();
  if (keys.size() != n) {
    plat::Log::errorF("ToolBox.sortTable: {0} entries but {1} keys; sorting the first {2}",
                      {table.size(), keys.size(), std::min(table.size(), keys.size())});
    n = std::min(n, keys.size());
  }
  // An entry moves past another only when that one's key is strictly greater.
  for (size_t i = 1; i < n; ++i) {
    const float key = keys[i];
    const int entry = table[i];
    size_t j = i;
    while (j > 0 && keys[j - 1] > key) {
      keys[j] = keys[j - 1];
      table[j] = table[j - 1];
      --j;
    }
    keys[j] = key;
    table[j] = entry;
  }
  return table;
}

float ToolBox::getAngleFromVector2(Vector2 vec) { return std::atan2(vec.y, vec.x); }

bool ToolBox::IsZero(float f) { return std::fabs(static_cast<double>(f)) <= 0.0001; }
// A gap within IsZero's tolerance counts as equal, so IsLess(1, 1.00005) is false.
bool ToolBox::IsLess(float f1, float f2) { return f1 < f2 && !IsZero(f1 - f2); }
bool ToolBox::IsGreater(float f1, float f2) { return f1 > f2 && !IsZero(f1 - f2); }

bool ToolBox::linesIntersect(Vector2 p11, Vector2 p12, Vector2 p21, Vector2 p22) {
  lastOutDistLine1 = FLT_MAX;
  lastOutDistLine2 = FLT_MAX;
  const Vector2 a = p12 - p11;
  const Vector2 b = p22 - p21;
  // Cross product of the two directions: zero when they are parallel or when either pair of points
  // coincides. For (0,0)-(2,2) and (0,2)-(2,0) it is -8, and both parameters come out as -4 / -8 =
  // 0.5.
  const float den = a.x * b.y - a.y * b.x;
  if (IsZero(den)) return false;
  lastOutDistLine1 = ((p11.y - p21.y) * (p22.x - p21.x) - (p11.x - p21.x) * (p22.y - p21.y)) / den;
  lastOutDistLine2 = ((p12.x - p11.x) * (p11.y - p21.y) - (p12.y - p11.y) * (p11.x - p21.x)) / den;
  return true;
}

bool ToolBox::lineSegmentsIntersect(Vector2 p11, Vector2 p12, Vector2 p21, Vector2 p22, bool getIntersectionPoint) {
  if (!linesIntersect(p11, p12, p21, p22)) return false;
  const bool inside = IsGreater(lastOutDistLine1, 0) && IsLess(lastOutDistLine1, 1) &&
                      IsGreater(lastOutDistLine2, 0) && IsLess(lastOutDistLine2, 1);
  // Written only on a hit with the flag set; otherwise the point of an earlier call stays.
  // Parameter 0.5 on (0,0)-(2,2) gives (1,1).
  if (inside && getIntersectionPoint) lastLineIntersectionPoint = p11 - (p11 - p12) * lastOutDistLine1;
  return inside;
}

float ToolBox::getPositionBetween(float val, float min, float max) {
  // Keeps the division below from dividing by zero. A reversed range does work there: 7.5 from 10
  // to 0 gives -2.5 / -10 = 0.25.
  if (max == min) return val < min ? 0.0f : 1.0f;
  return plat::mathf::clamp01((val - min) / (max - min));
}

float ToolBox::limitBetween(float val, float min, float max) {
  if (val < min) return min;
  if (val > max) return max;
  return val;
}

int ToolBox::limitBetween(int val, int min, int max) {
  if (val < min) return min;
  if (val > max) return max;
  return val;
}

float ToolBox::getRolledValue(float val, float minValue, float maxValue) {
  const float range = maxValue - minValue;
  if (range == 0) return minValue;
  // floor, unlike truncation, also lifts values from below the range: -30 in 0 to 360 counts -1
  // turns and gives 330, while 725 counts 2 and gives 5.
  return val - range * std::floor((val - minValue) / range);
}

float ToolBox::getCappedAngle(float angle) { return getRolledValue(angle, 0, 360); }

Vector3 ToolBox::interpolateVector3(Vector3 fromVector, Vector3 toVector, float pos) {
  return fromVector + (toVector - fromVector) * pos;
}

float ToolBox::interpolateAngles(float angCur, float angNew, float pos) {
  float diff = angNew - angCur;
  // One turn of correction is enough when both angles lie in [0, 360). From 350 to 10 the
  // difference -340 becomes 20, so pos 0.5 reaches 360, which wraps to 0.
  if (std::fabs(diff) > 180) diff -= (diff > 0 ? 1.0f : -1.0f) * 360;
  return getRolledValue(angCur + diff * pos, 0, 360);
}

void ToolBox::sortMeshOnZAxis(plat::Mesh& mesh) {
  std::vector<int> triangles = mesh.triangles();
  const std::vector<Vector3>& vertices = mesh.vertices();
  std::vector<float> keys(triangles.size() / 3);
  for (size_t t = 0; t < keys.size(); ++t) {
    const int v = triangles[t * 3];
    // Negated so that ascending keys put the largest z first: 5 and 2 become -5 and -2. An index
    // outside the vertex list gets key 0 instead of being read.
    keys[t] = (v >= 0 && static_cast<size_t>(v) < vertices.size()) ? -vertices[static_cast<size_t>(v)].z : 0.0f;
  }
  sortTriangles(triangles, keys);
  mesh.setTriangles(triangles);
}

std::span<int> ToolBox::sortTriangles(std::span<int> triangles, std::span<float> keys) {
  size_t n = triangles.size() / 3;
  // An incomplete last triple stays where it is: 7 indices with 2 keys are logged, and the first
  // two triangles are sorted.
  if (keys.size() != n || triangles.size() % 3 != 0) {
    plat::Log::errorF("ToolBox.sortTriangles: {0} indices but {1} keys; sorting {2} triangles",
                      {triangles.size(), keys.size(), std::min(n, keys.size())});
    n = std::min(n, keys.size());
  }
  for (size_t i = 1; i < n; ++i) {
    const float key = keys[i];
    const int a = triangles[i * 3], b = triangles[i * 3 + 1], c = triangles[i * 3 + 2];
    size_t j = i;
    while (j > 0 && keys[j - 1] > key) {
      keys[j] = keys[j - 1];
      triangles[j * 3] = triangles[(j - 1) * 3];
      triangles[j * 3 + 1] = triangles[(j - 1) * 3 + 1];
      triangles[j * 3 + 2] = triangles[(j - 1) * 3 + 2];
      --j;
    }
    keys[j] = key;
    triangles[j * 3] = a;
    triangles[j * 3 + 1] = b;
    triangles[j * 3 + 2] = c;
  }
  return triangles;
}

std::span<Vector2> ToolBox::shuffleArray(std::span<Vector2> array) {
  for (size_t i = array.size(); i >= 2; --i) {
    // The upper bound has to be exclusive here, since k == i would reach past the part still being
    // shuffled.
    const int k = plat::Random::range(0, static_cast<int>(i));
    std::swap(array[i - 1], array[static_cast<size_t>(k)]);
  }
  return array;
}

bool ToolBox::CircleSegmentIntersect(Vector3 circlePos, float radius, Vector3 segmentP1, Vector3 segmentP2) {
  const Vector3 seg = segmentP2 - segmentP1;
  const float len2 = seg.sqrMagnitude();
  // Projects the centre onto the segment's line; a segment of no length uses its first point.
  float t = len2 > 0 ? Vector3::dot(circlePos - segmentP1, seg) / len2 : 0.0f;
  t = plat::mathf::clamp01(t);
  outVector3 = segmentP1 + seg * t;
  // Comparing squares avoids a root, and touching counts as a hit. outVector3 is set on a miss
  // too.
  return (outVector3 - circlePos).sqrMagnitude() <= radius * radius;
}
