// The model builder's closed solids: which solids count as closed, that they come first in the mesh,
// and that each of their triangles is wound counter-clockwise seen from outside, mirrored or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MeshBuilder.h"

namespace {

using namespace game_assets;
using plat::Vector3;

struct Solid {
  const char* name;
  bool closed;
  void (*make)(MeshBuilder&);
};

const Solid kSolids[] = {
    {"sphere", true, [](MeshBuilder& m) { m.ellipsoid({0, 0, 0}, {1, 1.5f, 0.8f}, 12, 8); }},
    {"capped tube", true, [](MeshBuilder& m) { m.tube({0, 0, 0}, {0, 2, 0.5f}, 0.6f, 0.4f, 10, true, true); }},
    {"box", true, [](MeshBuilder& m) { m.box({0, 0, 0}, {1, 0.5f, 2}); }},
    {"torus", true, [](MeshBuilder& m) { m.torus({0, 0, 0}, 2, 0.5f, 12, 8); }},
    {"prism", true, [](MeshBuilder& m) { m.prismYZ({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, -0.3f, 0.3f); }},
    {"faceted star", true, [](MeshBuilder& m) { m.faceted({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, 0.4f); }},
    {"open tube", false, [](MeshBuilder& m) { m.tube({0, 0, 0}, {0, 2, 0}, 0.6f, 0.6f, 10, true, false); }},
    {"half shell", false, [](MeshBuilder& m) { m.ellipsoid({0, 0, 0}, {1, 1, 1}, 12, 8, 0, 90); }},
    {"ring", false, [](MeshBuilder& m) { m.ring({0, 0, 0}, 0.5f, 1, 12); }},
    {"quad", false, [](MeshBuilder& m) { m.quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}); }},
};

// Twice the signed volume the triangles [first, end) enclose, seen as wound: positive when they are
// counter-clockwise from outside.
double signedVolume(const plat::Mesh& mesh, int first, int end) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  double sum = 0;
  for (int i = first; i < end; ++i) {
    const Vector3 a = v[t[i * 3]], b = v[t[i * 3 + 1]], c = v[t[i * 3 + 2]];
    sum += Vector3::dot(a, Vector3::cross(b, c));
  }
  return sum;
}

TEST(MeshBuilderSolids, ClosedSolidsComeFirstWoundOutwardMirroredOrNot) {
  for (const bool mirrored : {false, true})
    for (const Solid& s : kSolids) {
      SCOPED_TRACE(std::string(s.name) + (mirrored ? ", mirrored" : ""));
      // The solid between two open quads, so its place in the mesh shows.
      MeshBuilder m(false);
      m.quad({5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0});
      m.setTransform(place({0.5f, 1, -2}, {20, 40, 10}, mirrored ? Vector3{-1, 1.2f, 1} : Vector3{1, 1, 1}));
      s.make(m);
      m.resetTransform();
      m.quad({7, 0, 0}, {8, 0, 0}, {8, 1, 0}, {7, 1, 0});
      const auto mesh = m.build();
      const int all = static_cast<int>(mesh->triangles().size() / 3);
      if (!s.closed) {
        EXPECT_EQ(mesh->closedTriangles(), 0);
        continue;
      }
      const int closed = mesh->closedTriangles();
      ASSERT_EQ(closed, all - 4);  // everything but the two quads
      // Every triangle of a closed solid counter-clockwise from outside: each one's own normal points
      // the way its vertices' normals do, and the whole encloses a positive volume.
      const auto& v = mesh->vertices();
      const auto& n = mesh->normals();
      const auto& t = mesh->triangles();
      const int vertices = static_cast<int>(v.size());
      int inward = 0, quadCorners = 0;
      for (int i = 0; i < closed; ++i) {
        const int a = t[i * 3], b = t[i * 3 + 1], c = t[i * 3 + 2];
        for (int k : {a, b, c}) quadCorners += k < 4 || k >= vertices - 4;
        const Vector3 face = Vector3::cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::dot(face, n[a] + n[b] + n[c]) < 0) ++inward;
      }
      EXPECT_EQ(quadCorners, 0) << "the leading triangles are the solid's";
      EXPECT_EQ(inward, 0);
      EXPECT_GT(signedVolume(*mesh, 0, closed), 0);
    }
}

TEST(MeshBuilderSolids, WritingTheTrianglesAgainForgetsTheClosedSolids) {
  MeshBuilder m(false);
  m.box({0, 0, 0}, {1, 1, 1});
  const auto mesh = m.build();
  ASSERT_EQ(mesh->closedTriangles(), 12);
  const uint64_t version = mesh->triangleVersion();
  mesh->setTriangles(mesh->triangles());
  EXPECT_EQ(mesh->closedTriangles(), 0);
  mesh->setClosedTriangles(12);
  EXPECT_EQ(mesh->closedTriangles(), 12);
  EXPECT_GT(mesh->triangleVersion(), version + 1) << "a renderer sees the new count as a change";
}

}  // namespace
