#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine2d/FConsole.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "tests/engine2d_fonts/FontTestSupport.h"

namespace {

// 0.125 s frames: exact in binary, so 1.5 s is exactly twelve of them.
constexpr double kFrame = 0.125;

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Engine::init(plat::EngineConfig{});
    plat::Resources::registerResource<plat::Material>("Tests/ConsoleFont/material", std::make_shared<plat::Material>());
    plat::Resources::registerResource<plat::TextAsset>(
        "Tests/ConsoleFont/properties", std::make_shared<plat::TextAsset>(std::string(fonttest::kTestFont)));
    console = std::make_unique<FConsole>("Tests/ConsoleFont", plat::Vector2{10, 20}, FAlign::CENTER, FAlign::CENTER,
                                         nullptr, 8, 1.0f);
  }
  void TearDown() override {
    console.reset();
    plat::Engine::shutdown();
  }
  // One rendered frame of kFrame, then the console's update.
  void frame() {
    plat::Engine::runFrame(kFrame);
    console->update();
  }
  FSpriteEngine& sprites() { return *console->m_fontEngine->m_spriteEngine; }
  const FSprite& anchor() { return sprites().sprite(console->messageAnchor); }
  // The glyphs on show: not hidden.
  int visibleGlyphs() {
    int n = 0;
    for (int i = 0; i < anchor().childAmount; ++i) n += sprites().sprite(anchor().children[static_cast<size_t>(i)]).invisible ? 0 : 1;
    return n;
  }
  float drawnAlpha() {
    const int g = anchor().children[0];
    return sprites().m_colors[static_cast<size_t>(sprites().sprite(g).vertDataId) * 4].a;
  }

  std::unique_ptr<FConsole> console;
};

TEST_F(Console, AMessageAloneShowsForItsTimeFadingAtTheEnd) {
  EXPECT_TRUE(anchor().invisible);
  EXPECT_EQ(anchor().globalPos, (plat::Vector3{10, 20, 0}));
  console->insertMessage("AB");
  for (int f = 1; f <= 12; ++f) {
    const float left = 1.5f - static_cast<float>((f - 1) * kFrame);  // time left when this frame begins
    frame();
    if (f < 12) {
      ASSERT_EQ(console->messageCount, 1) << "frame " << f;
      EXPECT_EQ(visibleGlyphs(), 2) << "frame " << f;
      const float expectedAlpha = left < FConsole::FADE_TIME ? left / FConsole::FADE_TIME : 1.0f;
      EXPECT_NEAR(drawnAlpha(), expectedAlpha, 1e-5f) << "frame " << f;
      EXPECT_NEAR(sprites().sprite(anchor().children[0]).color.g, 1, 1e-6f);
      EXPECT_NEAR(sprites().sprite(anchor().children[0]).color.r, 0.2f, 1e-6f);
    }
  }
  // 1.5 s in all; then nothing is drawn until the next message.
  EXPECT_EQ(console->messageCount, 0);
  EXPECT_EQ(visibleGlyphs(), 0);
  for (int f = 0; f < 5; ++f) frame();
  EXPECT_EQ(visibleGlyphs(), 0);
  console->insertMessage("ABA");
  frame();
  EXPECT_EQ(visibleGlyphs(), 3);
  EXPECT_NEAR(drawnAlpha(), 1, 1e-6f);
}

// Each message waiting behind the one on show makes it run out 1.2 times as fast.
TEST_F(Console, WaitingMessagesSpeedUpTheOneOnShow) {
  for (int waiting : {0, 1, 3}) {
    SCOPED_TRACE(waiting);
    console = std::make_unique<FConsole>("Tests/ConsoleFont", plat::Vector2{}, FAlign::LEFT, FAlign::TOP, nullptr, 8, 1.0f);
    for (int i = 0; i <= waiting; ++i) console->insertMessage("A");
    frame();
    const float speed = std::pow(1.2f, static_cast<float>(waiting));
    EXPECT_NEAR(console->messageBuffer[0].messageTime, 1.5f - static_cast<float>(kFrame) * speed, 1e-5f);
  }
  // Three waiting: the front message runs out 1.728 times as fast, within seven frames instead of twelve.
  EXPECT_NEAR(std::pow(1.2f, 3.0f), 1.728f, 1e-5f);
  int frames = 1;
  while (console->startIndex == 0) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(console->messageCount, 3);
}

TEST_F(Console, TheThirtyFirstWaitingMessageIsLost) {
  for (int i = 1; i <= 31; ++i) console->insertMessage(std::string(static_cast<size_t>(i % 5 + 1), 'A') + std::to_string(i));
  EXPECT_EQ(console->messageCount, FConsole::MESSAGE_BUFFER_SIZE);
  for (const FMessage& m : console->messageBuffer) EXPECT_EQ(m.message.find("31"), std::string::npos);
  // The ring wraps: after the first runs out, a new message takes its slot.
  while (console->messageCount == 30) frame();
  console->insertMessage("BB");
  EXPECT_EQ(console->messageBuffer[0].message, "BB");
  EXPECT_EQ(console->messageCount, 30);
  while (console->messageCount > 0) frame();
  EXPECT_EQ(console->startIndex, 1);
  EXPECT_EQ(visibleGlyphs(), 0);
}

}  // namespace
