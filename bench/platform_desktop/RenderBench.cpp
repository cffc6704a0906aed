// A frame of the game's size under Mesa's software rasteriser (SDL's offscreen driver): four sprite
// meshes of 200 quads, rewritten every frame as the sprite engines do, and ten lit models, seen by a
// perspective camera and an orthographic UI camera. Reports the draw calls per frame (one per mesh).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/GlRenderer.h"
#include "tests/support/CountingAllocator.h"

namespace {

using namespace plat;

// Times whole steps of the desktop application and reports their draw calls, allocations and rate.
// build() creates the cameras and objects once and hands back only what changes from frame to
// frame: the sprite meshes and the models' transforms. Each iteration rewrites the sprite vertices
// through moveSprites(), turns the models, steps the app and waits for the drawing to end. The app
// is opened before build() runs, and three untimed frames pass before allocations are counted.
constexpr int kW = 1280, kH = 720;
constexpr int kEngines = 4, kQuads = 200, kModels = 10;

// Gives 25 boxes of six faces: 150 quads, 600 vertices and 300 triangles. Corners are not shared
// between faces, so each face keeps its own flat normal.
std::shared_ptr<Mesh> model() {
  // A ring of boxes, about 600 triangles, like a prop of the stage.
  auto m = std::make_shared<Mesh>();
  std::vector<Vector3> v, n;
  std::vector<int> t;
  for (int k = 0; k < 25; ++k) {
    const float a = static_cast<float>(k) * 2 * kPi / 25;
    const Vector3 c{std::cos(a), 0, std::sin(a)};
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int ax = 0; ax < 3; ++ax)
      for (float s : {-1.0f, 1.0f}) {
        // The other two axes come from a cyclic index: for the z faces (ax 2) they are x and y.
        const Vector3 nn = axes[ax] * s, u = axes[(ax + 1) % 3], w = axes[(ax + 2) % 3];
        const int base = static_cast<int>(v.size());
        for (auto [du, dw] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
          v.push_back(c + (nn + u * static_cast<float>(du) + w * static_cast<float>(dw)) * 0.1f);
          n.push_back(nn);
        }
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
  }
  m->setVertices(v);
  m->setNormals(n);
  m->setTriangles(t);
  return m;
}

struct Scene {
  std::vector<std::shared_ptr<Mesh>> sprites;
  std::vector<Transform> models;
};

Scene build() {
  Scene s;
  SceneObject world = SceneObject::create("World", {0, 3, -8}, Quaternion::euler(20, 0, 0));
  auto* cam = world.addComponent<Camera>();
  cam->clearFlags = ClearFlags::SolidColor;
  cam->cullingMask = Layers::mask(0);
  SceneObject ui = SceneObject::create("UI", {kW / 2.0f, kH / 2.0f, -10}, Quaternion::identity());
  auto* uiCam = ui.addComponent<Camera>();
  uiCam->orthographic = true;
  // Half the window height, seen from the screen's centre, makes one world unit one pixel: y runs
  // from 0 to 720, the space moveSprites() places its quads in.
  uiCam->orthographicSize = kH / 2.0f;
  uiCam->depth = 1;
  uiCam->clearFlags = ClearFlags::Depth;
  uiCam->cullingMask = Layers::mask(5);

  auto atlas = std::make_shared<Texture>("", 256, 256);
  atlas->pixels().assign(256 * 256 * 4, 200);
  for (int e = 0; e < kEngines; ++e) {
    auto mesh = std::make_shared<Mesh>();
    mesh->markDynamic();
    std::vector<Vector3> v(kQuads * 4);
    std::vector<Vector2> uv(kQuads * 4);
    std::vector<Color> c(kQuads * 4, Color{0.5f, 0.5f, 0.5f, 1});
    std::vector<int> t;
    for (int q = 0; q < kQuads; ++q) {
      const int b = q * 4;
      uv[b] = {0, 0};
      uv[b + 1] = {0, 1};
      uv[b + 2] = {1, 1};
      uv[b + 3] = {1, 0};
      t.insert(t.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh->setVertices(v);
    mesh->setUVs(uv);
    mesh->setColors(c);
    mesh->setTriangles(t);
    auto mat = std::make_shared<Material>();
    mat->mainTexture = atlas;
    SceneObject o = SceneObject::create("Sprites");
    o.setLayer(5);
    auto* r = o.addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->setSharedMaterial(mat);
    s.sprites.push_back(mesh);
  }
  auto lit = std::make_shared<Material>();
  lit->lit = true;
  lit->transparent = false;
  lit->vertexColors = false;
  lit->color = {0.8f, 0.6f, 0.4f, 1};
  auto shape = model();
  for (int i = 0; i < kModels; ++i) {
    // i % 5 gives the column and i / 5, an integer division, the row: model 7 stands at x 0, z 2.
    SceneObject o = SceneObject::create("Model", {static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 2},
                                        Quaternion::identity());
    auto* r = o.addComponent<MeshRenderer>();
    r->mesh = shape;
    r->setSharedMaterial(lit);
    s.models.push_back(o.transform());
  }
  return s;
}

// Where the sprite engines would put their quads this frame: 200 small quads drifting over the screen.
void moveSprites(Scene& s, int frame) {
  for (size_t e = 0; e < s.sprites.size(); ++e) {
    // This is the mesh's own array, sized by build(), so no new one is made; the writes below stay
    // within its kQuads * 4 entries.
    std::vector<Vector3>& v = s.sprites[e]->verticesMutable();
    for (int q = 0; q < kQuads; ++q) {
      // The wrap at 1240 leaves room for a quad 32 wide: sprite 100 of mesh 1 in frame 10 gives
      // 3821, so x is 101 and the right edge 133.
      const float x = std::fmod(static_cast<float>(q * 37 + frame * 3 + static_cast<int>(e) * 91), kW - 40.0f);
      const float y = std::fmod(static_cast<float>(q * 53 + static_cast<int>(e) * 17), kH - 40.0f);
      const int b = q * 4;
      v[b] = {x, y, 0};
      v[b + 1] = {x, y + 32, 0};
      v[b + 2] = {x + 32, y + 32, 0};
      v[b + 3] = {x + 32, y, 0};
    }
    // The writes went through a plain vector reference, which the mesh cannot observe, so it has
    // to be told.
    s.sprites[e]->markVerticesChanged();
  }
}

void BM_DesktopFrame(benchmark::State& state) {
  DesktopOptions o;
  o.width = kW;
  o.height = kH;
  o.videoDriver = "offscreen";
  o.audio = false;
  o.vsync = false;
  DesktopApp app;
  if (!app.open(o)) {
    state.SkipWithError("no offscreen GL here");
    return;
  }
  Scene scene = build();
  int frame = 0;
  // These frames keep first-use allocations out of the count. The frame number carries on into the
  // timed loop, so the sprites do not jump back.
  for (int i = 0; i < 3; ++i) {
    moveSprites(scene, frame++);
    app.step(1.0 / 60);
  }
  testsupport::AllocationCounter allocations;
  int64_t frames = 0, draws = 0;
  for (auto _ : state) {
    moveSprites(scene, frame++);
    for (Transform& t : scene.models) t.rotate({0, 1, 0});
    app.step(1.0 / 60);
    glFinish();  // the frame is drawn, not only queued
    draws += app.renderer().lastFrame().drawCalls;
    ++frames;
  }
  // Read before the counters are written: writing one allocates.
  const int64_t allocated = allocations.count();
  state.counters["draw_calls_per_frame"] = frames ? static_cast<double>(draws) / static_cast<double>(frames) : 0;
  state.counters["allocations_per_frame"] =
      frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  app.close();
}
// Wall time is what counts here: work the driver does on threads of its own would be missing from
// the main thread's CPU time.
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
