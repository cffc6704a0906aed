/*
 * Supplies the small value types for positions, rotations, colours and transforms. Short
 * arithmetic is inline and mostly constexpr, and the longer work is compiled separately. Default
 * values carry meaning: vectors start at zero, a colour as opaque white, a quaternion and a matrix
 * as the identity. Equality compares components exactly, with no tolerance. The vector and colour
 * lerps accept a t outside 0-1, while slerp(), mathf::lerp() and mathf::lerpAngle() clamp it.
 */
#pragma once
// Vectors, quaternions, colours and matrices in the engine's left-handed convention:
// x right, y up, z forward; angles in degrees; Euler (x, y, z) applies z, then x, then y (R = Ry * Rx * Rz).
#include <cmath>

namespace plat {

constexpr float kPi = 3.14159265358979323846f;
// Factors to multiply by: 180 * kDeg2Rad is about 3.1416, and kRad2Deg goes the other way.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// A plain pair of floats, cheap enough to pass by value throughout.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked, so zero gives infinities or NaN. normalized() tests the length
  // before it divides.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Rounding counts as a difference, 0 equals -0, and a vector holding NaN does not equal itself.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared, but the limit must be squared too: for a
  // reach of 5, compare with 25.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // Goes past the ends when t does: from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Holds points, directions, scales and Euler degrees alike. The type does not tell them apart, so
// the caller must know which one a value is.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  // z may be left out, so a two-number list also makes a Vector3, in the plane z = 0.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // A Vector2 can be passed wherever a Vector3 is expected. Going back drops z, so that takes an
  // explicit xy().
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's own
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping the operands flips the sign. right x up is (0, 0, 1), which is forward, and
  // lookRotation() depends on this order.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies axis by axis, which is how scales combine down a hierarchy.
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// w starts at 0, so the translation of an affine matrix has no effect until w is set.
// multiplyPoint() passes w = 1 for that reason.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Multiplying by a default colour changes nothing. Components are not clamped, so sums and
// products may leave 0-1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Scales alpha along with the colour: opaque white times 0.5 is also half transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // x and y are the two colours here, not coordinates. All four differences are given because an
  // omitted alpha would default to 1 and shift the result.
  static constexpr Color lerp(Color x, Color y, float t) { return x + (Color{y.r - x.r, y.g - x.g, y.b - x.b, y.a - x.a}) * t; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Stands for a rotation when its length is 1. The constructor stores its numbers as given, so
// values from elsewhere should go through normalized() before they turn a vector.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion identity() { return {}; }
  // Euler degrees, z first, then x, then y about the world axes.
  static Quaternion euler(Vector3 degrees);
  static Quaternion euler(float x, float y, float z) { return euler(Vector3{x, y, z}); }
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  // Parallel or zero vectors give a defined, finite rotation.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // Expects unit quaternions, takes the shorter way round and clamps t.
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion inverse(Quaternion q);
  static float angle(Quaternion a, Quaternion b);
  // Euler degrees in [0, 360) that give back this rotation under euler().
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
};

// Column-major 4x4 matrix; m[col * 4 + row].
struct Matrix4 {
  // The columns come one after another, so the translation sits in m[12], m[13] and m[14]. ortho()
  // relies on the identity default for entries it does not write.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4 identity() { return {}; }
  static Matrix4 trs(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  // at(0, 3) is m[12]. Neither index is checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 multiplyPoint(Vector3 p) const;      // with the perspective divide
  Vector3 multiplyPoint3x4(Vector3 p) const;   // affine only
  Vector3 multiplyVector(Vector3 v) const;
  // Gives the identity when there is no usable inverse, so a caller that must know has to ask
  // determinant().
  Matrix4 inverse() const;
  double determinant() const;
};

namespace mathf {
// Needs lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// Stops at the ends: t = 2 gives b, where lerpUnclamped() would go as far again beyond it.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float moveTowards(float current, float target, float maxDelta);
// Signed degrees above -180 and up to 180, positive when the short way is towards larger angles.
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float repeat(float t, float length);
float pingPong(float t, float length);
}  // namespace mathf

}  // namespace plat
