/*
 * Does the rotation, projection and matrix work too long for inline code. Euler extraction, look
 * rotations and trs() pass through a 3x3 matrix of doubles, which toRot3() and fromRot3() convert
 * from and to quaternions, and results are narrowed to float at the end. Nothing here keeps state,
 * so each result depends on the arguments alone. Input without a usable direction or length gives
 * the zero vector or the identity, and several functions lean on that answer from normalized().
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace plat {
namespace {

// Rotation matrix rows of a unit quaternion, as doubles for accurate angle extraction.
struct Rot3 {
  double m[3][3];
};

// Scaling by 2 / n instead of 2 lets a quaternion of any non-zero length give a pure rotation. For
// (0, 0, 2, 2), n is 8 and s is 0.25, so m[0][0] is 0 and m[1][0] is 1, a quarter turn about z. A
// zero quaternion makes s zero and leaves the identity.
Rot3 toRot3(Quaternion q) {
  double x = q.x, y = q.y, z = q.z, w = q.w;
  double n = x * x + y * y + z * z + w * w;
  double s = n > 0 ? 2.0 / n : 0.0;
  Rot3 r{};
  r.m[0][0] = 1 - s * (y * y + z * z);
  r.m[0][1] = s * (x * y - w * z);
  r.m[0][2] = s * (x * z + w * y);
  r.m[1][0] = s * (x * y + w * z);
  r.m[1][1] = 1 - s * (x * x + z * z);
  r.m[1][2] = s * (y * z - w * x);
  r.m[2][0] = s * (x * z - w * y);
  r.m[2][1] = s * (y * z + w * x);
  r.m[2][2] = 1 - s * (x * x + y * y);
  return r;
}

// Expects orthonormal columns with determinant 1. Each branch first finds a component whose
// magnitude is at least about one half and divides by four times it, so s stays near 2 or above
// and no division blows up. A half turn about x has the diagonal (1, -1, -1): the trace is -1, the
// second branch gets s = 4, then x = 1 and w = 0.
Quaternion fromRot3(const Rot3& r) {
  const auto& m = r.m;
  double trace = m[0][0] + m[1][1] + m[2][2];
  double x, y, z, w;
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    w = 0.25 * s;
    x = (m[2][1] - m[1][2]) / s;
    y = (m[0][2] - m[2][0]) / s;
    z = (m[1][0] - m[0][1]) / s;
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
    w = (m[2][1] - m[1][2]) / s;
    x = 0.25 * s;
    y = (m[0][1] + m[1][0]) / s;
    z = (m[0][2] + m[2][0]) / s;
  } else if (m[1][1] > m[2][2]) {
    double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
    w = (m[0][2] - m[2][0]) / s;
    x = (m[0][1] + m[1][0]) / s;
    y = 0.25 * s;
    z = (m[1][2] + m[2][1]) / s;
  } else {
    double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
    w = (m[1][0] - m[0][1]) / s;
    x = (m[0][2] + m[2][0]) / s;
    y = (m[1][2] + m[2][1]) / s;
    z = 0.25 * s;
  }
  return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w))
      .normalized();
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float wrapDegrees360(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  // A tiny negative angle such as -1e-9 becomes just under 360 as a double and rounds to 360 as a
  // float. Folding it to 0 keeps the range half open.
  if (f >= 360.0f) f = 0.0f;
  return f;
}

}  // namespace

// The limit avoids dividing by a length near zero. A NaN length fails the comparison as well and
// gives the zero vector.
Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}

// Anything of length 1e-5 or less becomes exactly zero. angleAxis() and lookRotation() test for
// that exact zero to learn that there is no direction.
Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

// The axis may have any length above the normalizing limit. The quaternion holds the half angle:
// 90 degrees about y gives sin and cos of 45 degrees, so about (0, 0.707, 0, 0.707).
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.normalized();
  if (a.sqrMagnitude() == 0) return identity();
  double half = static_cast<double>(degrees) * kDeg2Rad * 0.5;
  float s = static_cast<float>(std::sin(half));
  return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(half))};
}

// Multiplies three single-axis quaternions by hand, leaving out the terms that are zero. The
// product order must match the matrix entries that eulerAngles() reads, or the two stop being
// inverses.
Quaternion Quaternion::euler(Vector3 d) {
  // R = Ry * Rx * Rz: z is applied first, then x, then y.
  double hx = static_cast<double>(d.x) * kDeg2Rad * 0.5;
  double hy = static_cast<double>(d.y) * kDeg2Rad * 0.5;
  double hz = static_cast<double>(d.z) * kDeg2Rad * 0.5;
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx
  double yx_w = cy * cx, yx_x = cy * sx, yx_y = sy * cx, yx_z = -sy * sx;
  // (qy * qx) * qz
  double w = yx_w * cz - yx_z * sz;
  double x = yx_x * cz + yx_y * sz;
  double y = yx_y * cz - yx_x * sz;
  double z = yx_w * sz + yx_z * cz;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Vector3 Quaternion::eulerAngles() const {
  Rot3 r = toRot3(*this);
  const auto& m = r.m;
  // m[1][2] = -sin(x); m[0][2] = sin(y)cos(x); m[2][2] = cos(y)cos(x); m[1][0] = cos(x)sin(z); m[1][1] = cos(x)cos(z)
  double sx = std::clamp(-m[1][2], -1.0, 1.0);
  // asin only yields -90 to 90, so a larger x comes back as another triple for the same rotation:
  // euler(120, 0, 0) reads as about (60, 180, 180).
  double x = std::asin(sx);
  double y, z;
  // Near x = 90 or -90 degrees cos(x) goes to zero, and with it all four entries used here, so
  // atan2 would return noise. The limit is reached about 0.06 degrees from the pole.
  if (std::fabs(sx) < 0.9999995) {
    y = std::atan2(m[0][2], m[2][2]);
    z = std::atan2(m[1][0], m[1][1]);
  } else {
    // Gimbal lock: z folds into y.
    z = 0;
    // At the pole only one combination of y and z is left in the matrix. At x = 90 it is y - z, so
    // euler(90, 30, 10) reads back as about (90, 20, 0).
    y = std::atan2(-m[2][0], m[0][0]);
  }
  constexpr double k = 180.0 / 3.14159265358979323846;
  return {wrapDegrees360(x * k), wrapDegrees360(y * k), wrapDegrees360(z * k)};
}

// Builds an orthogonal right, up and forward basis and turns it into a quaternion. The given up
// only steers the roll, while forward is met exactly.
Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward and up are parallel (or up is zero): pick the up that a camera turned straight
    // up or down would have, else world up.
    Vector3 alt = std::fabs(f.y) > 0.9f ? Vector3{0, 0, f.y > 0 ? -1.0f : 1.0f} : Vector3::up();
    // For a forward of (0, 1, 0) the substitute up is (0, 0, -1), and the cross product gives (1,
    // 0, 0), so right stays on +x when looking straight up.
    r = Vector3::cross(alt, f);
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::cross(Vector3::right(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u has unit length without normalizing. Swapping the
  // operands would flip it and turn the basis into a mirror image, which fromRot3() cannot
  // represent.
  Vector3 u = Vector3::cross(f, r);
  Rot3 m{};
  // The columns are where the x, y and z axes end up after the rotation.
  m.m[0][0] = r.x; m.m[1][0] = r.y; m.m[2][0] = r.z;
  m.m[0][1] = u.x; m.m[1][1] = u.y; m.m[2][1] = u.z;
  m.m[0][2] = f.x; m.m[1][2] = f.y; m.m[2][2] = f.z;
  return fromRot3(m);
}

// Blends along the arc between two unit quaternions at constant angular speed, with t held to 0-1.
Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::clamp01(t);
  double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
               static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w;
  // q and -q are the same rotation. Negating one when the dot product is negative takes the
  // shorter way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  double wa, wb;
  // For nearly equal rotations sin(theta) approaches zero, so plain linear weights replace the
  // division. The limit is a rotation of about 3.6 degrees. It also keeps a dot product rounded
  // above 1 away from acos.
  if (dot > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    double theta = std::acos(dot);
    double s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion q(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
               static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w));
  // The linear weights give a result slightly shorter than 1, which this restores.
  return q.normalized();
}

// The conjugate divided by the squared length, so it also inverts quaternions that are not unit
// length: (0, 0, 0, 2) gives (0, 0, 0, 0.5).
Quaternion Quaternion::inverse(Quaternion q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (n <= 0) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

// Degrees from 0 to 180 between two unit quaternions. The absolute value treats q and -q as equal,
// and the cap at 1 keeps rounding from making acos return NaN. A dot product of 0.707 gives about
// 90.
float Quaternion::angle(Quaternion a, Quaternion b) {
  double dot = std::fabs(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                         static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w);
  dot = std::min(dot, 1.0);
  return static_cast<float>(2.0 * std::acos(dot) * 180.0 / 3.14159265358979323846);
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  // A NaN or infinite component makes the length non-finite and so gives the identity too, which
  // keeps such values out of rotations set through Transform.
  if (n < 1e-12f || !std::isfinite(n)) return identity();
  return {x / n, y / n, z / n, w / n};
}

// a * b turns by b first, then by a. The product is not normalized, so long chains slowly drift
// from unit length.
Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds for unit quaternions only. A quarter turn about y takes (0, 0, 1) to (1, 0, 0): t is about
// (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product adds (0, 0, -1).
Vector3 Quaternion::operator*(Vector3 v) const {
  // v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::cross(q, v) * 2.0f;
  return v + t * w + Vector3::cross(q, t);
}

// Scales first, then rotates, then moves. Each rotation column is multiplied by the scale of its
// own axis, which equals R * S without a full product.
Matrix4 Matrix4::trs(Vector3 t, Quaternion r, Vector3 s) {
  Rot3 m = toRot3(r);
  Matrix4 out;
  const float sc[3] = {s.x, s.y, s.z};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out.at(row, col) = static_cast<float>(m.m[row][col]) * sc[col];
  out.at(0, 3) = t.x;
  out.at(1, 3) = t.y;
  out.at(2, 3) = t.z;
  out.at(3, 0) = out.at(3, 1) = out.at(3, 2) = 0;
  out.at(3, 3) = 1;
  return out;
}

Matrix4 Matrix4::ortho(float l, float r, float b, float t, float n, float f) {
  // Left-handed view space (+z forward) to clip space with depth -1 at near and +1 at far.
  Matrix4 m;
  // The bounds of each pair must differ, since their differences are divisors. Entries not written
  // here keep their identity values, so w stays 1.
  m.at(0, 0) = 2 / (r - l);
  m.at(1, 1) = 2 / (t - b);
  // With near 1 and far 11 this is 0.2 and the offset below is -1.2, so depth 1 maps to -1 and
  // depth 11 to 1.
  m.at(2, 2) = 2 / (f - n);
  m.at(0, 3) = -(r + l) / (r - l);
  m.at(1, 3) = -(t + b) / (t - b);
  m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

Matrix4 Matrix4::perspective(float fovY, float aspect, float n, float f) {
  // Left-handed: clip w is the view depth z; depth -1 at near and +1 at far.
  float cot = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  Matrix4 m;
  // Clears the identity a new matrix starts with. The 1 left in the last corner would otherwise be
  // added to clip w.
  for (float& v : m.m) v = 0;
  m.at(0, 0) = cot / aspect;
  m.at(1, 1) = cot;
  // With near 1 and far 3 the two depth entries are 2 and -3. Depth 1 gives -1 / 1 = -1 and depth
  // 3 gives 3 / 3 = 1 after the divide by w.
  m.at(2, 2) = (f + n) / (f - n);
  m.at(2, 3) = -2 * f * n / (f - n);
  m.at(3, 2) = 1;
  return m;
}

// Applied to a vector, the product acts with o first. It is built in a separate matrix, so
// assigning it to either operand works.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vector4 Matrix4::operator*(Vector4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4::multiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  // A w of zero has no finite point, so the divide is skipped and the undivided coordinates are
  // returned.
  float w = r.w != 0 ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Ignores the bottom row, which gives the same point as multiplyPoint() when that row is (0, 0, 0,
// 1), as trs() makes it.
Vector3 Matrix4::multiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column but keeps scale, so the length may change.
Vector3 Matrix4::multiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

namespace {
// The cofactors of a matrix (the transposed adjugate) and its determinant, in double precision.
double cofactors(const float (&m)[16], double (&inv)[16]) {
  // Widening before the products keeps the large terms that nearly cancel from losing their
  // difference to float rounding.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  // The entries are laid out so that dividing each by the determinant gives the inverse in the
  // same storage order as m, with no transposing.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first four stored values, each times the entry already worked out for it.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

// Works out all sixteen entries and drops them, so it costs nearly as much as inverse().
double Matrix4::determinant() const {
  double inv[16];
  return cofactors(m, inv);
}

Matrix4 Matrix4::inverse() const {
  // Cofactor expansion in double precision; a singular matrix gives the identity.
  double inv[16];
  const double det = cofactors(m, inv);
  Matrix4 r;
  // r is still the identity here. A scale of zero on one axis gives determinant 0 and ends here,
  // while a uniform scale of 1e-6 has determinant 1e-18 and is still inverted.
  if (std::fabs(det) < 1e-20 || !std::isfinite(det)) return r;
  double id = 1.0 / det;
  for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] * id);
  return r;
}

namespace mathf {
// Returns the target itself once it is within reach, so repeated calls arrive exactly: from 9
// towards 10 by 3 gives 10. A negative maxDelta moves away from the target.
float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// floor rounds down, so negative input wraps upwards: -30 over 360 gives 330. The clamp absorbs
// rounding that lands just outside the range, so length itself is a possible result.
float repeat(float t, float length) {
  if (length == 0) return 0;
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// The shortest signed turn: from 350 to 10 the difference of -340 wraps to 20, and from 10 to 350
// it is -20. A half turn stays at 180.
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
// Wraps over twice the length, then folds the second half back. With length 2, t = 3 gives 2 - |3
// - 2| = 1, on the way down.
float pingPong(float t, float length) {
  if (length == 0) return 0;
  t = repeat(t, length * 2);
  return length - std::fabs(t - length);
}
}  // namespace mathf

}  // namespace plat
