// Laying out a 40-character label on the generated font "Fonts/Badad" in a 500-glyph engine, the way the
// game relays its labels (anchor kept, glyphs replaced): the layout alone, the layout with the sprite
// engine's update that follows it, and the same label along a circle. Other strings stand in the engine
// as they do in play (the battle's font engines hold a few dozen). "allocs" per iteration is expected 0.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/support/EngineBench.h"
#include "engine2d/FFontEngine.h"
#include "platform/core/Resources.h"

namespace {

constexpr std::string_view kLabel = "CONTINUE TO FINAL ACT - 1234567890 &0 OK";
static_assert(kLabel.size() == 40);

class FontScope {
 public:
  FontScope() {
    plat::Resources::setRoot(GAME_RESOURCE_DIR);
    font = new FFontEngine("Fonts/Badad", 500, nullptr, 8, false);
    font->m_spriteEngine->set2dMode(true);
    // Other labels in the engine, as in play.
    for (int i = 0; i < 8; ++i)
      font->createString("PLAY AGAIN 00", plat::Vector3{0, 40.0f * static_cast<float>(i), 0}, 1, FAlign::CENTER,
                         FAlign::CENTER);
    anchor = font->createString(kLabel, plat::Vector3{}, 0.6f, FAlign::CENTER, FAlign::BOTTOM);
    font->update();
  }
  ~FontScope() { delete font; }
  benchsupport::EngineScope engine;  // first: up before the font, down after it
  FFontEngine* font = nullptr;
  int anchor = -1;
};

void BM_Layout40CharLabel(benchmark::State& state) {
  FontScope s;
  benchsupport::runSteps(state, [&] { s.font->createString(s.anchor, kLabel, 0.6f, FAlign::CENTER, FAlign::BOTTOM); });
  s.font->update();
}
BENCHMARK(BM_Layout40CharLabel);

void BM_Layout40CharLabelAndUpdate(benchmark::State& state) {
  FontScope s;
  benchsupport::runSteps(state, [&] {
    s.font->createString(s.anchor, kLabel, 0.6f, FAlign::CENTER, FAlign::BOTTOM);
    s.font->update();
  });
}
BENCHMARK(BM_Layout40CharLabelAndUpdate);

void BM_Radial40CharLabelAndUpdate(benchmark::State& state) {
  FontScope s;
  benchsupport::runSteps(state, [&] {
    s.font->createRadialString(s.anchor, kLabel, 1.3f, 195, 180, 0, true, FAlign::CENTER);
    s.font->update();
  });
}
BENCHMARK(BM_Radial40CharLabelAndUpdate);

// For comparison: the update of the same engine when nothing was relaid.
void BM_UpdateUnchanged(benchmark::State& state) {
  FontScope s;
  benchsupport::runSteps(state, [&] { s.font->update(); });
}
BENCHMARK(BM_UpdateUnchanged);

}  // namespace
