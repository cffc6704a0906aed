// The renderer under Mesa's software rasteriser: a UI camera over a 3D camera, sprite quads cut from a
// generated atlas, flips, a hidden quad, a lit cube; camera order, viewports and masks; blending order;
// uploads only of what changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Particles.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/core/Png.h"
#include "tests/platform_desktop/DesktopFixture.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

constexpr int kW = 320, kH = 240;
constexpr int kUiLayer = 5, kWorldLayer = 0;

struct Rgb {
  int r, g, b;
};

// The atlas: 128 x 128, four 64 x 64 frames (A red, B green top row; C blue, D yellow below). Each
// frame has a white column along its left edge and a grey stripe along its top edge (16 texels each),
// so a mirrored frame shows which way it was turned.
constexpr Rgb kFrameColor[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
constexpr Rgb kWhite{255, 255, 255}, kGrey{128, 128, 128};

std::vector<uint8_t> makeAtlas() {
  std::vector<uint8_t> px(128 * 128 * 4);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int frame = x / 64 + 2 * (y / 64), fx = x % 64, fy = y % 64;
      const Rgb c = fx < 16 ? kWhite : (fy < 16 ? kGrey : kFrameColor[frame]);
      uint8_t* p = &px[(static_cast<size_t>(y) * 128 + x) * 4];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
      p[3] = 255;
    }
  return px;
}

struct Quad {
  float x0, y0, size;  // screen pixels, lower left
  int frame;
  bool flipX, flipY, hidden;
};

// The way the sprite engines write a quad: frame rectangles counted from the atlas's top edge,
// v = 1 - y / height.
void addQuad(std::vector<Vector3>& v, std::vector<Vector2>& uv, std::vector<Color>& c, std::vector<int>& t,
             const Quad& q) {
  const float fx = static_cast<float>((q.frame % 2) * 64), fy = static_cast<float>((q.frame / 2) * 64);
  float u0 = fx / 128, u1 = (fx + 64) / 128;
  float vTop = 1 - fy / 128, vBottom = 1 - (fy + 64) / 128;
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(vTop, vBottom);
  const float x1 = q.hidden ? q.x0 : q.x0 + q.size, y1 = q.hidden ? q.y0 : q.y0 + q.size;
  const int base = static_cast<int>(v.size());
  v.insert(v.end(), {{q.x0, q.y0, 0}, {q.x0, y1, 0}, {x1, y1, 0}, {x1, q.y0, 0}});
  uv.insert(uv.end(), {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}});
  for (int i = 0; i < 4; ++i) c.push_back({0.5f, 0.5f, 0.5f, 1});  // the sprite engines' default tint
  t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> cubeMesh(float half) {
  auto m = std::make_shared<Mesh>();
  std::vector<Vector3> v, n;
  std::vector<int> t;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.0f, 1.0f}) {
      const Vector3 normal = axes[a] * s, u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
      const int base = static_cast<int>(v.size());
      for (auto [du, dw] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        v.push_back((normal + u * static_cast<float>(du) + w * static_cast<float>(dw)) * half);
        n.push_back(normal);
      }
      t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  m->setVertices(v);
  m->setNormals(n);
  m->setTriangles(t);
  return m;
}

SceneObject makeCamera(const char* name, Vector3 at, bool ortho, float depth, ClearFlags clear, uint32_t mask,
                       Color background = Color::black()) {
  SceneObject o = SceneObject::create(name, at, Quaternion::identity());
  auto* cam = o.addComponent<Camera>();
  cam->orthographic = ortho;
  cam->orthographicSize = kH / 2.0f;
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 100;
  cam->depth = depth;
  cam->clearFlags = clear;
  cam->cullingMask = mask;
  cam->backgroundColor = background;
  return o;
}

MeshRenderer* addRenderer(SceneObject o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
  auto* r = o.addComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->setSharedMaterial(std::move(mat));
  return r;
}

// A screenshot, read back from its PNG, addressed in the game's screen pixels (origin lower left).
class Shot {
 public:
  explicit Shot(const std::string& file) { ok_ = image::loadPng(file, px_, w_, h_); }
  bool ok() const { return ok_; }
  Rgb at(int x, int y) const {
    const uint8_t* p = &px_[(static_cast<size_t>(h_ - 1 - y) * w_ + x) * 4];
    return {p[0], p[1], p[2]};
  }

 private:
  std::vector<uint8_t> px_;
  int w_ = 0, h_ = 0;
  bool ok_ = false;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

class DesktopRenderTest : public desktoptest::DesktopTest {
 protected:
  void SetUp() override {
    openApp(kW, kH);
    dir_ = fs::temp_directory_path() / ("desktop-render-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "Atlas");
    const std::vector<uint8_t> atlas = makeAtlas();
    ASSERT_TRUE(image::savePng((dir_ / "Atlas/quads.png").string(), atlas.data(), 128, 128));
    Resources::setRoot(dir_.string());
  }
  void TearDown() override {
    DesktopTest::TearDown();
    std::error_code ec;
    if (!std::getenv("GAME_TEST_KEEP_SHOTS")) fs::remove_all(dir_, ec);
  }
  Shot shoot() {
    const std::string file = (dir_ / "shot.png").string();
    app().requestScreenshot(file);
    EXPECT_TRUE(app().step(1.0 / 60));
    EXPECT_EQ(app().lastScreenshot(), file);
    return Shot(file);
  }
  fs::path dir_;
};

TEST_F(DesktopRenderTest, UiSpritesOverALitCube) {
  const Color worldBackground{0.1f, 0.1f, 0.3f, 1};
  makeCamera("World", {0, 0, -5}, false, 0, ClearFlags::SolidColor, Layers::mask(kWorldLayer), worldBackground);
  makeCamera("UI", {kW / 2.0f, kH / 2.0f, -10}, true, 1, ClearFlags::Depth, Layers::mask(kUiLayer));

  SceneObject cube = SceneObject::create("Cube", {0, 0, 0}, Quaternion::euler(25, 35, 0));
  auto cubeMaterial = std::make_shared<Material>();
  cubeMaterial->color = {1, 0.2f, 0.2f, 1};
  cubeMaterial->lit = true;
  cubeMaterial->transparent = false;
  cubeMaterial->vertexColors = false;
  addRenderer(cube, cubeMesh(0.8f), cubeMaterial);

  const Quad quads[] = {
      {16, 172, 48, 0, false, false, false},   // A
      {88, 172, 48, 1, false, false, false},   // B
      {160, 172, 48, 2, false, false, false},  // C
      {232, 172, 48, 3, false, false, false},  // D
      {16, 16, 48, 0, true, false, false},     // A mirrored left to right
      {88, 16, 48, 1, false, true, false},     // B upside down
      {232, 16, 48, 2, false, false, true},    // C hidden (collapsed)
      {150, 110, 20, 3, false, false, false},  // D over the cube
  };
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<Color> c;
  std::vector<int> t;
  for (const Quad& q : quads) addQuad(v, uv, c, t, q);
  auto mesh = std::make_shared<Mesh>();
  mesh->markDynamic();
  mesh->setVertices(v);
  mesh->setUVs(uv);
  mesh->setColors(c);
  mesh->setTriangles(t);
  auto spriteMaterial = std::make_shared<Material>();
  spriteMaterial->mainTexture = std::make_shared<Texture>("Atlas/quads", 128, 128);
  SceneObject sprites = SceneObject::create("Sprites");
  sprites.setLayer(kUiLayer);
  addRenderer(sprites, mesh, spriteMaterial);

  const Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(app().renderer().lastFrame().drawCalls, 2);  // one per mesh

  // Each frame in its colour, with its white column on the left and grey stripe on top.
  for (int i = 0; i < 4; ++i) {
    const Quad& q = quads[i];
    const int x = static_cast<int>(q.x0), y = static_cast<int>(q.y0);
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_TRUE(near(shot.at(x + 36, y + 12), kFrameColor[i]));
    EXPECT_TRUE(near(shot.at(x + 4, y + 12), kWhite));
    EXPECT_TRUE(near(shot.at(x + 36, y + 44), kGrey, 4));
  }
  // Mirrored left to right: the white column is on the right.
  EXPECT_TRUE(near(shot.at(16 + 44, 16 + 12), kWhite));
  EXPECT_TRUE(near(shot.at(16 + 4, 16 + 12), kFrameColor[0]));
  // Upside down: the grey stripe is at the bottom.
  EXPECT_TRUE(near(shot.at(88 + 36, 16 + 4), kGrey, 4));
  EXPECT_TRUE(near(shot.at(88 + 36, 16 + 44), kFrameColor[1]));
  // The hidden quad leaves the 3D view's background.
  const Rgb bg{26, 26, 77};
  for (int x = 234; x < 280; x += 8)
    for (int y = 18; y < 64; y += 8) EXPECT_TRUE(near(shot.at(x, y), bg)) << x << ", " << y;

  // The UI is drawn over the cube.
  EXPECT_TRUE(near(shot.at(163, 115), kFrameColor[3]));
  // The cube: red, lit, with faces of different brightness, and the background around it.
  int red = 0, darkest = 255, brightest = 0;
  for (int y = 70; y < 170; ++y)
    for (int x = 110; x < 210; ++x) {
      if (x >= 148 && x < 172 && y >= 108 && y < 132) continue;
      const Rgb p = shot.at(x, y);
      if (p.r > p.g + 40 && p.r > p.b + 40) {
        ++red;
        darkest = std::min(darkest, p.r);
        brightest = std::max(brightest, p.r);
      }
    }
  EXPECT_GT(red, 2000);
  EXPECT_GT(brightest - darkest, 30) << "faces toward and away from the light differ";
  EXPECT_TRUE(near(shot.at(300, 120), bg));
  EXPECT_TRUE(near(shot.at(10, 120), bg));
}

TEST_F(DesktopRenderTest, MaterialTextureScaleAndOffsetPickPartOfTheTexture) {
  makeCamera("UI", {kW / 2.0f, kH / 2.0f, -10}, true, 0, ClearFlags::SolidColor, ~0u);
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices({{100, 60, 0}, {100, 180, 0}, {220, 180, 0}, {220, 60, 0}});
  mesh->setUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  auto mat = std::make_shared<Material>();
  mat->mainTexture = std::make_shared<Texture>("Atlas/quads", 128, 128);
  mat->textureScale = {0.5f, 0.5f};
  mat->textureOffset = {0.5f, 0.5f};  // the upper right quarter: frame B
  addRenderer(SceneObject::create("Card"), mesh, mat);

  const Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(near(shot.at(190, 90), kFrameColor[1]));
  EXPECT_TRUE(near(shot.at(106, 90), kWhite));
  EXPECT_TRUE(near(shot.at(190, 174), kGrey, 4));
}

TEST_F(DesktopRenderTest, CamerasDrawInDepthOrderWithTheirViewportClearAndMask) {
  auto opaque = [](Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->transparent = false;
    return m;
  };
  auto screenQuad = [] {
    auto m = std::make_shared<Mesh>();
    m->setVertices({{-1000, -1000, 0}, {-1000, 1000, 0}, {1000, 1000, 0}, {1000, -1000, 0}});
    m->setTriangles({0, 1, 2, 0, 2, 3});
    return m;
  };
  // Made first but deeper: clears the left half green after the full-screen camera has drawn.
  SceneObject left = makeCamera("Left", {0, 0, -10}, true, 2, ClearFlags::SolidColor, 0, {0, 1, 0, 1});
  left.getComponent<Camera>()->rect = {0, 0, 0.5f, 1};
  makeCamera("Full", {0, 0, -10}, true, 1, ClearFlags::SolidColor, Layers::mask(3), {0, 0, 1, 1});
  SceneObject white = SceneObject::create("White");
  white.setLayer(3);
  addRenderer(white, screenQuad(), opaque(Color::white()));
  SceneObject unseen = SceneObject::create("Unseen", {0, 0, -1}, Quaternion::identity());
  unseen.setLayer(4);  // no camera draws layer 4
  addRenderer(unseen, screenQuad(), opaque({1, 0, 0, 1}));

  const Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(near(shot.at(40, 120), {0, 255, 0}));
  EXPECT_TRUE(near(shot.at(150, 200), {0, 255, 0}));
  EXPECT_TRUE(near(shot.at(170, 40), kWhite));
  EXPECT_TRUE(near(shot.at(300, 200), kWhite));
  EXPECT_EQ(app().renderer().lastFrame().cameras, 2);
  EXPECT_EQ(app().renderer().lastFrame().drawCalls, 1);
}

// A camera under a later one that paints its whole rectangle opaque is not drawn: the picture is the
// same, the frame cheaper. Only a certain cover counts: a depth-only clear and a screen-aligned quad of
// opaque texels at full alpha over every pixel.
TEST_F(DesktopRenderTest, ACameraPaintedOverByALaterOneIsNotDrawn) {
  struct Case {
    const char* name;
    int hiddenTexelX;  // a texel of alpha 250 at this column of the texture's middle row, or -1
    float materialAlpha, vertexAlpha, left;
    ClearFlags uiClear;
    int cameras;  // drawn
  };
  const Case cases[] = {
      {"an opaque quad over the screen", -1, 1, 1, 0, ClearFlags::Depth, 1},
      {"a see-through texel under it", 5, 1, 1, 0, ClearFlags::Depth, 2},
      {"a see-through texel in the last pixel's filter", 10, 1, 1, 0, ClearFlags::Depth, 2},
      {"a see-through texel just past it", 11, 1, 1, 0, ClearFlags::Depth, 1},
      {"the material not quite opaque", -1, 0.99f, 1, 0, ClearFlags::Depth, 2},
      {"the vertices not quite opaque", -1, 1, 0.99f, 0, ClearFlags::Depth, 2},
      {"the quad a pixel short of the left edge", -1, 1, 1, 1, ClearFlags::Depth, 2},
      {"the later camera keeps the depth", -1, 1, 1, 0, ClearFlags::Nothing, 2},
      {"the later camera clears the colour", 5, 0.5f, 1, 0, ClearFlags::SolidColor, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject world = makeCamera("World", {0, 0, -5}, false, 0, ClearFlags::SolidColor, Layers::mask(kWorldLayer),
                                   {1, 0, 0, 1});
    SceneObject ui = makeCamera("UI", {kW / 2.0f, kH / 2.0f, -10}, true, 1, c.uiClear, Layers::mask(kUiLayer));
    // A 16 x 8 texture, green, stretched over the screen from texel 2 to texel 10 across (its middle row
    // down): the bilinear filter reads texels 1 to 10 of a row.
    auto texture = std::make_shared<Texture>("", 16, 8);
    std::vector<uint8_t>& px = texture->pixels();
    px.assign(16 * 8 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 2] = 0;
    if (c.hiddenTexelX >= 0) px[(4 * 16 + static_cast<size_t>(c.hiddenTexelX)) * 4 + 3] = 250;
    auto mesh = std::make_shared<Mesh>();
    const float x0 = c.left;
    mesh->setVertices({{x0, 0, 0}, {x0, kH, 0}, {kW, kH, 0}, {kW, 0, 0}});
    mesh->setUVs({{2.0f / 16, 0.25f}, {2.0f / 16, 0.75f}, {10.0f / 16, 0.75f}, {10.0f / 16, 0.25f}});
    mesh->setColors(std::vector<Color>(4, Color{0.5f, 0.5f, 0.5f, c.vertexAlpha}));
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    auto mat = std::make_shared<Material>();
    mat->mainTexture = texture;
    mat->color = {1, 1, 1, c.materialAlpha};
    SceneObject cover = SceneObject::create("Cover");
    cover.setLayer(kUiLayer);
    addRenderer(cover, mesh, mat);

    const Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(app().renderer().lastFrame().cameras, c.cameras);
    if (c.cameras == 1 && c.uiClear == ClearFlags::Depth) {
      EXPECT_TRUE(near(shot.at(0, 0), {0, 255, 0}));
      EXPECT_TRUE(near(shot.at(kW / 2, kH / 2), {0, 255, 0}));
    }
    if (c.left > 0) {
      EXPECT_TRUE(near(shot.at(0, kH / 2), {255, 0, 0})) << "the world shows beside the quad";
    }
    SceneObject::destroyImmediate(world);
    SceneObject::destroyImmediate(ui);
    SceneObject::destroyImmediate(cover);
    app().step(1.0 / 60);
  }
}

// A mesh's closed solids are drawn without the faces turned away from the eye: here one square stands for
// a solid's face, wound counter-clockwise seen from its outside. A blended mesh keeps every face, and a
// mirrored model keeps the faces that look at the eye.
TEST_F(DesktopRenderTest, ClosedSolidsLoseOnlyTheFacesTurnedAwayFromTheEye) {
  struct Case {
    const char* name;
    bool facesTheEye, mirrored, blended, drawn;
  };
  const Case cases[] = {
      {"facing the eye", true, false, false, true},
      {"turned away", false, false, false, false},
      {"turned away, blended", false, false, true, true},
      {"facing the eye, mirrored", true, true, false, true},
      {"turned away, mirrored", false, true, false, false},
  };
  makeCamera("World", {0, 0, -5}, false, 0, ClearFlags::SolidColor, Layers::mask(kWorldLayer));
  SceneObject square = SceneObject::create("Square", {0, 0, 0}, Quaternion::identity());
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  auto material = std::make_shared<Material>();
  material->color = {1, 0, 0, 1};
  material->vertexColors = false;
  addRenderer(square, mesh, material);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Its outside is the side toward the eye (at -z) when it faces the eye.
    mesh->setTriangles(c.facesTheEye ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2});
    mesh->setClosedTriangles(2);
    square.transform().setLocalScale(c.mirrored ? Vector3{-1, 1, 1} : Vector3{1, 1, 1});
    material->transparent = c.blended;
    const Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(kW / 2, kH / 2), c.drawn ? Rgb{255, 0, 0} : Rgb{0, 0, 0}));
    // Not marked closed, the same square is drawn whichever way it is turned.
    mesh->setClosedTriangles(0);
    const Shot unmarked = shoot();
    EXPECT_TRUE(near(unmarked.at(kW / 2, kH / 2), {255, 0, 0}));
  }
}

TEST_F(DesktopRenderTest, TransparentGeometryBlendsBackToFront) {
  makeCamera("Eye", {0, 0, 0}, false, 0, ClearFlags::SolidColor, ~0u, Color::black());
  auto quad = [](float half) {
    auto m = std::make_shared<Mesh>();
    m->setVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
    m->setTriangles({0, 1, 2, 0, 2, 3});
    return m;
  };
  auto glass = [](Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
  };
  // The near one is made first; the far one must still be drawn first.
  addRenderer(SceneObject::create("Near", {0, 0, 5}, Quaternion::identity()), quad(1), glass({1, 0, 0, 0.5f}));
  addRenderer(SceneObject::create("Far", {0, 0, 10}, Quaternion::identity()), quad(4), glass({0, 0, 1, 0.5f}));

  const Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  // red over (blue over black): r = 0.5, b = 0.25
  EXPECT_TRUE(near(shot.at(kW / 2, kH / 2), {128, 0, 64}, 4));
}

TEST_F(DesktopRenderTest, ParticlesAreQuadsFacingTheCamera) {
  // The camera looks along +x at the emitter from its side: a quad left in the emitter's own plane
  // would be seen edge on.
  SceneObject eye = makeCamera("Eye", {-10, 0, 0}, false, 0, ClearFlags::SolidColor, ~0u, Color::black());
  eye.transform().setEulerAngles({0, 90, 0});
  SceneObject emitter = SceneObject::create("Sparks");
  auto* ps = emitter.addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->setEmissionRate(0);
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->startLifetime = 100;
  ps->shapeRadius = 0;
  ps->startColorMin = ps->startColorMax = {1, 0.5f, 0, 1};
  ps->material = std::make_shared<Material>();
  ps->play();
  ps->emit(1);

  const Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(app().renderer().lastFrame().drawCalls, 1);
  EXPECT_TRUE(near(shot.at(kW / 2, kH / 2), {255, 128, 0}));  // its own colour, not doubled
  // 2 units at distance 10 under a 60 degree view: about 42 pixels across.
  EXPECT_TRUE(near(shot.at(kW / 2 + 17, kH / 2 + 17), {255, 128, 0}));
  EXPECT_TRUE(near(shot.at(kW / 2 + 25, kH / 2), {0, 0, 0}));
  EXPECT_TRUE(near(shot.at(kW / 2, kH / 2 - 25), {0, 0, 0}));
}

TEST_F(DesktopRenderTest, UploadsOnlyWhatChangedAndTheFrameAllocatesNothing) {
  makeCamera("UI", {0, 0, -10}, true, 0, ClearFlags::SolidColor, ~0u);
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<Color> c;
  std::vector<int> t;
  for (int i = 0; i < 50; ++i) addQuad(v, uv, c, t, {static_cast<float>(i), 0, 4, i % 4, false, false, false});
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(v);
  mesh->setUVs(uv);
  mesh->setColors(c);
  mesh->setTriangles(t);
  auto mat = std::make_shared<Material>();
  mat->mainTexture = std::make_shared<Texture>("Atlas/quads", 128, 128);
  for (int i = 0; i < 3; ++i) addRenderer(SceneObject::create("Engine"), mesh, mat);  // one mesh, three users

  const GlRenderer& r = app().renderer();
  ASSERT_TRUE(app().step(1.0 / 60));
  EXPECT_EQ(r.lastFrame().meshUploads, 4);  // positions, colours, uvs, triangles
  EXPECT_EQ(r.lastFrame().textureUploads, 1);
  EXPECT_EQ(r.lastFrame().drawCalls, 3);

  ASSERT_TRUE(app().step(1.0 / 60));
  EXPECT_EQ(r.lastFrame().meshUploads, 0);
  EXPECT_EQ(r.lastFrame().bytesUploaded, 0);

  testsupport::AllocationCounter allocations;
  for (int frame = 0; frame < 10; ++frame) {
    for (Color& col : mesh->colorsMutable()) col.a = 0.5f + 0.05f * static_cast<float>(frame % 5);
    mesh->markColorsChanged();
    ASSERT_TRUE(app().step(1.0 / 60));
    EXPECT_EQ(r.lastFrame().meshUploads, 1);
    EXPECT_EQ(r.lastFrame().bytesUploaded, static_cast<int64_t>(c.size() * sizeof(Color)));
  }
  EXPECT_EQ(allocations.count(), 0);
}

// A mesh rewritten every frame (a skinned body) keeps its GPU buffers: arrays of the same size are
// written into them, a grown array gets a larger store. Each frame shows the arrays as they are now.
TEST_F(DesktopRenderTest, AMeshRewrittenEachFrameDrawsItsNewArrays) {
  makeCamera("UI", {kW / 2.0f, kH / 2.0f, -10}, true, 0, ClearFlags::SolidColor, ~0u);
  auto square = [](float x0, float y0) {
    return std::vector<Vector3>{{x0, y0, 0}, {x0, y0 + 40, 0}, {x0 + 40, y0 + 40, 0}, {x0 + 40, y0, 0}};
  };
  const Color red{0.5f, 0, 0, 1}, green{0, 0.5f, 0, 1};  // doubled by the sprite rule
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(square(20, 20));
  mesh->setColors({red, red, red, red});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  addRenderer(SceneObject::create("Body"), mesh, std::make_shared<Material>());
  const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};
  {
    const Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(40, 40), kRed));
    EXPECT_TRUE(near(shot.at(240, 40), kBlack));
  }
  // Same sizes: moved to the right and turned green in place.
  for (Vector3& p : mesh->verticesMutable()) p.x += 200;
  mesh->markVerticesChanged();
  for (Color& c : mesh->colorsMutable()) c = green;
  mesh->markColorsChanged();
  {
    const Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(40, 40), kBlack));
    EXPECT_TRUE(near(shot.at(240, 40), kGreen));
  }
  // Grown: a second square above the first, red.
  std::vector<Vector3> v = square(220, 20), more = square(220, 120);
  v.insert(v.end(), more.begin(), more.end());
  mesh->setVertices(v);
  mesh->setColors({green, green, green, green, red, red, red, red});
  mesh->setTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  {
    const Shot shot = shoot();
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(near(shot.at(240, 40), kGreen));
    EXPECT_TRUE(near(shot.at(240, 140), kRed));
  }
}

TEST_F(DesktopRenderTest, BadMeshesAndMissingTexturesAreLoggedNotFatal) {
  makeCamera("UI", {kW / 2.0f, kH / 2.0f, -10}, true, 0, ClearFlags::SolidColor, ~0u);
  Log::resetCounts();
  auto indexPastTheEnd = std::make_shared<Mesh>();
  indexPastTheEnd->setVertices({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}});
  indexPastTheEnd->setTriangles({0, 1, 99});
  addRenderer(SceneObject::create("BadIndex"), indexPastTheEnd, std::make_shared<Material>());

  // Colours that do not match the vertices are left out; the quad still draws, untinted.
  auto shortColors = std::make_shared<Mesh>();
  shortColors->setVertices({{100, 100, 0}, {100, 140, 0}, {140, 140, 0}, {140, 100, 0}});
  shortColors->setColors({{0, 0, 0, 1}});
  shortColors->setTriangles({0, 1, 2, 0, 2, 3});
  auto missing = std::make_shared<Material>();
  missing->mainTexture = std::make_shared<Texture>("Atlas/nothing-here", 8, 8);
  addRenderer(SceneObject::create("ShortColors"), shortColors, missing);

  const Shot shot = shoot();
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(app().renderer().lastFrame().drawCalls, 1);
  EXPECT_EQ(Log::count(LogLevel::Warning), 3);  // the indices, the colours, the texture
  EXPECT_TRUE(near(shot.at(120, 120), kWhite));

  ASSERT_TRUE(app().step(1.0 / 60));
  EXPECT_EQ(Log::count(LogLevel::Warning), 3) << "each fault is told once";
}

}  // namespace
