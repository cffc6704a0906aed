#pragma once
// Builds the models' meshes out of simple solids: ellipsoids, tapered tubes, boxes, rings, tori and
// extruded outlines. Each solid is placed by the current transform and takes the current colour and
// texture region; a solid's own surface parameters (around, along) run over that region, or a mapper
// gives every vertex its texture coordinate.
//
// Colours are given as they should look; the builder stores them halved, because the renderer doubles
// vertex colours (a vertex colour of 0.5 draws a texel as it is).
#include <functional>
#include <memory>
#include <vector>

#include "content/TextureLayout.h"
#include "platform/core/Math.h"
#include "platform/core/Render.h"

namespace game_assets {

// A texture region: a solid's surface parameters (0 to 1) run from (u0, v0) to (u1, v1).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The texture region of one cell of the tenor atlas, kept clear of its border.
UvRect bodyCell(layout::BodyCell c);

// What a mapper sees of a vertex.
struct SurfacePoint {
  plat::Vector3 local;  // position before the builder's transform
  plat::Vector2 param;  // the solid's own surface parameters, 0 to 1
  plat::Vector3 unit;   // the point on the solid's unit shape (the unit sphere for an ellipsoid)
};
using UvMapper = std::function<plat::Vector2(const SurfacePoint&)>;

class MeshBuilder {
 public:
  explicit MeshBuilder(bool withColors) : colors_(withColors) {}

  // --- state for the solids that follow ---
  void setColor(plat::Color drawn);
  void setUv(UvRect r) { uv_ = r; mapper_ = nullptr; }
  void setCell(layout::BodyCell c) { setUv(bodyCell(c)); }
  void setMapper(UvMapper m) { mapper_ = std::move(m); }
  // The face mapping: the front of a unit shape projected flat onto the region.
  void setPlanarFront(UvRect r);
  void setTransform(const plat::Matrix4& m) { xf_ = m; }
  void resetTransform() { xf_ = plat::Matrix4::identity(); }
  const plat::Matrix4& transform() const { return xf_; }

  // --- solids ---
  // Latitudes in degrees from -90 (bottom) to 90 (top); longitudes from 0 at +z (the front) round
  // through +x. A partial ellipsoid is an open shell.
  void ellipsoid(plat::Vector3 centre, plat::Vector3 radii, int slices, int stacks, float lat0 = -90, float lat1 = 90,
                 float lon0 = 0, float lon1 = 360);
  // A tube from a to b, radius ra at a and rb at b, closed by flat caps where asked.
  void tube(plat::Vector3 a, plat::Vector3 b, float ra, float rb, int slices, bool capA = true, bool capB = true);
  // A tube whose cross-section is an ellipse: rx along `side`, rz across both.
  void ovalTube(plat::Vector3 a, plat::Vector3 b, float rxa, float rza, float rxb, float rzb, int slices, bool capA,
                bool capB);
  void box(plat::Vector3 centre, plat::Vector3 half);
  // A flat ring (or disc when inner is 0) in the plane y = centre.y, facing up.
  void ring(plat::Vector3 centre, float inner, float outer, int slices, float y1Offset = 0);
  // A torus round the y axis.
  void torus(plat::Vector3 centre, float major, float minor, int segments, int sides);
  // An outline in the plane (a, b) = (y, z) extruded along x from x0 to x1, closed by flat faces; the
  // outline must be star-shaped about its first point's centroid (stars, shields, leaves).
  void prismYZ(const std::vector<plat::Vector2>& outline, float x0, float x1);
  // The same outline with both faces raised to a point `bulge` out from the middle (a faceted star).
  void faceted(const std::vector<plat::Vector2>& outline, float bulge);
  // A strip between two matched outlines in the (y, z) plane, extruded along x: for shapes that are
  // not star-shaped (a crescent: outer arc and inner arc, both cusp to cusp).
  void bandYZ(const std::vector<plat::Vector2>& sideA, const std::vector<plat::Vector2>& sideB, float x0, float x1);
  // One quad (two triangles); the normal is taken from the corners.
  void quad(plat::Vector3 p00, plat::Vector3 p10, plat::Vector3 p11, plat::Vector3 p01);

  int vertexCount() const { return static_cast<int>(pos_.size()); }
  bool empty() const { return pos_.empty(); }
  // Vertex alpha for the vertices from `first` on, by their position (for soft edges).
  void setAlpha(int first, const std::function<float(plat::Vector3)>& alphaOf);

  // The mesh: the triangles of closed solids first (the renderer may leave out their back faces), then
  // the open ones (tubes without caps, partial shells, rings, bands, single quads), each in the order made.
  std::shared_ptr<plat::Mesh> build() const;

  const std::vector<plat::Vector3>& positions() const { return pos_; }
  const std::vector<plat::Vector3>& normals() const { return nrm_; }

 private:
  int emit(plat::Vector3 local, plat::Vector3 normal, plat::Vector2 param, plat::Vector3 unit);
  void tri(int a, int b, int c);
  // The triangles from `first` on make one solid. A closed one has each triangle wound
  // counter-clockwise seen from outside (the side its vertex normals point to); when its volume then
  // does not come out positive (normals pointing in), it is kept as open.
  void endSolid(int firstTriangle, bool closed);
  int triangleCount() const { return static_cast<int>(idx_.size() / 3); }
  // Two triangles per cell of a grid of (rows + 1) x (cols + 1) vertices emitted row by row from `first`.
  void gridTris(int first, int rows, int cols);
  plat::Vector3 dir(plat::Vector3 v) const;  // a direction through the transform, normalised

  bool colors_;
  plat::Color color_{0.5f, 0.5f, 0.5f, 1};
  UvRect uv_{};
  UvMapper mapper_;
  plat::Matrix4 xf_ = plat::Matrix4::identity();
  std::vector<plat::Vector3> pos_, nrm_;
  std::vector<plat::Vector2> uvs_;
  std::vector<plat::Color> col_;
  std::vector<int> idx_;
  std::vector<uint8_t> closed_;  // one per triangle
};

// --- transforms for placing solids ---
plat::Matrix4 place(plat::Vector3 t, plat::Vector3 eulerDegrees = {}, plat::Vector3 scale = {1, 1, 1});

}  // namespace game_assets
