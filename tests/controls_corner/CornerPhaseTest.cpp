// The controller's phases: every show and hide step as a table of the slides it starts and the
// "reset controller" it posts, hideController per phase, the quarter turn of each seat, the refusal
// while something still moves, and a countdown that starts while the robots are still turning in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/controls_corner/CornerFixture.h"

namespace {

using cornertest::CornerTest;
using plat::Vector2;
using plat::Vector3;
using CT = ControllerType;

// Gives the trace messages a readable phase name. The switch has no default, so a compiler that
// checks enum switches can point out a phase added later; a value outside the enum falls through
// to "?".
const char* nameOf(CT t) {
  switch (t) {
    case CT::NONE: return "NONE";
    case CT::IDLE: return "IDLE";
    case CT::JOINED: return "JOINED";
    case CT::AI: return "AI";
    case CT::GAME: return "GAME";
    case CT::AIGAME: return "AIGAME";
    case CT::VIRTUAL: return "VIRTUAL";
  }
  return "?";
}

// Pairs a printable name with a pointer to the member that holds the sprite id, so one table
// serves every seat: the id is looked up with c.*n.id on whichever controller is being examined.
struct NamedSprite {
  const char* name;
  int TouchControllerLogic::*id;
};
// Only sprites listed here are examined by slides(), so a tween on a controller sprite that is not
// in the table would go unnoticed by the tests. The name "label" also selects the engine in
// slides(), so it must not be renamed on its own.
const NamedSprite kSprites[] = {
    {"lobbyBase", &TouchControllerLogic::m_lobbyBase},
    {"lobbyBaseLit", &TouchControllerLogic::m_lobbyBaseLit},
    {"gameBase", &TouchControllerLogic::m_gameBase},
    {"gameBaseLit", &TouchControllerLogic::m_gameBaseLit},
    {"tempGameBase", &TouchControllerLogic::m_tempGameBase},
    {"tempGameBaseLit", &TouchControllerLogic::m_tempGameBaseLit},
    {"lobbyButton", &TouchControllerLogic::m_lobbyButton},
    {"lobbyButtonLit", &TouchControllerLogic::m_lobbyButtonLit},
    {"lobbyButton2", &TouchControllerLogic::m_lobbyButton2},
    {"lobbyButtonLit2", &TouchControllerLogic::m_lobbyButtonLit2},
    {"tempGameButton", &TouchControllerLogic::m_tempGameButton},
    {"tempGameButtonLit", &TouchControllerLogic::m_tempGameButtonLit},
    {"gameButton", &TouchControllerLogic::m_gameButton},
    {"gameButtonLit", &TouchControllerLogic::m_gameButtonLit},
    {"attractButton", &TouchControllerLogic::m_attractButton},
    {"crown", &TouchControllerLogic::m_crown},
    {"helmet", &TouchControllerLogic::m_helmet},
    {"gear", &TouchControllerLogic::m_gear},
    {"gear2", &TouchControllerLogic::m_gear2},
    {"triangle", &TouchControllerLogic::m_triangle},
    {"triangle2", &TouchControllerLogic::m_triangle2},
    {"arrow", &TouchControllerLogic::m_arrow},
    {"arrow2", &TouchControllerLogic::m_arrow2},
    {"label", &TouchControllerLogic::m_label},
};

// One position tween. The points are in the controller's own frame, which is why one expected list
// fits all four seats although each is rotated differently. Duration and delay are in seconds.
struct Slide {
  std::string sprite;
  Vector2 from, to;
  float duration, delay;
};

// Turns a list into failure text, so that a mismatch prints both what runs and what was expected.
std::string describe(const std::vector<Slide>& slides) {
  std::string out;
  for (const Slide& s : slides)
    out += s.sprite + " (" + std::to_string(s.from.x) + "," + std::to_string(s.from.y) + ")->(" +
           std::to_string(s.to.x) + "," + std::to_string(s.to.y) + ") " + std::to_string(s.duration) + "s after " +
           std::to_string(s.delay) + "; ";
  return out.empty() ? "nothing" : out;
}

// Absolute tolerance of a thousandth, used for units and seconds alike: 0.25 matches 0.2505 but
// not 0.252.
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

class CornerPhaseTest : public CornerTest {
 protected:
  // The position tweens running on the controller's sprites (the label's in the font engine).
  std::vector<Slide> slides(int s) {
    std::vector<Slide> out;
    TouchControllerLogic& c = seat(s);
    for (const NamedSprite& n : kSprites) {
      const int id = c.*n.id;
      // A negative id means the controller has no such sprite, and it must not reach the engine as
      // an index.
      if (id < 0) continue;
      // An id counts only within its own engine. Looking up the label's id among the UI sprites
      // would read some other sprite's tweens.
      FSpriteEngine& engine = std::string(n.name) == "label" ? stage().font().spriteEngine() : stage().sprites();
      const FSprite& sp = engine.sprite(id);
      for (int i = 0; i < sp.tweenAmount; ++i) {
        const FSpriteTween& link = sp.tweens[static_cast<size_t>(i)];
        // The id is checked before the cast below, because a negative number cast to size_t
        // becomes a huge index.
        if (link.property != TweenProperty::position || link.tweenId < 0) continue;
        const FTween& t = engine.m_tweener->m_tweens[static_cast<size_t>(link.tweenId)];
        // A sprite may still link to a tween that has ended; counting it would report a slide that
        // no longer runs.
        if (!t.alive) continue;
        out.push_back({n.name, {t.startVal.x, t.startVal.y}, {t.endVal.x, t.endVal.y}, t.duration, t.delay});
      }
    }
    // Sorting by name makes the result independent of table order, so same() can compare entry by
    // entry.
    std::sort(out.begin(), out.end(), [](const Slide& a, const Slide& b) { return a.sprite < b.sprite; });
    return out;
  }
  // Sorts only b, so a has to come from slides(), which is sorted already. The order of two slides
  // with the same sprite name would be undefined, so an expected list should name each sprite
  // once. Both lists are copies, and the case tables stay as written.
  static bool same(std::vector<Slide> a, std::vector<Slide> b) {
    std::sort(b.begin(), b.end(), [](const Slide& x, const Slide& y) { return x.sprite < y.sprite; });
    // Catches missing and surplus slides, and keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].sprite != b[i].sprite || !near(a[i].from.x, b[i].from.x) || !near(a[i].from.y, b[i].from.y) ||
          !near(a[i].to.x, b[i].to.x) || !near(a[i].to.y, b[i].to.y) || !near(a[i].duration, b[i].duration) ||
          !near(a[i].delay, b[i].delay))
        return false;
    }
    return true;
  }
  // The running quarter turn, if any.
  const FTween* turn(int s) {
    const FEntity& e = stage().entities().m_entities[static_cast<size_t>(seat(s).m_entityId)];
    for (int i = 0; i < e.tweenAmount; ++i) {
      const FEntityTween& link = e.tweens[static_cast<size_t>(i)];
      if (link.property != TweenProperty::local_rot || link.tweenId < 0) continue;
      const FTween& t = stage().entities().m_tweener.m_tweens[static_cast<size_t>(link.tweenId)];
      if (t.alive) return &t;
    }
    return nullptr;
  }
  // Brings a seat from NONE to the phase a case starts in. It relies on the previous case having
  // put the seat back to NONE. VIRTUAL has no route here, so a case starting there would leave the
  // seat where it was.
  void walkTo(int s, CT phase) {
    switch (phase) {
      case CT::NONE: break;
      case CT::IDLE: toIdle(s); break;
      case CT::JOINED: toJoined(s); break;
      case CT::AI: toAI(s); break;
      case CT::GAME: toGame(s); break;
      case CT::AIGAME: toAIGame(s); break;
      case CT::VIRTUAL: break;
    }
  }
  // The delays after which "reset controller" came for seat s since `since`.
  std::vector<double> resetsSince(int s, double since) {
    std::vector<double> out;
    for (double t : stage().tenor(s).m_resetTimes)
      if (t > since) out.push_back(t - since);
    return out;
  }
  Vector3 rotationOf(int s) { return stage().entities().m_entities[static_cast<size_t>(seat(s).m_entityId)].rotation; }
  // Looks in the UI sprite engine, so it does not suit the label's id.
  Vector3 worldOf(int sprite) { return stage().sprites().sprite(sprite).globalPos; }
  // Seat s's controller frame point in world units.
  Vector3 cornerPoint(int s, Vector2 local) {
    const Vector3 corner = stage().entities().m_entities[static_cast<size_t>(seat(s).m_entityId)].position;
    const float a = static_cast<float>(seat(s).m_rotation) * 3.14159265f / 180.0f;
    return {corner.x + local.x * std::cos(a) - local.y * std::sin(a),
            corner.y + local.x * std::sin(a) + local.y * std::cos(a), 0};
  }
};

// In the controller's frame +x and -y point into the screen. The turned pair belongs to the
// computer seat, whose frame is rotated by a further -90 degrees: that takes (110, 110) to (110,
// -110), which is kBase, and (-200, -200) to (-200, 200), which is kOffCorner.
constexpr Vector2 kOffCorner{-200, 200}, kOffSide{-200, -200}, kBase{110, -110}, kBaseTurned{110, 110},
    kLobbyButton{80, -80};

// One row of the table: the switch from one phase to another, with `hides` passed on as the second
// argument of showController.
struct PhaseCase {
  CT from, to;
  bool hides;
  std::vector<Slide> slides;  // hide and show together, right after the switch
  double reset;               // seconds until "reset controller", or -1 for none
};

// Each row runs on all four seats in turn, on one stage, so every pass has to leave its seat at
// NONE with nothing moving.
TEST_F(CornerPhaseTest, EveryPhaseChangeStartsItsSlidesAndPostsItsReset) {
  // With its delay this slide ends 0.75 s after the switch, later than the 0.6 s the test runs
  // before it cleans up.
  const Slide lobbyButtonIn{"lobbyButton", kOffCorner, kLobbyButton, 0.5f, 0.25f};
  const Slide lobbyButtonOut{"lobbyButton", kLobbyButton, kOffCorner, 0.5f, 0};
  const std::vector<PhaseCase> cases = {
      {CT::NONE, CT::IDLE, true, {lobbyButtonIn}, -1},
      {CT::IDLE, CT::JOINED, true, {lobbyButtonOut, {"lobbyBase", kOffCorner, kBase, 0.5f, 0.25f}}, -1},
      {CT::IDLE, CT::AI, true,
       {lobbyButtonOut, {"tempGameBase", kOffCorner, kBase, 0.5f, 0}, {"tempGameBaseLit", kOffCorner, kBase, 0.5f, 0}},
       -1},
      {CT::NONE, CT::AI, true,
       {{"gameBase", kOffSide, kBaseTurned, 0.5f, 0.15f}, {"gameBaseLit", kOffSide, kBaseTurned, 0.5f, 0.15f}}, -1},
      {CT::IDLE, CT::NONE, true, {lobbyButtonOut}, -1},
      {CT::JOINED, CT::IDLE, true, {{"lobbyBase", kBase, kOffCorner, 0.5f, 0}, lobbyButtonIn}, -1},
      {CT::JOINED, CT::NONE, true,
       {{"tempGameBase", kBase, kOffCorner, 0.25f, 0}, {"tempGameBaseLit", kBase, kOffCorner, 0.25f, 0}}, 0.3},
      {CT::JOINED, CT::GAME, true, {}, -1},
      {CT::AI, CT::IDLE, true,
       {{"gameBase", kBaseTurned, kOffSide, 0.25f, 0}, {"gameBaseLit", kBaseTurned, kOffSide, 0.25f, 0}, lobbyButtonIn},
       0.3},
      {CT::AI, CT::NONE, true,
       {{"gameBase", kBaseTurned, kOffSide, 0.25f, 0}, {"gameBaseLit", kBaseTurned, kOffSide, 0.25f, 0}}, 0.3},
      {CT::AI, CT::AIGAME, false, {}, -1},
      {CT::GAME, CT::NONE, true,
       {{"label", kBase, kOffCorner, 0.25f, 0},
        {"gameBase", kBase, kOffCorner, 0.25f, 0},
        {"gameBaseLit", kBase, kOffCorner, 0.25f, 0}},
       0.25},
      {CT::AIGAME, CT::NONE, true,
       {{"label", kBase, kOffCorner, 0.25f, 0},
        {"gameBase", kBase, kOffCorner, 0.25f, 0},
        {"gameBaseLit", kBase, kOffCorner, 0.25f, 0}},
       0.25},
      {CT::GAME, CT::NONE, false, {}, -1},
      {CT::AIGAME, CT::GAME, false, {}, -1},
      {CT::JOINED, CT::JOINED, true, {}, -1},  // the same phase: nothing at all
  };
  start();
  for (const PhaseCase& c : cases) {
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE(std::string(nameOf(c.from)) + " -> " + nameOf(c.to) + (c.hides ? "" : " (no hide)") + ", seat " +
                   std::to_string(s));
      walkTo(s, c.from);
      ASSERT_EQ(seat(s).m_activeControllerType, c.from);
      // Taken before the switch, so that the reset delays are measured from the moment of the
      // call.
      const double at = plat::Time::time();
      ASSERT_TRUE(seat(s).showController(c.to, c.hides));
      EXPECT_EQ(seat(s).m_activeControllerType, c.to);
      // Read before any frame runs, while every tween still has its full delay ahead and none has
      // finished.
      const std::vector<Slide> now = slides(s);
      EXPECT_TRUE(same(now, c.slides)) << "running: " << describe(now) << "\nexpected: " << describe(c.slides);
      // Twice the longest reset delay in the table, 0.3 s, so a late or repeated reset would be
      // caught too.
      run(0.6);
      const std::vector<double> resets = resetsSince(s, at);
      if (c.reset < 0) {
        // The message is built only when the expectation fails, that is when the list has an
        // entry, so front() is never called on an empty one.
        EXPECT_TRUE(resets.empty()) << "a reset came after " << resets.front();
      } else {
        // Must be an ASSERT: the next line reads resets[0].
        ASSERT_EQ(resets.size(), 1u);
        // The margin of 1.5 / 60 is 0.025 s, since the event is only noticed when a frame delivers
        // it.
        EXPECT_NEAR(resets[0], c.reset, 1.5 / 60) << "\"reset controller\" within a frame of its delay";
      }
      // Back to the start for the next seat and row.
      seat(s).killTweens();
      stage().entities().removeEntityTweens(seat(s).m_entityId);
      seat(s).showController(CT::NONE, false);
      seat(s).reset();
      settle();
    }
  }
}

// Seats 0 to 2 take the human look and seat 3 the computer look, so both are checked side by side
// on one stage.
TEST_F(CornerPhaseTest, TheGameLookReplacesTheLobbyAtOnce) {
  start();
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE("seat " + std::to_string(s));
    toGame(s);
    const TouchControllerLogic& c = seat(s);
    EXPECT_NEAR(worldOf(c.m_gameBase).x, cornerPoint(s, kBase).x, 0.5f);
    EXPECT_NEAR(worldOf(c.m_gameBase).y, cornerPoint(s, kBase).y, 0.5f);
    EXPECT_NEAR(worldOf(c.m_lobbyBase).x, cornerPoint(s, kOffCorner).x, 0.5f) << "the lobby base went off the corner";
    EXPECT_NEAR(worldOf(c.m_lobbyBase).y, cornerPoint(s, kOffCorner).y, 0.5f);
    EXPECT_TRUE(shown(c.m_arrow));
    EXPECT_FALSE(shown(c.m_gear));
    EXPECT_FLOAT_EQ(stage().sprites().sprite(c.m_gameBase).color.a, 1.0f);
  }
  // A computer seat in the game: gear, bases at a quarter alpha.
  toAIGame(3);
  const TouchControllerLogic& robot = seat(3);
  EXPECT_TRUE(shown(robot.m_gear));
  EXPECT_FALSE(shown(robot.m_arrow));
  EXPECT_FLOAT_EQ(stage().sprites().sprite(robot.m_gameBase).color.a, 0.25f);
  EXPECT_NEAR(worldOf(robot.m_gameBase).x, cornerPoint(3, kBase).x, 0.5f);
  EXPECT_NEAR(worldOf(robot.m_gameBase).y, cornerPoint(3, kBase).y, 0.5f);
}

// Like PhaseCase but without a target, since hiding does not change the phase.
struct HideCase {
  CT phase;
  std::vector<Slide> slides;
  double reset;
};

// Uses seat 0 alone; the slides are in the controller's frame and do not depend on the seat.
TEST_F(CornerPhaseTest, HideControllerPlaysTheHideOfThePhaseAndKeepsIt) {
  const std::vector<HideCase> cases = {
      {CT::NONE, {}, -1},
      {CT::IDLE, {{"lobbyButton", kLobbyButton, kOffCorner, 0.5f, 0}}, -1},
      // A joined seat hidden for the info card: its lobby base slides out.
      {CT::JOINED, {{"lobbyBase", kBase, kOffCorner, 0.5f, 0}}, -1},
      {CT::AI, {{"gameBase", kBaseTurned, kOffSide, 0.25f, 0}, {"gameBaseLit", kBaseTurned, kOffSide, 0.25f, 0}}, 0.3},
      {CT::GAME,
       {{"label", kBase, kOffCorner, 0.25f, 0},
        {"gameBase", kBase, kOffCorner, 0.25f, 0},
        {"gameBaseLit", kBase, kOffCorner, 0.25f, 0}},
       0.25},
  };
  start();
  for (const HideCase& c : cases) {
    SCOPED_TRACE(nameOf(c.phase));
    walkTo(0, c.phase);
    const double at = plat::Time::time();
    // Unlike showController this leaves m_activeControllerType alone, which is checked both at
    // once and after the slides have ended.
    seat(0).hideController();
    EXPECT_EQ(seat(0).m_activeControllerType, c.phase);
    const std::vector<Slide> now = slides(0);
    EXPECT_TRUE(same(now, c.slides)) << "running: " << describe(now) << "\nexpected: " << describe(c.slides);
    run(0.6);
    const std::vector<double> resets = resetsSince(0, at);
    if (c.reset < 0) {
      EXPECT_TRUE(resets.empty());
    } else {
      ASSERT_EQ(resets.size(), 1u);
      EXPECT_NEAR(resets[0], c.reset, 1.5 / 60);
    }
    EXPECT_EQ(seat(0).m_activeControllerType, c.phase) << "the phase stays";
    // No tweens need killing here: the longest expected hide lasts 0.5 s without a delay, so it is
    // over after the 0.6 s above.
    seat(0).showController(CT::NONE, false);
    seat(0).reset();
    settle();
  }
}

// Angles around z in degrees. Each row turns by -90, for example seat 2 from 90 to 0.
struct TurnCase {
  int seat;
  float from, to;
};

TEST_F(CornerPhaseTest, TheComputerSeatTurnsAQuarterIntoItsCorner) {
  const std::vector<TurnCase> seats = {{0, 0, -90}, {1, -90, -180}, {2, 90, 0}, {3, -180, -270}};
  struct Previous {
    CT phase;
    float duration, delay;
  };
  // The turn's timing depends on the phase before. From IDLE it waits 0.5 s, as long as the lobby
  // button takes to slide out; from NONE it is practically instant at 0.01 s.
  const std::vector<Previous> previous = {{CT::NONE, 0.01f, 0}, {CT::IDLE, 0.5f, 0.5f}, {CT::JOINED, 0.5f, 0}};
  start();
  for (const TurnCase& t : seats) {
    for (const Previous& p : previous) {
      SCOPED_TRACE("seat " + std::to_string(t.seat) + " from " + nameOf(p.phase));
      const int s = t.seat;
      walkTo(s, p.phase);
      ASSERT_TRUE(seat(s).showController(CT::AI));
      // Fetched and read before settle(), after which the tween has ended.
      const FTween* tw = turn(s);
      ASSERT_NE(tw, nullptr);
      EXPECT_FLOAT_EQ(tw->startVal.z, t.from);
      EXPECT_FLOAT_EQ(tw->endVal.z, t.to);
      EXPECT_FLOAT_EQ(tw->duration, p.duration);
      EXPECT_FLOAT_EQ(tw->delay, p.delay);
      settle();
      EXPECT_FLOAT_EQ(rotationOf(s).z, t.to);
      // The game base now stands where the lobby base stood.
      const Vector3 base = worldOf(seat(s).m_gameBase), corner = cornerPoint(s, kBase);
      EXPECT_NEAR(base.x, corner.x, 0.5f);
      EXPECT_NEAR(base.y, corner.y, 0.5f);
      // Its computer-player game look undoes the turn at once.
      ASSERT_TRUE(seat(s).showController(CT::AIGAME, false));
      // Checked without running a frame, so the angle has to be set directly and not by another
      // tween.
      EXPECT_FLOAT_EQ(rotationOf(s).z, static_cast<float>(seat(s).m_rotation));
      seat(s).showController(CT::NONE, false);
      seat(s).reset();
      settle();
    }
  }
}

// The refusal has to leave the current phase untouched, so a caller can simply ask again later.
TEST_F(CornerPhaseTest, APhaseChangeIsRefusedWhileTheLobbyButtonSlides) {
  start();
  ASSERT_TRUE(seat(0).showController(CT::IDLE));
  frames(1);
  EXPECT_TRUE(seat(0).isControllerAnimating());
  EXPECT_FALSE(seat(0).showController(CT::JOINED));
  EXPECT_EQ(seat(0).m_activeControllerType, CT::IDLE);
  // Accepted although the button is still sliding, so repeating a request is not mistaken for a
  // conflict.
  EXPECT_TRUE(seat(0).showController(CT::IDLE)) << "asking for the phase it has is fine";
  settle();
  EXPECT_TRUE(seat(0).showController(CT::JOINED));
}

TEST_F(CornerPhaseTest, ACountdownStartedWhileTheRobotsTurnInLeavesEveryControllerInItsCorner) {
  // Fill the seats with robots and press START at once: the countdown asks each frame and switches
  // each seat as soon as it is still.
  start();
  stage().enterLobby();
  settle();
  // The seats come from IDLE, so each turn needs 1 s in all, 0.5 s of waiting and 0.5 s of
  // turning.
  for (int s = 0; s < 4; ++s) ASSERT_TRUE(seat(s).showController(CT::AI));
  bool done[4] = {false, false, false, false};
  // At 60 frames a second this is 3 s, ample for the 1 s turn.
  for (int f = 0; f < 180; ++f) {
    frames(1);
    for (int s = 0; s < 4; ++s) {
      if (done[s] || seat(s).isControllerAnimating()) continue;
      // Stores the answer, so a refused seat stays false and is asked again on the next frame,
      // while an accepted one is not switched twice.
      done[s] = seat(s).showController(CT::AIGAME, false);
    }
  }
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE("seat " + std::to_string(s));
    ASSERT_TRUE(done[s]);
    // Had a seat switched with its turn still pending, the tween would carry on and leave the
    // controller a quarter turn off, for example seat 0 at -90 instead of 0.
    EXPECT_FLOAT_EQ(rotationOf(s).z, static_cast<float>(seat(s).m_rotation));
    const Vector3 base = worldOf(seat(s).m_gameBase), corner = cornerPoint(s, kBase);
    EXPECT_NEAR(base.x, corner.x, 0.5f);
    EXPECT_NEAR(base.y, corner.y, 0.5f);
  }
}

}  // namespace
