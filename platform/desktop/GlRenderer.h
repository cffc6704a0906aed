#pragma once
// The OpenGL renderer (3.3 core, shaders that GLES 3 also takes). It draws what the scene holds:
// every enabled camera in depth order with its clear flags, viewport rectangle and culling mask; per
// mesh renderer its material (colour, main texture with scale and offset, vertex colours, simple
// directional light); opaque geometry first, then transparent geometry back to front by object
// distance with alpha blending; particles as camera-facing quads. Faces are never culled (sprites are
// seen from both sides). Meshes are uploaded only when one of their arrays changed, one draw call per
// mesh. A camera whose whole picture a later camera certainly paints over (its colour clear, or a
// screen-aligned quad of wholly opaque texels) is not drawn at all: the menu's curtain hides the stage
// behind it. Needs a current GL context from init() to shutdown().
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Render.h"

namespace plat {

class ParticleSystem;

class GlRenderer final : public RenderBackend {
 public:
  struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;      // one per mesh drawn, one per particle system drawn
    int meshUploads = 0;    // arrays sent to the GPU this frame
    int64_t bytesUploaded = 0;
    int textureUploads = 0;
  };

  // The directional light of lit materials: the direction the light travels, and its strengths.
  struct Light {
    Vector3 direction{-0.35f, -0.8f, 0.5f};
    float ambient = 0.45f;
    float diffuse = 0.65f;
  };

  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the buffers; `gles` picks the GLES 3 shader header. False (logged)
  // when the driver refuses.
  bool init(bool gles);
  // Frees every GL object (the context must still be current).
  void shutdown();
  bool ready() const { return programs_[0].id != 0; }

  // The size of the framebuffer in pixels; the game's screen fills it until setScreenArea says otherwise.
  void setDrawableSize(int width, int height);
  // Where the game's screen is drawn inside the framebuffer: x, y from its top left, w x h pixels. The
  // rest (the bars beside a screen whose aspect differs from the window's) stays black.
  void setScreenArea(int x, int y, int w, int h);
  // A minimised window draws nothing.
  void setVisible(bool visible) { visible_ = visible; }

  void render() override;

  const FrameStats& lastFrame() const { return stats_; }
  Light& light() { return light_; }

  // The frame just drawn (call before the buffers are swapped), RGBA8 rows from the top.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

  // Meshes and textures that have a GPU copy.
  int cachedMeshes() const { return static_cast<int>(meshes_.size()); }
  int cachedTextures() const { return static_cast<int>(textures_.size()); }

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    unsigned vao = 0, positions = 0, normals = 0, colors = 0, uvs = 0, indices = 0;
    int64_t sizes[5] = {-1, -1, -1, -1, -1};  // bytes each buffer's store holds, in the order above
    uint64_t vertexVersion = ~0ull, colorVersion = ~0ull, uvVersion = ~0ull, triangleVersion = ~0ull;
    int vertexCount = -1;
    int indexCount = 0;
    int closedIndexCount = 0;  // the leading indices that make closed solids
    bool hasNormals = false, hasColors = false, hasUVs = false;
    bool indicesValid = false;
    bool warned = false;        // told about its indices
    bool warnedArrays = false;  // told about arrays that do not match the vertices
  };
  // Which texels of a texture are wholly opaque, as runs along each row (GL's rows: the first is v = 0).
  struct OpaqueTexels {
    int width = 0, height = 0;       // 0: not known, nothing counts as opaque
    std::vector<uint32_t> rowStart;  // height + 1 offsets into runs
    std::vector<uint16_t> runs;      // begin, end (one past) pairs, in order along the row
    void build(const uint8_t* rgba, int w, int h);
    // Texels x0..x1 of the row, wrapped round the width as GL_REPEAT does.
    bool opaque(int row, int x0, int x1) const;
    bool opaque(int x0, int y0, int x1, int y1) const;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> owner;
    unsigned id = 0;
    uint64_t pixelsVersion = 0;  // of the pixels last uploaded
    OpaqueTexels opaque;
  };
  struct DrawItem {
    MeshRenderer* renderer;     // a mesh, or
    ParticleSystem* particles;  // an emitter's live particles
    float distance;
    int order;
  };

  struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;  // framebuffer pixels, rows from the bottom
    bool contains(const Viewport& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
  };
  // The camera's rectangle inside the game's area; false when it is empty.
  bool viewportOf(const Camera& camera, Viewport& v) const;
  // The camera's opaque and transparent draws, the transparent ones far to near.
  void collect(const Camera& camera);
  // Whether the camera's own drawing certainly leaves every pixel of `target` (inside its viewport)
  // opaque whatever was there before: one of its quads, screen-aligned, covers the target with texels
  // that are all wholly opaque, at full vertex and material alpha.
  bool paintsOver(const Camera& camera, const Viewport& own, const Viewport& target);
  bool quadPaintsOver(const MeshRenderer& r, const Matrix4& viewProjection, const Viewport& own, const Viewport& target);
  void drawCamera(Camera& camera, const Viewport& view);
  void drawItem(const DrawItem& item, const Matrix4& viewProjection);
  void drawParticles(const ParticleSystem& ps, const Matrix4& viewProjection);
  void growParticleBuffers(int quads);
  GpuMesh* meshFor(const std::shared_ptr<Mesh>& mesh);
  void upload(GpuMesh& g, const Mesh& mesh);
  unsigned textureFor(const std::shared_ptr<Texture>& texture);
  void uploadTexture(unsigned id, Texture& texture, OpaqueTexels& opaque);
  void sweep();
  void releaseMesh(GpuMesh& g);
  // One program per combination: lit, vertex colours, textured.
  static constexpr int kLit = 1, kVertexColors = 2, kTextured = 4, kVariants = 8;
  struct Program {
    unsigned id = 0;
    int uMvp = -1, uNormal = -1, uColor = -1, uTexST = -1, uLightDir = -1, uLight = -1;
    int64_t lightFrame = -1;  // the frame whose light it was last given
  };
  unsigned link(const char* header, int variant);
  // Makes the variant's program current (and gives a lit one this frame's light).
  const Program& useProgram(int variant);
  // Picks the program for the material drawn lit or not, with vertex colours or not, and sets its
  // colour and texture.
  const Program& setMaterial(const Material& m, bool lit, bool vertexColors);
  // Debug builds, once a frame: logs the first GL error of each kind.
  void checkErrors();
  // The developer boxes of this frame (DebugGui), over everything.
  void drawGui();

  Program programs_[kVariants];
  int current_ = -1;  // the variant in use, -1 when unknown
  unsigned particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  int particleCapacity_ = 0;  // quads the particle buffers hold
  std::vector<float> particleScratch_;
  int width_ = 1, height_ = 1;
  int areaX_ = 0, areaY_ = 0, areaW_ = 1, areaH_ = 1;
  unsigned reportedErrors_[8] = {};
  bool visible_ = true;
  Light light_;
  FrameStats stats_;
  int64_t frame_ = 0;

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> emitters_;
  int emitterCount_ = 0;
  std::vector<DrawItem> opaque_, transparent_;
  Vector3 cameraRight_, cameraUp_;
  std::vector<uint8_t> scratch_;
  std::vector<char> guiQuads_;
  std::string guiText_;
  std::vector<std::string> warnedTextures_;
};

}  // namespace plat
