#pragma once
// Textures, materials, dynamic meshes and mesh renderers, held as data; a backend draws them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace plat {

namespace media {
template <class T>
class Registry;
}  // namespace media

class Texture {
 public:
  Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}
  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8 rows from the top; loaded on demand by a backend that draws (empty headless).
  std::vector<uint8_t>& pixels() { return pixels_; }
  // A program that rewrites the pixels of a texture already drawn (a video frame) says so here; a backend
  // uploads the texture again when the count has moved.
  void markPixelsChanged() { ++pixelsVersion_; }
  uint64_t pixelsVersion() const { return pixelsVersion_; }

  // Temporary textures for pictures made at run time (a video's frames): taken at a size, with black
  // pixels, and handed back when no longer wanted. A texture handed back keeps drawing for whoever still
  // holds it, but is no longer counted as taken.
  static std::shared_ptr<Texture> getTemporary(int width, int height);
  static void releaseTemporary(const std::shared_ptr<Texture>& texture);
  // Temporary textures taken and not handed back.
  static int temporaryCount();

 private:
  std::string path_;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t pixelsVersion_ = 0;
  bool temporary_ = false;
};

class Material {
 public:
  Material() = default;
  std::string name;
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  bool transparent = true;   // alpha-blended, drawn back to front
  bool lit = false;          // simple directional lighting for models
  bool vertexColors = true;  // multiply by the mesh's vertex colours
};

struct Bounds {
  Vector3 center;
  Vector3 extents;
};

// A mesh whose arrays can be rewritten every frame. Each array carries a version that grows when it is
// set, so a backend uploads only what changed.
class Mesh {
 public:
  void setVertices(const std::vector<Vector3>& v) { vertices_ = v; ++vertexVersion_; }
  void setColors(const std::vector<Color>& c) { colors_ = c; ++colorVersion_; }
  void setUVs(const std::vector<Vector2>& uv) { uvs_ = uv; ++uvVersion_; }
  void setNormals(const std::vector<Vector3>& n) { normals_ = n; ++vertexVersion_; }
  void setTriangles(const std::vector<int>& t) { triangles_ = t; ++triangleVersion_; }
  // In-place access for writers that keep their own arrays: call markChanged after writing.
  std::vector<Vector3>& verticesMutable() { return vertices_; }
  std::vector<Vector3>& normalsMutable() { return normals_; }  // markVerticesChanged covers it
  std::vector<Color>& colorsMutable() { return colors_; }
  std::vector<Vector2>& uvsMutable() { return uvs_; }
  std::vector<int>& trianglesMutable() { return triangles_; }
  void markVerticesChanged() { ++vertexVersion_; }
  void markColorsChanged() { ++colorVersion_; }
  void markUVsChanged() { ++uvVersion_; }
  void markTrianglesChanged() { ++triangleVersion_; }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uvs() const { return uvs_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<int>& triangles() const { return triangles_; }
  uint64_t vertexVersion() const { return vertexVersion_; }
  uint64_t colorVersion() const { return colorVersion_; }
  uint64_t uvVersion() const { return uvVersion_; }
  uint64_t triangleVersion() const { return triangleVersion_; }

  // The first `count` triangles make closed solids, each wound counter-clockwise seen from outside.
  // An opaque draw may leave out those facing away from the eye: each lies behind its own solid's
  // front. Writing the triangles again forgets it; setting it counts as a change of the triangles.
  void setClosedTriangles(int count) { closedTriangles_ = count; closedVersion_ = ++triangleVersion_; }
  int closedTriangles() const { return closedVersion_ == triangleVersion_ ? closedTriangles_ : 0; }

  void setBounds(Bounds b) { bounds_ = b; explicitBounds_ = true; }
  Bounds bounds() const;  // explicit bounds, else computed from the vertices
  void markDynamic() { dynamic_ = true; }
  bool dynamic() const { return dynamic_; }

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_;
  std::vector<int> triangles_;
  uint64_t vertexVersion_ = 0, colorVersion_ = 0, uvVersion_ = 0, triangleVersion_ = 0;
  int closedTriangles_ = 0;
  uint64_t closedVersion_ = ~0ull;
  Bounds bounds_{};
  bool explicitBounds_ = false;
  bool dynamic_ = false;
};

// Draws a mesh with a material on its object's layer.
class MeshRenderer : public Component {
 public:
  MeshRenderer();
  ~MeshRenderer() override;
  MeshRenderer(const MeshRenderer&) = delete;
  MeshRenderer& operator=(const MeshRenderer&) = delete;

  std::shared_ptr<Mesh> mesh;
  bool enabled = true;

  // The shared material, as loaded.
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void setSharedMaterial(std::shared_ptr<Material> m) { shared_ = std::move(m); own_.reset(); }
  // This renderer's own copy, made on first use, so changing it leaves other renderers alone.
  Material* material();
  // What draws: the own copy when there is one, else the shared material (may be null).
  const Material* activeMaterial() const { return own_ ? own_.get() : shared_.get(); }

  std::unique_ptr<Component> clone() const override;

  // Renderers on live objects that are active in the hierarchy, in creation order (oldest object first,
  // then the object's component order), enabled or not; returns how many were written. When more exist
  // than `capacity`, the oldest are kept. Allocates nothing.
  static int all(MeshRenderer** out, int capacity);

 private:
  friend class media::Registry<MeshRenderer>;
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
  uint32_t registrySlot_ = 0;
};

}  // namespace plat
