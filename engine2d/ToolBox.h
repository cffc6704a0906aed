#pragma once
// Small math helpers of the 2D engine. The sprite engine sorts its draw order with sortTable; the rest
// serve the console, the primitive engine and tools.
#include <span>

#include "platform/core/Math.h"
#include "platform/core/Render.h"

class ToolBox {
 public:
  // Results of the last geometric tests.
  static inline float lastOutDistLine1 = 0;
  static inline float lastOutDistLine2 = 0;
  static inline plat::Vector2 lastLineIntersectionPoint{};
  static inline plat::Vector3 outVector3{};

  // Stable insertion sort of `table` by ascending `keys`, moving both together; equal keys keep their
  // order. Returns `table`. Arrays of different lengths are sorted over the shorter length (logged).
  static std::span<int> sortTable(std::span<int> table, std::span<float> keys);

  // atan2(vec.y, vec.x) in radians. (The sprite engine measures a child's offset with atan2(x, y)
  // itself, 0 along +y; this helper is the usual x-axis form.)
  static float getAngleFromVector2(plat::Vector2 vec);

  static bool IsZero(float f);
  static bool IsLess(float f1, float f2);
  static bool IsGreater(float f1, float f2);

  // The lines through p11-p12 and p21-p22; sets lastOutDistLine1/2 (the parameters along each line,
  // the largest float when parallel).
  static bool linesIntersect(plat::Vector2 p11, plat::Vector2 p12, plat::Vector2 p21, plat::Vector2 p22);
  // The segments cross with both parameters inside (0, 1), clear of the ends by more than 0.0001.
  static bool lineSegmentsIntersect(plat::Vector2 p11, plat::Vector2 p12, plat::Vector2 p21, plat::Vector2 p22,
                                    bool getIntersectionPoint);

  // (val - min) / (max - min) held to [0, 1]; an empty range gives 0 below min and 1 from min on.
  static float getPositionBetween(float val, float min, float max);
  static float limitBetween(float val, float min, float max);
  static int limitBetween(int val, int min, int max);
  // val wrapped into [minValue, maxValue); an empty range gives minValue.
  static float getRolledValue(float val, float minValue, float maxValue);
  static float getCappedAngle(float angle);
  static plat::Vector3 interpolateVector3(plat::Vector3 fromVector, plat::Vector3 toVector, float pos);
  // The short way round, wrapped into [0, 360).
  static float interpolateAngles(float angCur, float angNew, float pos);

  // Orders the mesh's triangles farthest first (key -z of each triangle's first vertex).
  static void sortMeshOnZAxis(plat::Mesh& mesh);
  // Stable insertion sort of index triples by one key per triple, in place. Returns `triangles`.
  static std::span<int> sortTriangles(std::span<int> triangles, std::span<float> keys);
  // Fisher-Yates with the engine's random source.
  static std::span<plat::Vector2> shuffleArray(std::span<plat::Vector2> array);
  // Whether the segment comes within `radius` of the centre; outVector3 = its closest point.
  static bool CircleSegmentIntersect(plat::Vector3 circlePos, float radius, plat::Vector3 segmentP1,
                                     plat::Vector3 segmentP2);
};
