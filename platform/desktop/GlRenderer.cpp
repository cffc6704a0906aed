#include "platform/desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/DebugGui.h"
#include "platform/core/Log.h"
#include "platform/core/Particles.h"
#include "platform/core/Resources.h"
#include "platform/core/Png.h"
#include "platform/desktop/SceneQuery.h"

// The developer boxes' text: stb's small vector font (quads, no texture).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace plat {

namespace {

std::string hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

// The shaders of everything: sprites, text, models and particles. The colour rule is the sprite
// engines' (engine2d/SpriteTint.h): the vertex colour's red, green and blue count double and its alpha
// once, so the default sprite tint (0.5, 0.5, 0.5, 1) shows a texel exactly as drawn:
//   drawn = (vertex.rgb * 2, vertex.a) * texel * material colour
// Without vertex colours (or with the material's vertexColors off) the vertex factor is 1; without a
// texture the texel is white. One program per combination of lit, vertex colours and texture, each
// compiled from the same text with what it does not need left out: a software rasteriser shades every
// pixel of the screen, and a pixel that skips an unused varying, a texture fetch of white or a branch
// costs less. Each program gives the same colours the full rule gives.
// The bodies are GLSL ES 3.00 and GLSL 3.30 alike; only the header differs.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
uniform vec4 uTexST;
#if VERTEX_COLORS
out vec4 vColor;
#endif
#if TEXTURED
out vec2 vUV;
#endif
#if LIT
out vec3 vNormal;
#endif
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
#if VERTEX_COLORS
  vColor = aColor;
#endif
#if TEXTURED
  vUV = aUV * uTexST.xy + uTexST.zw;
#endif
#if LIT
  vNormal = uNormal * aNormal;
#endif
}
)";

constexpr const char* kFragmentBody = R"(
#if VERTEX_COLORS
in vec4 vColor;
#endif
#if TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#if LIT
in vec3 vNormal;
uniform vec3 uLightDir;
uniform vec2 uLight;
#endif
uniform vec4 uColor;
out vec4 fragColor;
void main() {
#if VERTEX_COLORS && TEXTURED
  vec4 c = clamp(vec4(vColor.rgb * 2.0, vColor.a) * texture(uTex, vUV), 0.0, 1.0) * uColor;
#elif VERTEX_COLORS
  vec4 c = clamp(vec4(vColor.rgb * 2.0, vColor.a), 0.0, 1.0) * uColor;
#elif TEXTURED
  vec4 c = texture(uTex, vUV) * uColor;
#else
  vec4 c = uColor;
#endif
#if LIT
  vec3 n = normalize(vNormal);
  float d = max(dot(n, -uLightDir), 0.0);
  c.rgb *= uLight.x + uLight.y * d;
#endif
  fragColor = c;
}
)";

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kGlesHeader = "#version 300 es\nprecision highp float;\n";

// A vertex without a colour array gets this colour: white under the doubling rule.
constexpr float kNeutralVertexColor[4] = {0.5f, 0.5f, 0.5f, 1.0f};

// A particle vertex: position, colour, uv.
constexpr int kParticleFloats = 9;
constexpr int kEmitterCapacity = 512;

// Which winding faces the eye for triangles wound counter-clockwise seen from outside their solid. The
// sign of the whole transform's determinant tells whether it keeps or turns their handedness (a mirrored
// model, the camera's flip of z); GL's window space is left-handed.
GLenum frontFaceFor(const Matrix4& mvp) { return mvp.determinant() < 0 ? GL_CCW : GL_CW; }

unsigned compile(GLenum type, const char* header, const char* body) {
  const GLuint s = glCreateShader(type);
  const char* parts[2] = {header, body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::errorF("Renderer: shader does not compile: {0}", {log});
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Upper 3x3 of the inverse transpose, column-major, so normals stay normal under non-uniform scale.
void normalMatrix(const Matrix4& model, float out[9]) {
  const Matrix4 inv = model.inverse();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

// Sends an array to its buffer. A buffer that keeps its size is written in place: a fresh store every
// frame (a skinned body's vertices) would cost an allocation and its page faults in the driver.
template <class T>
void bufferData(GLenum target, unsigned buffer, const std::vector<T>& data, int64_t& bytes, int64_t& capacity) {
  glBindBuffer(target, buffer);
  const auto size = static_cast<GLsizeiptr>(data.size() * sizeof(T));
  if (size > 0 && size == capacity) {
    glBufferSubData(target, 0, size, data.data());
  } else {
    glBufferData(target, size, data.empty() ? nullptr : data.data(), GL_DYNAMIC_DRAW);
    capacity = size;
  }
  bytes += size;
}

}  // namespace

GlRenderer::GlRenderer() {
  renderers_.reserve(1024);
  opaque_.reserve(1024);
  transparent_.reserve(1024);
  emitters_.resize(kEmitterCapacity);
  meshes_.reserve(512);
  textures_.reserve(128);
}

GlRenderer::~GlRenderer() = default;

unsigned GlRenderer::link(const char* header, int variant) {
  char defines[160];
  std::snprintf(defines, sizeof defines, "%s#define LIT %d\n#define VERTEX_COLORS %d\n#define TEXTURED %d\n", header,
                (variant & kLit) ? 1 : 0, (variant & kVertexColors) ? 1 : 0, (variant & kTextured) ? 1 : 0);
  const unsigned vs = compile(GL_VERTEX_SHADER, defines, kVertexBody);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, defines, kFragmentBody);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const unsigned id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::errorF("Renderer: shaders do not link: {0}", {log});
    glDeleteProgram(id);
    return 0;
  }
  return id;
}

bool GlRenderer::init(bool gles) {
  const char* header = gles ? kGlesHeader : kDesktopHeader;
  for (int v = 0; v < kVariants; ++v) {
    Program& p = programs_[v];
    p = Program{};
    p.id = link(header, v);
    if (!p.id) {
      for (Program& q : programs_)
        if (q.id) glDeleteProgram(q.id);
      for (Program& q : programs_) q = Program{};
      return false;
    }
    p.uMvp = glGetUniformLocation(p.id, "uMvp");
    p.uNormal = glGetUniformLocation(p.id, "uNormal");
    p.uColor = glGetUniformLocation(p.id, "uColor");
    p.uTexST = glGetUniformLocation(p.id, "uTexST");
    p.uLightDir = glGetUniformLocation(p.id, "uLightDir");
    p.uLight = glGetUniformLocation(p.id, "uLight");
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
  }
  glUseProgram(0);
  current_ = -1;

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleIbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  constexpr GLsizei stride = kParticleFloats * sizeof(float);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glDisableVertexAttribArray(3);
  glBindVertexArray(0);
  growParticleBuffers(1024);
  return true;
}

void GlRenderer::releaseMesh(GpuMesh& g) {
  const unsigned buffers[5] = {g.positions, g.normals, g.colors, g.uvs, g.indices};
  glDeleteBuffers(5, buffers);
  glDeleteVertexArrays(1, &g.vao);
  g = GpuMesh{};
}

void GlRenderer::shutdown() {
  for (auto& [key, g] : meshes_) releaseMesh(g);
  meshes_.clear();
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleIbo_) glDeleteBuffers(1, &particleIbo_);
  for (Program& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
    p = Program{};
  }
  current_ = -1;
  particleVao_ = particleVbo_ = particleIbo_ = 0;
  particleCapacity_ = 0;
}

void GlRenderer::setDrawableSize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  areaX_ = 0;
  areaY_ = 0;
  areaW_ = width_;
  areaH_ = height_;
}

void GlRenderer::setScreenArea(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  areaX_ = x;
  areaY_ = y;
  areaW_ = w;
  areaH_ = h;
}

void GlRenderer::checkErrors() {
  // A bounded look: a context that is gone could report errors for ever.
  for (int i = 0; i < 8; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return;
    bool seen = false;
    for (unsigned k : reportedErrors_) seen = seen || k == e;
    if (seen) continue;
    for (unsigned& k : reportedErrors_)
      if (k == 0) {
        k = e;
        break;
      }
    Log::warningF("GL: error 0x{0} in frame {1} (reported once)", {hex(e), static_cast<long long>(frame_)});
  }
}

void GlRenderer::render() {
  stats_ = FrameStats{};
  if (!ready() || !visible_) return;
  ++frame_;

  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Another user of the context may have changed the program since the last frame.
  current_ = -1;
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  scene::collectRenderers(renderers_);
  emitterCount_ = ParticleSystem::all(emitters_.data(), kEmitterCapacity);

  constexpr int kMaxCameras = 64;
  Camera* all[kMaxCameras];
  Camera* cameras[kMaxCameras];
  Viewport views[kMaxCameras];
  bool hidden[kMaxCameras] = {};
  int n = 0;
  const int found = Camera::allCameras(all, kMaxCameras);
  for (int i = 0; i < found; ++i) {
    Camera* c = all[i];
    if (!c || !c->enabled || !c->object().activeInHierarchy() || !viewportOf(*c, views[n])) continue;
    cameras[n++] = c;
  }
  // A camera is left out when a later one paints over its whole rectangle: by clearing the colour there,
  // or, having cleared the depth (so what it draws does not depend on the earlier depth), by a quad of
  // opaque texels. Nothing the earlier camera drew could show.
  for (int j = n - 1; j > 0; --j) {
    const ClearFlags f = cameras[j]->clearFlags;
    if (f == ClearFlags::Nothing) continue;
    const bool clearsColour = f == ClearFlags::SolidColor || f == ClearFlags::Skybox;
    for (int i = 0; i < j; ++i) {
      if (hidden[i] || !views[j].contains(views[i])) continue;
      hidden[i] = clearsColour || paintsOver(*cameras[j], views[j], views[i]);
    }
  }
  for (int i = 0; i < n; ++i)
    if (!hidden[i]) drawCamera(*cameras[i], views[i]);

  drawGui();

  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  if (frame_ % 300 == 0) sweep();
#ifndef NDEBUG
  checkErrors();
#endif
}

bool GlRenderer::viewportOf(const Camera& camera, Viewport& v) const {
  // The camera's normalised rectangle, clipped to the screen, inside the game's area of the drawable
  // (GL counts rows from the bottom).
  const int ax = areaX_, ay = height_ - areaY_ - areaH_;
  const float x0 = std::clamp(camera.rect.x, 0.0f, 1.0f), y0 = std::clamp(camera.rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(camera.rect.x + camera.rect.width, 0.0f, 1.0f);
  const float y1 = std::clamp(camera.rect.y + camera.rect.height, 0.0f, 1.0f);
  v.x = ax + static_cast<int>(x0 * static_cast<float>(areaW_) + 0.5f);
  v.y = ay + static_cast<int>(y0 * static_cast<float>(areaH_) + 0.5f);
  v.w = ax + static_cast<int>(x1 * static_cast<float>(areaW_) + 0.5f) - v.x;
  v.h = ay + static_cast<int>(y1 * static_cast<float>(areaH_) + 0.5f) - v.y;
  return v.w > 0 && v.h > 0;
}

void GlRenderer::drawCamera(Camera& camera, const Viewport& view) {
  ++stats_.cameras;
  glViewport(view.x, view.y, view.w, view.h);
  glScissor(view.x, view.y, view.w, view.h);
  glEnable(GL_SCISSOR_TEST);

  GLbitfield clear = 0;
  switch (camera.clearFlags) {
    case ClearFlags::Skybox:  // no sky here: the background colour stands in for it
    case ClearFlags::SolidColor:
      clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case ClearFlags::Depth:
      clear = GL_DEPTH_BUFFER_BIT;
      break;
    case ClearFlags::Nothing:
      break;
  }
  if (clear) {
    const Color& b = camera.backgroundColor;
    glClearColor(b.r, b.g, b.b, b.a);
    glDepthMask(GL_TRUE);
    glClear(clear);
  }

  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Transform ct = camera.transform();
  cameraRight_ = ct.right();
  cameraUp_ = ct.up();
  collect(camera);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const DrawItem& item : opaque_) drawItem(item, viewProjection);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Transparent geometry writes no depth, so it is only ever tested against opaque geometry. A camera
  // that cleared the depth and drew nothing opaque (the UI) would pass every test: the test is left
  // out, and the rasteriser does not read the depth buffer for those pixels.
  const bool depthTest = !opaque_.empty() || !(clear & GL_DEPTH_BUFFER_BIT);
  if (!depthTest) glDisable(GL_DEPTH_TEST);
  for (const DrawItem& item : transparent_) drawItem(item, viewProjection);
  if (!depthTest) glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::collect(const Camera& camera) {
  const Transform ct = camera.transform();
  const Vector3 eye = ct.position();
  const Vector3 forward = ct.forward();
  const bool ortho = camera.orthographic;
  auto distanceTo = [&](Vector3 p) {
    // Along the view direction for an orthographic view, from the eye for a perspective one.
    return ortho ? Vector3::dot(p - eye, forward) : Vector3::distance(p, eye);
  };

  opaque_.clear();
  transparent_.clear();
  int order = 0;
  for (MeshRenderer* r : renderers_) {
    if (!r->enabled || !r->mesh) continue;
    const SceneObject o = r->object();
    if (!o.activeInHierarchy() || !(camera.cullingMask & Layers::mask(o.layer()))) continue;
    const Material* m = r->activeMaterial();
    if (!m) continue;
    const DrawItem item{r, nullptr, distanceTo(r->transform().position()), order++};
    (m->transparent ? transparent_ : opaque_).push_back(item);
  }
  for (int i = 0; i < emitterCount_; ++i) {
    ParticleSystem* ps = emitters_[i];
    if (!ps || ps->particleCount() == 0 || !ps->material) continue;
    const SceneObject o = ps->object();
    if (!o.activeInHierarchy() || !(camera.cullingMask & Layers::mask(o.layer()))) continue;
    const DrawItem item{nullptr, ps, distanceTo(ps->transform().position()), order++};
    (ps->material->transparent ? transparent_ : opaque_).push_back(item);
  }
  // Far to near; equal distances keep the scene's order, so engines at one depth draw as created.
  std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
}

bool GlRenderer::paintsOver(const Camera& camera, const Viewport& own, const Viewport& target) {
  collect(camera);
  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  for (const std::vector<DrawItem>* list : {&opaque_, &transparent_})
    for (const DrawItem& item : *list)
      if (item.renderer && quadPaintsOver(*item.renderer, viewProjection, own, target)) return true;
  return false;
}

// A quad is two triangles that share a diagonal of a screen-aligned rectangle, its texture laid on
// without turning. Its pixels are those whose centres lie inside (the rasteriser snaps corners to a
// 256th of a pixel: a margin of twice that is kept). Each pixel's colour is the bilinear mix of the
// two by two texels round its sample point, so those texels, over every pixel of the target, must
// all be opaque for the drawn alpha to be exactly one.
bool GlRenderer::quadPaintsOver(const MeshRenderer& r, const Matrix4& viewProjection, const Viewport& own,
                                const Viewport& target) {
  const Material& m = *r.activeMaterial();
  if (m.color.a < 1.0f) return false;
  const Mesh& mesh = *r.mesh;
  const std::vector<Vector3>& vs = mesh.vertices();
  const std::vector<int>& tris = mesh.triangles();
  const auto nv = static_cast<int>(vs.size());
  const bool colours = m.vertexColors && mesh.colors().size() == vs.size();
  const bool uvs = mesh.uvs().size() == vs.size();
  const OpaqueTexels* texels = nullptr;
  if (m.mainTexture) {
    textureFor(m.mainTexture);
    auto it = textures_.find(m.mainTexture.get());
    if (it == textures_.end() || it->second.opaque.width == 0) return false;
    texels = &it->second.opaque;
  }
  const Matrix4 mvp = viewProjection * r.transform().localToWorld();
  constexpr float kSnap = 2.0f / 256;
  // The target's first and last pixel centres.
  const float tx0 = static_cast<float>(target.x) + 0.5f, tx1 = static_cast<float>(target.x + target.w) - 0.5f;
  const float ty0 = static_cast<float>(target.y) + 0.5f, ty1 = static_cast<float>(target.y + target.h) - 0.5f;
  const auto toScreen = [&](Vector3 p, float& x, float& y) {
    const Vector4 clip = mvp * Vector4{p.x, p.y, p.z, 1};
    x = static_cast<float>(own.x) + (clip.x * 0.5f + 0.5f) * static_cast<float>(own.w);
    y = static_cast<float>(own.y) + (clip.y * 0.5f + 0.5f) * static_cast<float>(own.h);
    return clip.w == 1.0f && clip.z >= -1.0f && clip.z <= 1.0f;
  };
  // Every corner of a covering quad lies beyond the target on both axes: most sprites fail at the first.
  const auto beyond = [&](float x, float y) {
    return (x <= tx0 - kSnap / 2 || x >= tx1 + kSnap / 2) && (y <= ty0 - kSnap / 2 || y >= ty1 + kSnap / 2);
  };
  for (size_t t = 0; t + 6 <= tris.size(); t += 6) {
    const int* k = &tris[t];
    if (k[0] < 0 || k[0] >= nv) return false;
    float fx, fy;
    if (!toScreen(vs[static_cast<size_t>(k[0])], fx, fy) || !beyond(fx, fy)) continue;
    int corner[4], unique = 0;
    for (int i = 0; i < 6; ++i) {
      if (k[i] < 0 || k[i] >= nv) return false;
      bool seen = false;
      for (int u = 0; u < unique; ++u) seen = seen || corner[u] == k[i];
      if (!seen) {
        if (unique == 4) { unique = 5; break; }
        corner[unique++] = k[i];
      }
    }
    if (unique != 4) continue;
    // Screen positions; an orthographic view keeps w at one, so the mapping is affine.
    float sx[4], sy[4];
    bool inside = true;
    for (int c = 0; c < 4 && inside; ++c)
      inside = toScreen(vs[static_cast<size_t>(corner[c])], sx[c], sy[c]) && beyond(sx[c], sy[c]);
    if (!inside) continue;
    const float x0 = std::min({sx[0], sx[1], sx[2], sx[3]}), x1 = std::max({sx[0], sx[1], sx[2], sx[3]});
    const float y0 = std::min({sy[0], sy[1], sy[2], sy[3]}), y1 = std::max({sy[0], sy[1], sy[2], sy[3]});
    if (tx0 < x0 + kSnap || tx1 > x1 - kSnap || ty0 < y0 + kSnap || ty1 > y1 - kSnap) continue;
    // Each corner of the rectangle once: at[right][top] is the vertex there.
    int at[2][2] = {{-1, -1}, {-1, -1}};
    bool square = true;
    constexpr float kNear = 1.0f / 1024;  // pixels: corners this close count as one line
    for (int c = 0; c < 4 && square; ++c) {
      const bool right = sx[c] > x1 - kNear, top = sy[c] > y1 - kNear;
      if ((!right && sx[c] > x0 + kNear) || (!top && sy[c] > y0 + kNear) || at[right][top] >= 0) square = false;
      else at[right][top] = c;
    }
    if (!square) continue;
    // The shared edge must be a diagonal: the two triangles then fill the rectangle.
    int shared = 0;
    for (int c = 0; c < 4; ++c) {
      int uses = 0;
      for (int i = 0; i < 6; ++i) uses += k[i] == corner[c];
      if (uses == 2) shared |= 1 << c;
    }
    const int diagA = (1 << at[0][0]) | (1 << at[1][1]), diagB = (1 << at[0][1]) | (1 << at[1][0]);
    if (shared != diagA && shared != diagB) continue;
    bool full = true;
    for (int c = 0; c < 4 && full && colours; ++c) full = mesh.colors()[static_cast<size_t>(corner[c])].a >= 1.0f;
    if (!full) continue;
    if (!texels) return true;
    Vector2 uv[2][2];
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b) {
        const Vector2 raw = uvs ? mesh.uvs()[static_cast<size_t>(corner[at[a][b]])] : Vector2{0, 0};
        uv[a][b] = {raw.x * m.textureScale.x + m.textureOffset.x, raw.y * m.textureScale.y + m.textureOffset.y};
      }
    // u follows x alone, v follows y alone.
    const auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
    if (!same(uv[0][0].x, uv[0][1].x) || !same(uv[1][0].x, uv[1][1].x) || !same(uv[0][0].y, uv[1][0].y) ||
        !same(uv[0][1].y, uv[1][1].y))
      continue;
    const auto texelRange = [](float a0, float a1, float s0, float s1, float c0, float c1, int size, int& lo, int& hi) {
      // Sample points at the first and last centres, in texels; the bilinear pair of each.
      const auto at = [&](float c) { return (a0 + (a1 - a0) * (c - s0) / (s1 - s0)) * static_cast<float>(size) - 0.5f; };
      const float p = at(c0), q = at(c1);
      // A thousandth of a texel either way stands for the rounding of the corners and the mapping.
      lo = static_cast<int>(std::floor(std::min(p, q) - 1e-3f));
      hi = static_cast<int>(std::floor(std::max(p, q) + 1e-3f)) + 1;
    };
    int u0, u1, v0, v1;
    texelRange(uv[0][0].x, uv[1][0].x, x0, x1, tx0, tx1, texels->width, u0, u1);
    texelRange(uv[0][0].y, uv[0][1].y, y0, y1, ty0, ty1, texels->height, v0, v1);
    if (texels->opaque(u0, v0, u1, v1)) return true;
  }
  return false;
}

const GlRenderer::Program& GlRenderer::useProgram(int variant) {
  Program& p = programs_[variant];
  if (current_ != variant) {
    glUseProgram(p.id);
    current_ = variant;
  }
  if ((variant & kLit) && p.lightFrame != frame_) {
    const Vector3 l = light_.direction.normalized();
    glUniform3f(p.uLightDir, l.x, l.y, l.z);
    glUniform2f(p.uLight, light_.ambient, light_.diffuse);
    p.lightFrame = frame_;
  }
  return p;
}

const GlRenderer::Program& GlRenderer::setMaterial(const Material& m, bool lit, bool vertexColors) {
  const int variant = (lit ? kLit : 0) | (vertexColors ? kVertexColors : 0) | (m.mainTexture ? kTextured : 0);
  const Program& p = useProgram(variant);
  glUniform4f(p.uColor, m.color.r, m.color.g, m.color.b, m.color.a);
  if (m.mainTexture) {
    glUniform4f(p.uTexST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glBindTexture(GL_TEXTURE_2D, textureFor(m.mainTexture));
  }
  return p;
}

void GlRenderer::drawItem(const DrawItem& item, const Matrix4& viewProjection) {
  if (item.particles) {
    drawParticles(*item.particles, viewProjection);
    return;
  }
  MeshRenderer& r = *item.renderer;
  GpuMesh* g = meshFor(r.mesh);
  if (!g || g->indexCount == 0 || !g->indicesValid) return;
  const Material& m = *r.activeMaterial();

  const Program& p = setMaterial(m, m.lit, m.vertexColors);
  const Matrix4 model = r.transform().localToWorld();
  const Matrix4 mvp = viewProjection * model;
  glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, mvp.m);
  if (m.lit) {
    float nm[9];
    normalMatrix(model, nm);
    glUniformMatrix3fv(p.uNormal, 1, GL_FALSE, nm);
  }

  glBindVertexArray(g->vao);
  if (!g->hasColors) glVertexAttrib4fv(1, kNeutralVertexColor);
  if (!g->hasUVs) glVertexAttrib2f(2, 0, 0);
  if (!g->hasNormals) glVertexAttrib3f(3, 0, 0, -1);
  // The closed solids of an opaque mesh without their back faces: each lies behind its solid's front,
  // so the picture is the same, and the rasteriser sets up half their triangles.
  const int closed = m.transparent ? 0 : g->closedIndexCount;
  if (closed > 0) {
    glEnable(GL_CULL_FACE);
    glFrontFace(frontFaceFor(mvp));
    glDrawElements(GL_TRIANGLES, closed, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_CULL_FACE);
  }
  if (g->indexCount > closed)
    glDrawElements(GL_TRIANGLES, g->indexCount - closed, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(closed) * sizeof(uint32_t)));
  ++stats_.drawCalls;
}

void GlRenderer::growParticleBuffers(int quads) {
  if (quads <= particleCapacity_) return;
  particleCapacity_ = std::max(quads, particleCapacity_ * 2);
  particleScratch_.resize(static_cast<size_t>(particleCapacity_) * 4 * kParticleFloats);
  std::vector<uint32_t> indices(static_cast<size_t>(particleCapacity_) * 6);
  for (int q = 0; q < particleCapacity_; ++q) {
    const uint32_t b = static_cast<uint32_t>(q) * 4;
    uint32_t* i = &indices[static_cast<size_t>(q) * 6];
    i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
  }
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
}

// Every live particle as a quad facing the camera, in one draw. The particle's colour is drawn as it is:
// its red, green and blue are halved here because the shader doubles vertex colours (the sprite rule).
void GlRenderer::drawParticles(const ParticleSystem& ps, const Matrix4& viewProjection) {
  const int n = ps.particleCount();
  if (n <= 0) return;
  growParticleBuffers(n);
  float* out = particleScratch_.data();
  for (int i = 0; i < n; ++i) {
    const Particle& p = ps.particle(i);
    const Vector3 at = ps.particleWorldPosition(i);
    const float half = p.size * 0.5f, a = p.rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const Vector3 r = (cameraRight_ * c + cameraUp_ * s) * half;
    const Vector3 u = (cameraUp_ * c - cameraRight_ * s) * half;
    const Vector3 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
    const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
      *out++ = corners[k].x;
      *out++ = corners[k].y;
      *out++ = corners[k].z;
      *out++ = p.color.r * 0.5f;
      *out++ = p.color.g * 0.5f;
      *out++ = p.color.b * 0.5f;
      *out++ = p.color.a;
      *out++ = uvs[k][0];
      *out++ = uvs[k][1];
    }
  }
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const auto bytes = static_cast<GLsizeiptr>(static_cast<size_t>(n) * 4 * kParticleFloats * sizeof(float));
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleScratch_.data());
  stats_.bytesUploaded += bytes;
  const Program& prog = setMaterial(*ps.material, false, true);  // never lit, always coloured
  glUniformMatrix4fv(prog.uMvp, 1, GL_FALSE, viewProjection.m);
  glVertexAttrib3f(3, 0, 0, -1);
  glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
}

// This frame's developer boxes over the picture: stacked from the game screen's top-left corner, each
// a dark translucent panel as large as its text, the text in white.
void GlRenderer::drawGui() {
  const int boxes = DebugGui::boxCount();
  if (boxes == 0) return;
  constexpr size_t kBytesPerChar = 270;  // stb_easy_font's worst case
  if (guiQuads_.size() < DebugGui::kMaxText * kBytesPerChar) guiQuads_.resize(DebugGui::kMaxText * kBytesPerChar);
  const float scale = static_cast<float>(std::max(1, areaH_ / 360));
  const float pad = 4 * scale, margin = 8 * scale;
  float top = margin;
  int quads = 0;
  // First pass: how many quads, so the buffers have room.
  for (int b = 0; b < boxes; ++b) {
    guiText_.assign(DebugGui::boxText(b));
    quads += 1 + stb_easy_font_print(0, 0, guiText_.data(), nullptr, guiQuads_.data(), static_cast<int>(guiQuads_.size()));
  }
  growParticleBuffers(quads);
  float* out = particleScratch_.data();
  auto vertex = [&out](float x, float y, const float* rgba) {
    *out++ = x;
    *out++ = y;
    *out++ = 0;
    // The shader doubles vertex colours (the sprite rule): halved here to be drawn as given.
    *out++ = rgba[0] * 0.5f;
    *out++ = rgba[1] * 0.5f;
    *out++ = rgba[2] * 0.5f;
    *out++ = rgba[3];
    *out++ = 0;
    *out++ = 0;
  };
  const float panel[4] = {0.05f, 0.05f, 0.08f, 0.72f}, ink[4] = {1, 1, 1, 1};
  int written = 0;
  for (int b = 0; b < boxes; ++b) {
    guiText_.assign(DebugGui::boxText(b));
    const float w = static_cast<float>(stb_easy_font_width(guiText_.data())) * scale + 2 * pad;
    const float h = static_cast<float>(stb_easy_font_height(guiText_.data())) * scale + 2 * pad;
    const float left = margin;
    vertex(left, top, panel);
    vertex(left, top + h, panel);
    vertex(left + w, top + h, panel);
    vertex(left + w, top, panel);
    ++written;
    const int n = stb_easy_font_print(0, 0, guiText_.data(), nullptr, guiQuads_.data(), static_cast<int>(guiQuads_.size()));
    const float* q = reinterpret_cast<const float*>(guiQuads_.data());  // x, y, z, colour: 16 bytes a vertex
    for (int i = 0; i < n * 4; ++i) vertex(left + pad + q[i * 4] * scale, top + pad + q[i * 4 + 1] * scale, ink);
    written += n;
    top += h + margin / 2;
  }

  glViewport(areaX_, height_ - areaY_ - areaH_, areaW_, areaH_);
  glScissor(areaX_, height_ - areaY_ - areaH_, areaW_, areaH_);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const auto bytes = static_cast<GLsizeiptr>(static_cast<size_t>(written) * 4 * kParticleFloats * sizeof(float));
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleScratch_.data());
  stats_.bytesUploaded += bytes;
  // Pixels of the game's screen, y down, as the text lays itself out.
  const Matrix4 pixels = Matrix4::ortho(0, static_cast<float>(areaW_), static_cast<float>(areaH_), 0, -1, 1);
  const Program& p = useProgram(kVertexColors);  // white, coloured, never lit
  glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, pixels.m);
  glUniform4f(p.uColor, 1, 1, 1, 1);
  glVertexAttrib3f(3, 0, 0, -1);
  glDrawElements(GL_TRIANGLES, written * 6, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

GlRenderer::GpuMesh* GlRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it == meshes_.end()) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.positions);
    glGenBuffers(1, &g.normals);
    glGenBuffers(1, &g.colors);
    glGenBuffers(1, &g.uvs);
    glGenBuffers(1, &g.indices);
    g.owner = mesh;
    it = meshes_.emplace(mesh.get(), g).first;
  } else if (it->second.owner.expired()) {
    // A new mesh where a freed one lived: start its uploads afresh.
    GpuMesh& g = it->second;
    g.owner = mesh;
    g.vertexVersion = g.colorVersion = g.uvVersion = g.triangleVersion = ~0ull;
    g.vertexCount = -1;
    g.warned = g.warnedArrays = false;
  }
  upload(it->second, *mesh);
  return &it->second;
}

void GlRenderer::upload(GpuMesh& g, const Mesh& mesh) {
  const int vertexCount = static_cast<int>(mesh.vertices().size());
  const bool countChanged = vertexCount != g.vertexCount;
  glBindVertexArray(g.vao);

  if (mesh.vertexVersion() != g.vertexVersion || countChanged) {
    bufferData(GL_ARRAY_BUFFER, g.positions, mesh.vertices(), stats_.bytesUploaded, g.sizes[0]);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glEnableVertexAttribArray(0);
    g.hasNormals = !mesh.normals().empty() && static_cast<int>(mesh.normals().size()) == vertexCount;
    if (g.hasNormals) {
      bufferData(GL_ARRAY_BUFFER, g.normals, mesh.normals(), stats_.bytesUploaded, g.sizes[1]);
      glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
      glEnableVertexAttribArray(3);
    } else {
      glDisableVertexAttribArray(3);
    }
    g.vertexVersion = mesh.vertexVersion();
    ++stats_.meshUploads;
  }
  if (mesh.colorVersion() != g.colorVersion || countChanged) {
    g.hasColors = !mesh.colors().empty() && static_cast<int>(mesh.colors().size()) == vertexCount;
    if (g.hasColors) {
      bufferData(GL_ARRAY_BUFFER, g.colors, mesh.colors(), stats_.bytesUploaded, g.sizes[2]);
      glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
      glEnableVertexAttribArray(1);
      ++stats_.meshUploads;
    } else {
      glDisableVertexAttribArray(1);
    }
    g.colorVersion = mesh.colorVersion();
  }
  if (mesh.uvVersion() != g.uvVersion || countChanged) {
    g.hasUVs = !mesh.uvs().empty() && static_cast<int>(mesh.uvs().size()) == vertexCount;
    if (g.hasUVs) {
      bufferData(GL_ARRAY_BUFFER, g.uvs, mesh.uvs(), stats_.bytesUploaded, g.sizes[3]);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
      glEnableVertexAttribArray(2);
      ++stats_.meshUploads;
    } else {
      glDisableVertexAttribArray(2);
    }
    g.uvVersion = mesh.uvVersion();
  }
  if (mesh.triangleVersion() != g.triangleVersion || countChanged) {
    // An index past the vertices would read outside the buffers: such a mesh draws nothing.
    const std::vector<int>& t = mesh.triangles();
    bool valid = t.size() % 3 == 0;
    for (int i : t)
      if (i < 0 || i >= vertexCount) { valid = false; break; }
    g.indicesValid = valid;
    if (valid) {
      bufferData(GL_ELEMENT_ARRAY_BUFFER, g.indices, t, stats_.bytesUploaded, g.sizes[4]);
      g.indexCount = static_cast<int>(t.size());
      g.closedIndexCount = std::clamp(mesh.closedTriangles() * 3, 0, g.indexCount);
      ++stats_.meshUploads;
    } else {
      g.indexCount = 0;
      g.closedIndexCount = 0;
      if (!g.warned) {
        Log::warningF("Renderer: a mesh of {0} vertices has {1} triangle indices that do not fit; not drawn",
                      {vertexCount, static_cast<int>(t.size())});
        g.warned = true;
      }
    }
    g.triangleVersion = mesh.triangleVersion();
  }
  const auto mismatched = [vertexCount](size_t n) { return n != 0 && n != static_cast<size_t>(vertexCount); };
  if (!g.warnedArrays &&
      (mismatched(mesh.colors().size()) || mismatched(mesh.uvs().size()) || mismatched(mesh.normals().size()))) {
    Log::warningF("Renderer: a mesh of {0} vertices has {1} colours, {2} uvs and {3} normals; the arrays that "
                  "do not match are left out",
                  {vertexCount, static_cast<int>(mesh.colors().size()), static_cast<int>(mesh.uvs().size()),
                   static_cast<int>(mesh.normals().size())});
    g.warnedArrays = true;
  }
  g.vertexCount = vertexCount;
}

unsigned GlRenderer::textureFor(const std::shared_ptr<Texture>& texture) {
  auto it = textures_.find(texture.get());
  if (it != textures_.end() && !it->second.owner.expired()) {
    // Pixels a program rewrote (a video frame) go up again.
    if (it->second.pixelsVersion != texture->pixelsVersion()) {
      it->second.pixelsVersion = texture->pixelsVersion();
      uploadTexture(it->second.id, *texture, it->second.opaque);
    }
    return it->second.id;
  }
  unsigned id = 0;
  if (it != textures_.end()) {
    id = it->second.id;  // a new texture where a freed one lived: reuse the name
    it->second.owner = texture;
    it->second.pixelsVersion = texture->pixelsVersion();
  } else {
    glGenTextures(1, &id);
    textures_.emplace(texture.get(), GpuTexture{texture, id, texture->pixelsVersion(), {}});
  }
  uploadTexture(id, *texture, textures_[texture.get()].opaque);
  return id;
}

void GlRenderer::uploadTexture(unsigned id, Texture& texture, OpaqueTexels& opaque) {
  std::vector<uint8_t>& px = texture.pixels();
  int w = texture.width(), h = texture.height();
  const bool fromFile = px.empty() && !texture.path().empty();
  if (fromFile) {
    const std::string file = Resources::root() + "/" + texture.path() + ".png";
    std::string why;
    int fw = 0, fh = 0;
    if (image::loadPng(file, px, fw, fh, &why)) {
      if ((w > 0 || h > 0) && (fw != w || fh != h))
        Log::warningF("Renderer: texture \"{0}\" is {1}x{2} on disk, not {3}x{4}; drawing it as it is",
                      {texture.path(), fw, fh, w, h});
      w = fw;
      h = fh;
    } else {
      Log::warningF("Renderer: cannot read the texture \"{0}\" ({1}); drawing it white", {file, why});
      px.clear();
    }
  }
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const size_t need = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4;
  if (need == 0 || px.size() != need) {
    if (!px.empty())
      Log::warningF("Renderer: texture \"{0}\" holds {1} bytes, not {2}x{3} RGBA; drawing it white",
                    {texture.path(), static_cast<int64_t>(px.size()), w, h});
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    opaque.build(white, 1, 1);
    ++stats_.textureUploads;
    return;
  }
  // Rows come from the top; GL's first row is the bottom (v = 0). Flipping here puts a frame's y,
  // counted from the atlas's top edge, at v = 1 - y / height, where the sprite engines look for it.
  scratch_.resize(need);
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(scratch_.data() + static_cast<size_t>(h - 1 - y) * row, px.data() + static_cast<size_t>(y) * row, row);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  opaque.build(scratch_.data(), w, h);
  ++stats_.textureUploads;
  stats_.bytesUploaded += static_cast<int64_t>(need);
  // What came from a file lives on in the GPU's copy; pixels a program wrote stay where it put them.
  if (fromFile) std::vector<uint8_t>().swap(px);
  if (scratch_.size() > (4u << 20)) std::vector<uint8_t>().swap(scratch_);
}

void GlRenderer::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      releaseMesh(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::OpaqueTexels::build(const uint8_t* rgba, int w, int h) {
  width = height = 0;
  rowStart.clear();
  runs.clear();
  if (w <= 0 || h <= 0 || w > 65535) return;
  rowStart.reserve(static_cast<size_t>(h) + 1);
  for (int y = 0; y < h; ++y) {
    rowStart.push_back(static_cast<uint32_t>(runs.size()));
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < w;) {
      if (row[x * 4 + 3] != 255) { ++x; continue; }
      const int begin = x;
      while (x < w && row[x * 4 + 3] == 255) ++x;
      runs.push_back(static_cast<uint16_t>(begin));
      runs.push_back(static_cast<uint16_t>(x));
    }
    if (runs.size() > static_cast<size_t>(w) * static_cast<size_t>(h) / 4 + 64) {  // speckled: not worth keeping
      rowStart.clear();
      runs.clear();
      return;
    }
  }
  rowStart.push_back(static_cast<uint32_t>(runs.size()));
  width = w;
  height = h;
}

bool GlRenderer::OpaqueTexels::opaque(int row, int x0, int x1) const {
  const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  row = wrap(row, height);
  if (x1 - x0 + 1 >= width) {
    x0 = 0;
    x1 = width - 1;
  } else {
    const int a = wrap(x0, width), b = a + (x1 - x0);
    if (b >= width) return opaque(row, a, width - 1) && opaque(row, 0, b - width);
    x0 = a;
    x1 = b;
  }
  // The last run that begins at or before x0 must reach past x1.
  const uint32_t first = rowStart[static_cast<size_t>(row)], end = rowStart[static_cast<size_t>(row) + 1];
  uint32_t lo = 0, hi = (end - first) / 2;
  while (lo < hi) {
    const uint32_t mid = (lo + hi) / 2;
    if (runs[first + mid * 2] <= x0) lo = mid + 1;
    else hi = mid;
  }
  return lo > 0 && runs[first + (lo - 1) * 2 + 1] > x1;
}

bool GlRenderer::OpaqueTexels::opaque(int x0, int y0, int x1, int y1) const {
  if (width == 0) return false;
  if (y1 - y0 + 1 >= height) {
    y0 = 0;
    y1 = height - 1;
  }
  for (int y = y0; y <= y1; ++y)
    if (!opaque(y, x0, x1)) return false;
  return true;
}

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = width_;
  height = height_;
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
  return true;
}

}  // namespace plat
