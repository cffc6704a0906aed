/*
 * Collects vertices and triangles for simple shapes and turns them into one mesh. Each shape
 * method computes points in local space and passes them to emit(), which applies the current
 * transform, texture mapping and colour, then joins the returned indices with tri(). Solid shapes
 * finish with endSolid(), which corrects the winding and marks their triangles as closed. build()
 * copies the result out with the closed triangles in front. Transform, mapping and colour act when
 * a vertex is emitted, so they must be set before the shape is added.
 */
#include "content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace game_assets {

using plat::Color;
using plat::Matrix4;
using plat::Quaternion;
using plat::Vector2;
using plat::Vector3;

namespace {

constexpr float kTwoPi = 2 * plat::kPi;

// Two unit vectors square to `d` and to each other. For an upright tube the first is +x.
void basis(Vector3 d, Vector3& side, Vector3& fwd) {
  // The reference axis must not be nearly parallel to d, or the part left after the projection
  // would be close to zero. For d = (0,1,0) the reference is +x, giving side = (1,0,0) and fwd =
  // (0,0,1).
  const Vector3 ref = std::fabs(d.y) > 0.7f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  side = (ref - d * Vector3::dot(ref, d)).normalized();
  fwd = Vector3::cross(side, d).normalized();
}

}  // namespace

// The inset moves all four edges inwards, so that texture filtering at a shape's border does not
// pick up the neighbouring cells.
UvRect bodyCell(layout::BodyCell c) {
  const layout::CellRect r = layout::cellRect(c);
  const float s = static_cast<float>(layout::kBodyTextureSize);
  const float in = static_cast<float>(layout::kBodyCellInset);
  // v0 is the cell's top edge in the picture, v1 its bottom edge.
  return UvRect{(static_cast<float>(r.x) + in) / s, layout::vFromTop((static_cast<float>(r.y) + in) / s),
                (static_cast<float>(r.x + r.size) - in) / s,
                layout::vFromTop((static_cast<float>(r.y + r.size) - in) / s)};
}

// Scale is applied first, then rotation, then translation, so t itself is neither scaled nor
// turned.
Matrix4 place(Vector3 t, Vector3 eulerDegrees, Vector3 scale) {
  return Matrix4::trs(t, Quaternion::euler(eulerDegrees), scale);
}

// Stores red, green and blue at half strength and leaves alpha alone: (1, 0.5, 0, 1) is kept as
// (0.5, 0.25, 0, 1). Vertices already emitted keep their colour.
void MeshBuilder::setColor(Color drawn) { color_ = Color{drawn.r * 0.5f, drawn.g * 0.5f, drawn.b * 0.5f, drawn.a}; }

// Projects the picture along z, using only x and y of the point's unit position. Unit (0.5, -0.5)
// gives s = 0.75 and t = 0.75, so right of the middle and below it; unit y = 1 lands on v0.
// Because z is ignored, front and back show the same picture.
void MeshBuilder::setPlanarFront(UvRect r) {
  mapper_ = [r](const SurfacePoint& p) {
    const float s = std::clamp(0.5f + 0.5f * p.unit.x, 0.0f, 1.0f);
    const float t = std::clamp(0.5f - 0.5f * p.unit.y, 0.0f, 1.0f);
    return Vector2{r.u0 + (r.u1 - r.u0) * s, r.v0 + (r.v1 - r.v0) * t};
  };
}

Vector3 MeshBuilder::dir(Vector3 v) const { return xf_.multiplyVector(v).normalized(); }

// Appends one vertex to the parallel arrays and returns its index. The mapper, when set, replaces
// the plain rectangle and sees the local point before the transform. Colours are stored only when
// colors_ is set, and then for each vertex, so col_ and pos_ share indices.
int MeshBuilder::emit(Vector3 local, Vector3 normal, Vector2 param, Vector3 unit) {
  pos_.push_back(xf_.multiplyPoint3x4(local));
  nrm_.push_back(dir(normal));
  Vector2 uv;
  if (mapper_) {
    uv = mapper_(SurfacePoint{local, param, unit});
  } else {
    uv = Vector2{uv_.u0 + (uv_.u1 - uv_.u0) * param.x, uv_.v0 + (uv_.v1 - uv_.v0) * param.y};
  }
  uvs_.push_back(uv);
  if (colors_) col_.push_back(color_);
  return static_cast<int>(pos_.size()) - 1;
}

void MeshBuilder::tri(int a, int b, int c) {
  idx_.push_back(a);
  idx_.push_back(b);
  idx_.push_back(c);
  // One flag per triangle, kept in step with idx_. It starts as open; only endSolid() raises it.
  closed_.push_back(0);
}

// Must run right after the shape's last triangle, because it treats everything from firstTriangle
// to the end as that one solid. An open shape returns at once and keeps the winding its method
// gave it.
void MeshBuilder::endSolid(int firstTriangle, bool closed) {
  if (!closed) return;
  const int end = triangleCount();
  double volume = 0;
  for (int t = firstTriangle; t < end; ++t) {
    int* i = &idx_[static_cast<size_t>(t) * 3];
    const Vector3 a = pos_[i[0]], b = pos_[i[1]], c = pos_[i[2]];
    const Vector3 n = nrm_[i[0]] + nrm_[i[1]] + nrm_[i[2]];
    // The emitted normals decide which side is out. A triangle facing against the sum of its
    // corner normals has two corners swapped, which also repairs solids mirrored by a negative
    // scale.
    if (Vector3::dot(Vector3::cross(b - a, c - a), n) < 0) std::swap(i[1], i[2]);
    // Reads the corners through i again because the swap may have reordered them. For a closed
    // surface the sum is six times the signed volume, positive when the triangles face outwards.
    volume += Vector3::dot(pos_[i[0]], Vector3::cross(pos_[i[1]], pos_[i[2]]));
  }
  // A flattened or inside-out solid keeps its triangles marked as open.
  if (volume <= 0) return;
  std::fill(closed_.begin() + firstTriangle, closed_.end(), 1);
}

// Expects (rows + 1) * (cols + 1) vertices emitted row by row from first. With first = 0 and cols
// = 8 a row has 9 vertices, so cell i = 1, j = 2 uses a = 11, b = 12, c = 20, d = 21.
void MeshBuilder::gridTris(int first, int rows, int cols) {
  const int row = cols + 1;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const int a = first + i * row + j, b = a + 1, c = a + row, d = c + 1;
      tri(a, c, b);
      tri(b, c, d);
    }
}

// Latitude and longitude are in degrees; longitude 0 faces +z and 90 faces +x. Narrower ranges
// give a dome or a patch.
void MeshBuilder::ellipsoid(Vector3 centre, Vector3 radii, int slices, int stacks, float lat0, float lat1, float lon0,
                            float lon1) {
  const int firstTriangle = triangleCount();
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  const int first = vertexCount();
  for (int i = 0; i <= stacks; ++i) {
    const float tv = static_cast<float>(i) / static_cast<float>(stacks);
    const float lat = (lat1 + (lat0 - lat1) * tv) * plat::kDeg2Rad;  // top row first
    // Runs to slices inclusive: on a full turn the last column repeats the first position but
    // needs its own vertex with u = 1, or the texture would run backwards across the seam.
    for (int j = 0; j <= slices; ++j) {
      const float tu = static_cast<float>(j) / static_cast<float>(slices);
      const float lon = (lon0 + (lon1 - lon0) * tu) * plat::kDeg2Rad;
      const Vector3 u{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      const Vector3 p = centre + Vector3::scale(u, radii);
      // Dividing by the radii keeps the normal square to a stretched surface, so no radius may be
      // zero. emit() brings it to unit length.
      const Vector3 n{u.x / radii.x, u.y / radii.y, u.z / radii.z};
      emit(p, n, Vector2{tu, tv}, u);
    }
  }
  gridTris(first, stacks, slices);
  // Only the full sphere range has no opening; a dome from 0 to 90 stays open.
  endSolid(firstTriangle, lat0 <= -90 && lat1 >= 90 && lon1 - lon0 >= 360);
}

// Builds a straight tube from a to b whose cross-section may be oval, with rx along side and rz
// along fwd from basis(). Ends of equal position add nothing.
void MeshBuilder::ovalTube(Vector3 a, Vector3 b, float rxa, float rza, float rxb, float rzb, int slices, bool capA,
                           bool capB) {
  const int firstTriangle = triangleCount();
  slices = std::max(slices, 3);
  const Vector3 axis = b - a;
  const float len = axis.magnitude();
  if (len <= 0) return;
  const Vector3 d = axis / len;
  Vector3 side, fwd;
  basis(d, side, fwd);
  const int first = vertexCount();
  for (int i = 0; i <= 1; ++i) {
    const Vector3 c = i == 0 ? a : b;
    const float rx = i == 0 ? rxa : rxb, rz = i == 0 ? rza : rzb;
    for (int j = 0; j <= slices; ++j) {
      const float tu = static_cast<float>(j) / static_cast<float>(slices);
      const float th = tu * kTwoPi;
      const float cs = std::cos(th), sn = std::sin(th);
      const Vector3 radial = side * cs + fwd * sn;
      const Vector3 p = c + side * (cs * rx) + fwd * (sn * rz);
      // Outward from the axis, tipped along it by the taper.
      const float avgX = 0.5f * (rxa + rxb), avgZ = 0.5f * (rza + rzb);
      // The average of both ends is used so that a pointed end still has a usable direction; the
      // small floor prevents division by zero.
      const Vector3 flat = side * (cs / std::max(avgX, 1e-4f)) + fwd * (sn / std::max(avgZ, 1e-4f));
      // For a round tube going from radius 2 to 1 over length 2, the slope at th = 0 is 0.5, so
      // the normal leans towards the narrow end b.
      const float slope = ((rxa - rxb) * std::fabs(cs) + (rza - rzb) * std::fabs(sn)) / len;
      const Vector3 n = flat.normalized() + d * slope;
      // The unit position gains d at end b. On an upright tube with setPlanarFront() unit y runs
      // from 0 to 1, so the wall covers the rectangle from its middle to v0.
      emit(p, n, Vector2{tu, static_cast<float>(i)}, radial + d * static_cast<float>(i));
    }
  }
  gridTris(first, 1, slices);
  // A cap emits its own rim, because its flat normal differs from the wall's at the same points.
  auto cap = [&](Vector3 c, float rx, float rz, Vector3 n) {
    const int centre = emit(c, n, Vector2{0.5f, 0.5f}, Vector3{});
    const int ring0 = vertexCount();
    for (int j = 0; j <= slices; ++j) {
      const float th = static_cast<float>(j) / static_cast<float>(slices) * kTwoPi;
      const float cs = std::cos(th), sn = std::sin(th);
      emit(c + side * (cs * rx) + fwd * (sn * rz), n, Vector2{0.5f + 0.5f * cs, 0.5f + 0.5f * sn}, side * cs + fwd * sn);
    }
    for (int j = 0; j < slices; ++j) tri(centre, ring0 + j, ring0 + j + 1);
  };
  // An end with both radii zero is already shut by its point and needs no cap. Pass true for it
  // anyway, since the closed test below looks only at the flags.
  if (capA && (rxa > 0 || rza > 0)) cap(a, rxa, rza, -d);
  if (capB && (rxb > 0 || rzb > 0)) cap(b, rxb, rzb, d);
  endSolid(firstTriangle, capA && capB);
}

void MeshBuilder::tube(Vector3 a, Vector3 b, float ra, float rb, int slices, bool capA, bool capB) {
  ovalTube(a, b, ra, ra, rb, rb, slices, capA, capB);
}

// h holds half sizes: h = (1, 2, 3) makes a box of 2 by 4 by 6. Corners are emitted per face, 24
// in all, so that edges stay hard.
void MeshBuilder::box(Vector3 c, Vector3 h) {
  const int firstTriangle = triangleCount();
  struct Face {
    Vector3 n, u, v;
  };
  // The u and v axes wind each face inwards; for +x, u cross v is (-1, 0, 0). endSolid() turns the
  // triangles round to match n.
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
  };
  for (const Face& f : faces) {
    const Vector3 centre = c + Vector3::scale(f.n, h);
    const Vector3 du = Vector3::scale(f.u, h), dv = Vector3::scale(f.v, h);
    const int i0 = emit(centre - du - dv, f.n, Vector2{0, 0}, f.n);
    const int i1 = emit(centre + du - dv, f.n, Vector2{1, 0}, f.n);
    const int i2 = emit(centre + du + dv, f.n, Vector2{1, 1}, f.n);
    const int i3 = emit(centre - du + dv, f.n, Vector2{0, 1}, f.n);
    tri(i0, i1, i2);
    tri(i0, i2, i3);
  }
  endSolid(firstTriangle, true);
}

// Makes an open, one-sided band around the y axis, with the outer edge raised by y1Offset. For
// inner 1, outer 3 and offset 2 the normal is up minus radial, normalised: 45 degrees towards the
// centre.
void MeshBuilder::ring(Vector3 c, float inner, float outer, int slices, float y1Offset) {
  slices = std::max(slices, 3);
  const float width = std::max(outer - inner, 1e-4f);
  // A sloped ring tips its normal inwards.
  const Vector3 slopeNormal = Vector3{0, width, 0};
  const int first = vertexCount();
  for (int j = 0; j <= slices; ++j) {
    const float tu = static_cast<float>(j) / static_cast<float>(slices);
    const float th = tu * kTwoPi;
    const Vector3 radial{std::sin(th), 0, std::cos(th)};
    const Vector3 n = (slopeNormal - radial * y1Offset).normalized();
    emit(c + radial * inner, n, Vector2{tu, 0}, radial * (inner / std::max(outer, 1e-4f)));
    emit(c + radial * outer + Vector3{0, y1Offset, 0}, n, Vector2{tu, 1}, radial);
  }
  for (int j = 0; j < slices; ++j) {
    const int a = first + 2 * j, b = a + 1, c2 = a + 2, d = a + 3;
    tri(a, b, c2);
    tri(c2, b, d);
  }
}

// The tube circles the y axis. With major 3 and minor 1 it reaches from radius 2 to 4. Both
// directions repeat their first vertices at the end, for the texture seams.
void MeshBuilder::torus(Vector3 c, float major, float minor, int segments, int sides) {
  const int firstTriangle = triangleCount();
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  const int first = vertexCount();
  for (int i = 0; i <= segments; ++i) {
    const float tu = static_cast<float>(i) / static_cast<float>(segments);
    const float ph = tu * kTwoPi;
    const Vector3 radial{std::sin(ph), 0, std::cos(ph)};
    for (int j = 0; j <= sides; ++j) {
      const float tv = static_cast<float>(j) / static_cast<float>(sides);
      const float th = tv * kTwoPi;
      const Vector3 n = radial * std::cos(th) + Vector3{0, std::sin(th), 0};
      emit(c + radial * major + n * minor, n, Vector2{tu, tv}, n);
    }
  }
  gridTris(first, segments, sides);
  endSolid(firstTriangle, true);
}

// Outline points are (y, z) pairs and may run either way round. The end faces are fans from the
// mean point, so each edge must be visible from there. x0 must be the smaller x, as its face gets
// the -x normal.
void MeshBuilder::prismYZ(const std::vector<Vector2>& outline, float x0, float x1) {
  const int firstTriangle = triangleCount();
  const size_t n = outline.size();
  if (n < 3) return;
  Vector2 mid;
  for (const Vector2& p : outline) mid += p;
  mid = mid / static_cast<float>(n);
  float extent = 1e-4f;
  for (const Vector2& p : outline) extent = std::max(extent, (p - mid).magnitude());
  // Dividing by the largest distance from the middle keeps both coordinates within 0 to 1; greater
  // y gives smaller v.
  auto param = [&](Vector2 p) { return Vector2{0.5f + 0.5f * (p.y - mid.y) / extent, 0.5f - 0.5f * (p.x - mid.x) / extent}; };
  for (int face = 0; face < 2; ++face) {
    const float x = face == 0 ? x0 : x1;
    const Vector3 nrm{face == 0 ? -1.0f : 1.0f, 0, 0};
    const int centre = emit(Vector3{x, mid.x, mid.y}, nrm, Vector2{0.5f, 0.5f}, nrm);
    const int ring0 = vertexCount();
    for (const Vector2& p : outline) emit(Vector3{x, p.x, p.y}, nrm, param(p), nrm);
    for (size_t i = 0; i < n; ++i)
      tri(centre, ring0 + static_cast<int>(i), ring0 + static_cast<int>((i + 1) % n));
  }
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = outline[i], q = outline[(i + 1) % n];
    const Vector2 e = q - p;
    Vector3 nrm = Vector3{0, e.y, -e.x}.normalized();
    // Point the side's normal away from the middle.
    const Vector2 out = (p + q) * 0.5f - mid;
    // For the edge (0,0) to (0,1) of a unit square the normal starts as +y, while the edge lies
    // below the middle (0.5, 0.5), so it is turned to -y.
    if (nrm.y * out.x + nrm.z * out.y < 0) nrm = -nrm;
    quad(Vector3{x0, p.x, p.y}, Vector3{x0, q.x, q.y}, Vector3{x1, q.x, q.y}, Vector3{x1, p.x, p.y});
    // quad() takes the corners' normal; keep the outward one.
    for (int k = 1; k <= 4; ++k) nrm_[nrm_.size() - static_cast<size_t>(k)] = dir(nrm);
  }
  endSolid(firstTriangle, true);
}

// Joins a (y, z) outline in the plane x = 0 to a tip on either side. Facets share no vertices,
// which keeps them flat-shaded: six outline points give 12 triangles and 36 vertices. A bulge of
// zero has no volume and so stays open.
void MeshBuilder::faceted(const std::vector<Vector2>& outline, float bulge) {
  const int firstTriangle = triangleCount();
  const size_t n = outline.size();
  if (n < 3) return;
  Vector2 mid;
  for (const Vector2& p : outline) mid += p;
  mid = mid / static_cast<float>(n);
  for (int face = 0; face < 2; ++face) {
    const Vector3 tip{face == 0 ? -bulge : bulge, mid.x, mid.y};
    for (size_t i = 0; i < n; ++i) {
      const Vector2 p = outline[i], q = outline[(i + 1) % n];
      const Vector3 a{0, p.x, p.y}, b{0, q.x, q.y};
      Vector3 nrm = Vector3::cross(b - a, tip - a).normalized();
      // Each facet must face away from the plane x = 0, on its own tip's side, whichever way the
      // outline runs.
      if (nrm.x * tip.x < 0) nrm = -nrm;
      const int i0 = emit(tip, nrm, Vector2{0.5f, 0.5f}, nrm);
      const int i1 = emit(a, nrm, Vector2{0, 1}, nrm);
      const int i2 = emit(b, nrm, Vector2{1, 1}, nrm);
      tri(i0, i1, i2);
    }
  }
  endSolid(firstTriangle, true);
}

// Fills the strip between two (y, z) lines, paired point by point; extra points of the longer line
// are ignored. Walls follow both lines, but the two short ends stay open, so the triangles are
// never marked closed.
void MeshBuilder::bandYZ(const std::vector<Vector2>& sideA, const std::vector<Vector2>& sideB, float x0, float x1) {
  const size_t n = std::min(sideA.size(), sideB.size());
  if (n < 2) return;
  for (int face = 0; face < 2; ++face) {
    const float x = face == 0 ? x0 : x1;
    const Vector3 nrm{face == 0 ? -1.0f : 1.0f, 0, 0};
    const int first = vertexCount();
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      emit(Vector3{x, sideA[i].x, sideA[i].y}, nrm, Vector2{t, 0}, nrm);
      emit(Vector3{x, sideB[i].x, sideB[i].y}, nrm, Vector2{t, 1}, nrm);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      const int a = first + 2 * static_cast<int>(i), b = a + 1, c = a + 2, d = a + 3;
      tri(a, b, c);
      tri(c, b, d);
    }
  }
  for (const std::vector<Vector2>* side : {&sideA, &sideB})
    for (size_t i = 0; i + 1 < n; ++i) {
      const Vector2 p = (*side)[i], q = (*side)[i + 1];
      quad(Vector3{x0, p.x, p.y}, Vector3{x0, q.x, q.y}, Vector3{x1, q.x, q.y}, Vector3{x1, p.x, p.y});
    }
}

// Corners go round the edge, and their order sets the normal: (p10 - p00) cross (p01 - p00). The
// plain mapping puts p00 at v0, whereas setPlanarFront() puts it at v1, because its unit y is -1.
void MeshBuilder::quad(Vector3 p00, Vector3 p10, Vector3 p11, Vector3 p01) {
  const Vector3 nrm = Vector3::cross(p10 - p00, p01 - p00).normalized();
  const int a = emit(p00, nrm, Vector2{0, 0}, Vector3{-1, -1, 0});
  const int b = emit(p10, nrm, Vector2{1, 0}, Vector3{1, -1, 0});
  const int c = emit(p11, nrm, Vector2{1, 1}, Vector3{1, 1, 0});
  const int d = emit(p01, nrm, Vector2{0, 1}, Vector3{-1, 1, 0});
  tri(a, b, c);
  tri(a, c, d);
}

// alphaOf receives positions after the transform, not local ones. It covers every vertex from
// first to the end, and a negative first counts as 0.
void MeshBuilder::setAlpha(int first, const std::function<float(Vector3)>& alphaOf) {
  if (!colors_) return;
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < col_.size(); ++i) col_[i].a = alphaOf(pos_[i]);
}

std::shared_ptr<plat::Mesh> MeshBuilder::build() const {
  auto m = std::make_shared<plat::Mesh>();
  m->setVertices(pos_);
  m->setNormals(nrm_);
  m->setUVs(uvs_);
  if (colors_) m->setColors(col_);
  std::vector<int> order;
  order.reserve(idx_.size());
  int closed = 0;
  // Pass 1 copies closed triangles and pass 0 the open ones, each in their original order. Flags
  // 0, 1, 1, 0 give the order 1, 2, 0, 3 and a closed count of 2, so the mesh can treat the first
  // two as its closed part.
  for (int pass = 1; pass >= 0; --pass)
    for (size_t t = 0; t < closed_.size(); ++t)
      if (closed_[t] == pass) {
        order.insert(order.end(), idx_.begin() + static_cast<std::ptrdiff_t>(t * 3),
                     idx_.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
        closed += pass;
      }
  m->setTriangles(order);
  m->setClosedTriangles(closed);
  return m;
}

}  // namespace game_assets
