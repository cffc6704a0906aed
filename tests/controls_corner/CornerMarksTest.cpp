// What the controller shows beside the button: the score label and its pop, the crown and helmet
// marks, the four flash chains and their cancellation per seat, the lobby blink on game time, "OUT".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controls_corner/CornerFixture.h"

namespace {

using cornertest::CornerTest;
using plat::Vector2;
using plat::Vector3;
using CT = ControllerType;

// The button's appearance, judged from which of four sprites are visible. Lit replaces both the
// button and its base, SmallLit replaces the button but keeps the dark base, and Other is any
// remaining mix, which no test expects.
enum class Look { Dark, Lit, SmallLit, Other };

// A scale tween of a pop: (from, to, duration, delay).
struct Pop {
  float from, to, duration, delay;
};

const char* nameOf(Look l) {
  switch (l) {
    case Look::Dark: return "dark";
    case Look::Lit: return "lit";
    case Look::SmallLit: return "small lit";
    case Look::Other: return "other";
  }
  return "?";
}

class CornerMarksTest : public CornerTest {
 protected:
  Look look(int s) {
    const TouchControllerLogic& c = seat(s);
    const bool attract = shown(c.m_attractButton), button = shown(c.m_gameButton), base = shown(c.m_gameBase),
               baseLit = shown(c.m_gameBaseLit);
    if (!attract && button && base && !baseLit) return Look::Dark;
    if (attract && !button && !base && baseLit) return Look::Lit;
    if (attract && !button && base && !baseLit) return Look::SmallLit;
    return Look::Other;
  }
  float visualScale(int s) {
    // Reads the picture's scale, which is where pulses and the highlight's swelling show.
    return stage().entities().m_entities[static_cast<size_t>(seat(s).m_entityId)].visualData.scale;
  }
  // Lists the live scale tweens on a sprite in link order, skipping other properties, links
  // without a tween and tweens that have ended. expectPops relies on that order to tell the rise
  // from the fall.
  std::vector<Pop> pops(FSpriteEngine& engine, int sprite) {
    std::vector<Pop> out;
    const FSprite& sp = engine.sprite(sprite);
    for (int i = 0; i < sp.tweenAmount; ++i) {
      const FSpriteTween& link = sp.tweens[static_cast<size_t>(i)];
      if (link.property != TweenProperty::child_and_local_scale || link.tweenId < 0) continue;
      const FTween& t = engine.m_tweener->m_tweens[static_cast<size_t>(link.tweenId)];
      if (t.alive) out.push_back({t.startVal.x, t.endVal.x, t.duration, t.delay});
    }
    return out;
  }
  // Each drawn character is a child sprite of the label, so "&12" counts 3.
  int glyphs(int s) { return stage().font().spriteEngine().sprite(seat(s).m_label).childAmount; }
};

// A pop is a rise from 1 to the peak in 0.15 s and a fall back to 1 in 0.25 s. The marks' rise
// starts 0.15 s late, hence the separate first delay.
void expectPops(const std::vector<Pop>& got, float peak, float firstDelay) {
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FLOAT_EQ(got[0].from, 1);
  EXPECT_FLOAT_EQ(got[0].to, peak);
  EXPECT_FLOAT_EQ(got[0].duration, 0.15f);
  EXPECT_FLOAT_EQ(got[0].delay, firstDelay);
  EXPECT_FLOAT_EQ(got[1].from, peak);
  EXPECT_FLOAT_EQ(got[1].to, 1);
  EXPECT_FLOAT_EQ(got[1].duration, 0.25f);
  EXPECT_FLOAT_EQ(got[1].delay, 0.2f);
}

TEST_F(CornerMarksTest, TheLabelShowsItsTextAndPopsWithTheMarks) {
  start();
  toGame(0);
  TouchControllerLogic& c = seat(0);
  FSpriteEngine& fontSprites = stage().font().spriteEngine();
  // In the game the label stands beside the corner on the screen side, read along the diagonal.
  EXPECT_FLOAT_EQ(fontSprites.sprite(c.m_label).localPos.x, 120);
  EXPECT_FLOAT_EQ(fontSprites.sprite(c.m_label).localPos.y, -120);
  for (const char* text : {"&12  ", ""}) {
    SCOPED_TRACE(std::string("text \"") + text + "\"");
    // Lets earlier pops run out, since expectPops wants exactly two live scale tweens on each
    // sprite.
    run(0.6);
    c.changeLabel(text);
    EXPECT_EQ(glyphs(0), std::string(text).empty() ? 0 : 3) << "the blanks draw nothing";
    // The pop is expected for the empty text too, although it has no glyphs to show.
    expectPops(pops(fontSprites, c.m_label), 1.05f, 0);
    expectPops(pops(stage().sprites(), c.m_crown), 1.1f, 0.15f);
    expectPops(pops(stage().sprites(), c.m_helmet), 1.1f, 0.15f);
  }
  run(0.6);
  EXPECT_FLOAT_EQ(fontSprites.sprite(c.m_label).scale, 1) << "back to its size";
}

TEST_F(CornerMarksTest, CrownAndHelmetMarksSitOnTheGameBase) {
  start();
  toGame(1);
  TouchControllerLogic& c = seat(1);
  EXPECT_FALSE(shown(c.m_crown));
  EXPECT_FALSE(shown(c.m_helmet));
  c.setCrown(true);
  c.setHelmet(true);
  EXPECT_TRUE(shown(c.m_crown));
  EXPECT_TRUE(shown(c.m_helmet));
  EXPECT_TRUE(shown(c.m_gameBase)) << "the mark alone, not its parent";
  for (int mark : {c.m_crown, c.m_helmet}) {
    EXPECT_FLOAT_EQ(stage().sprites().sprite(mark).localPos.x, 50);
    EXPECT_FLOAT_EQ(stage().sprites().sprite(mark).localPos.y, -50);
  }
  c.setHelmet(false);
  EXPECT_FALSE(shown(c.m_helmet));
  EXPECT_TRUE(shown(c.m_crown));
  // The next game starts without marks.
  ASSERT_TRUE(c.showController(CT::NONE));
  settle();
  toGame(1);
  EXPECT_FALSE(shown(c.m_crown));
}

struct Sample {
  double at;  // seconds after the flash began
  Look look;
};
struct FlashCase {
  int kind;
  std::vector<Sample> samples;
};

// Samples lie at least 0.1 s from a change of look, so a frame of overshoot does not matter. Kind
// 0 alternates lit and dark every half second, kind 1 stays dark for 2 s and then flashes small,
// kind 2 goes from one big flash to small ones, kind 3 flashes once, and kind 7 starts nothing.
TEST_F(CornerMarksTest, TheFourFlashChains) {
  const std::vector<FlashCase> cases = {
      {0, {{0.1, Look::Lit}, {0.6, Look::Dark}, {1.1, Look::Lit}, {1.6, Look::Dark}, {2.1, Look::Lit}}},
      {1, {{0.1, Look::Dark}, {1.9, Look::Dark}, {2.1, Look::SmallLit}, {2.6, Look::Dark}, {3.1, Look::SmallLit}}},
      {2, {{0.1, Look::Lit}, {0.6, Look::Dark}, {1.1, Look::SmallLit}, {1.6, Look::Dark}, {2.1, Look::SmallLit}}},
      {3, {{0.1, Look::Lit}, {0.4, Look::Dark}, {1.0, Look::Dark}, {2.1, Look::Dark}}},
      {7, {{0.1, Look::Dark}, {1.1, Look::Dark}}},
  };
  start();
  toGame(2);
  for (const FlashCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    seat(2).flash(-1);  // ends the previous chain
    // flash(-1) stops the chain but leaves the look as it was, so this message to seat 2 is needed
    // to begin every case dark.
    seat(2).handleEventByMessage("flash once off", 2);
    run(0.1);
    const double begin = driver().clock();
    seat(2).flash(c.kind);
    float widest = 0;
    for (const Sample& s : c.samples) {
      // Steps single frames, because the swelling is brief and would be missed by looking only at
      // the sample times.
      while (driver().clock() - begin < s.at) {
        frames(1);
        widest = std::max(widest, visualScale(2));
      }
      EXPECT_EQ(look(2), s.look) << "at " << s.at << " s: " << nameOf(look(2));
    }
    if (c.kind == 2) {
      EXPECT_GT(widest, 1.2f) << "the highlight swells the controller";
    } else {
      EXPECT_FLOAT_EQ(widest, 1);
    }
    EXPECT_FLOAT_EQ(visualScale(2), 1);
  }
}

TEST_F(CornerMarksTest, FlashesBelongToTheirSeat) {
  start();
  toGame(0);
  toGame(1);
  seat(0).flash();
  seat(1).flash();
  // A quarter second in is the middle of the first lit phase. The later samples, half a second
  // apart, fall mid-phase too: dark at 0.75 s, lit at 1.25 s and so on.
  run(0.25);
  ASSERT_EQ(look(0), Look::Lit);
  seat(0).flash(-1);  // cancels seat 0's chain only
  std::vector<Look> seen0, seen1;
  for (int i = 0; i < 4; ++i) {
    run(0.5);
    seen0.push_back(look(0));
    seen1.push_back(look(1));
  }
  EXPECT_EQ(seen0, (std::vector<Look>{Look::Lit, Look::Lit, Look::Lit, Look::Lit})) << "stopped where it was";
  EXPECT_EQ(seen1, (std::vector<Look>{Look::Dark, Look::Lit, Look::Dark, Look::Lit}));
}

TEST_F(CornerMarksTest, FlashOutsideTheGameDoesNothingAndAHighlightEndsDarkWhenTheGameIsLeft) {
  start();
  toGame(3);
  seat(3).flash();
  run(0.1);
  ASSERT_TRUE(seat(3).showController(CT::AIGAME, false));
  seat(3).flash(3);  // not in GAME: the big loop goes on
  run(0.5);
  EXPECT_EQ(look(3), Look::Dark);
  // Now 1.1 s into the big loop, which is lit again. Had flash(3) been accepted, its single flash
  // would be long over and the seat dark.
  run(0.5);
  EXPECT_EQ(look(3), Look::Lit);

  ASSERT_TRUE(seat(3).showController(CT::GAME, false));
  seat(3).highlight();
  run(0.2);
  ASSERT_TRUE(seat(3).showController(CT::AIGAME, false));
  run(0.4);
  EXPECT_EQ(look(3), Look::Dark);
  // Reaches 2.1 s after the highlight began, a moment at which a seat still in the game would show
  // the small light.
  run(1.5);
  EXPECT_EQ(look(3), Look::Dark) << "no small flash once the seat left the game";
}

TEST_F(CornerMarksTest, OutShowsOutKeepsTheButtonDarkAndIgnoresFlashesUntilTheNextGame) {
  start();
  toGame(0);
  seat(0).flash();
  run(0.1);
  ASSERT_EQ(look(0), Look::Lit);
  seat(0).setPlayerIsOut(0);
  EXPECT_EQ(look(0), Look::Dark);
  EXPECT_EQ(glyphs(0), 3) << "\"OUT\"";
  EXPECT_FALSE(seat(0).m_active);
  // Reaches 1.3 s after the flash began, inside what would have been the loop's second lit phase,
  // so a surviving step would show.
  run(1.2);
  EXPECT_EQ(look(0), Look::Dark) << "the pending steps are dropped";
  seat(0).flash();
  seat(0).highlight();
  run(0.1);
  EXPECT_EQ(look(0), Look::Dark);
  // The next game's show step resets the controller.
  ASSERT_TRUE(seat(0).showController(CT::NONE));
  settle();
  toGame(0);
  seat(0).flash();
  run(0.1);
  EXPECT_EQ(look(0), Look::Lit);
}

TEST_F(CornerMarksTest, TheLobbyBlinksOnGameTimeAndStandsStillWhilePaused) {
  start();
  stage().enterLobby();
  settle();
  float last = visualScale(0);
  int pulses = 0;
  // Counts a pulse when the scale jumps by more than 0.01 within one frame; the shrinking that
  // follows does not count. The last scale is kept between calls, so a pulse on the boundary is
  // not lost.
  auto watch = [&](double seconds) {
    const double end = driver().clock() + seconds;
    while (driver().clock() < end) {
      frames(1);
      const float now = visualScale(0);
      if (now > last + 0.01f) ++pulses;
      last = now;
    }
  };
  seat(0).startBlinking();
  frames(1);
  EXPECT_GT(visualScale(0), 1.03f) << "the first pulse comes at once";
  last = visualScale(0);
  // The first pulse was seen by the check above, outside watch(), so it is entered by hand.
  pulses = 1;
  watch(2.0);  // pulses at 0.8 and 1.6 s of game time
  EXPECT_EQ(pulses, 3);
  BattleScene::m_paused = true;
  // The driver's clock runs on during the pause, so watch() still ends while the blink's timer
  // waits.
  watch(2.0);
  EXPECT_EQ(pulses, 3) << "game time stood still";
  BattleScene::m_paused = false;
  // The pause began about 0.4 s after the pulse at 1.6 s. The next is due 0.4 s into this watch
  // and the one after at 1.2 s, so exactly one falls inside.
  watch(0.9);
  EXPECT_EQ(pulses, 4);
  seat(0).startBlinking();  // pulses again at once and starts the 0.8 s over
  frames(1);
  EXPECT_GT(visualScale(0), 1.03f);
  last = visualScale(0);
  pulses = 0;
  // By the old rhythm a pulse would come about 0.3 s from here; none in 0.7 s shows that the
  // interval was restarted.
  watch(0.7);
  EXPECT_EQ(pulses, 0);
  seat(0).stopBlinking();
  watch(2.0);
  EXPECT_EQ(pulses, 0);
  EXPECT_FLOAT_EQ(visualScale(0), 1);
}

}  // namespace
