// The flying notes: their size stages through a long song, their colours, corners and flights, their
// removal when the flight is over, when the visual step sends them, and a full sprite pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/BattleParams.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "tests/battle_scoring/ScoringSupport.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace scoring;
using plat::Vector3;

// Copies the ids, so the list a test holds stays as it was while sprites come and go. Only the
// first m_aliveCount entries of m_aliveList are taken as live.
std::vector<int> liveNotes() {
  const FSpriteEngine& e = *BS::p_uiSE2;
  return {e.m_aliveList.begin(), e.m_aliveList.begin() + e.m_aliveCount};
}

// The sprites that appeared since `before`.
std::vector<int> newNotes(const std::vector<int>& before) {
  std::vector<int> out;
  // The comparison is by id alone, so a sprite that took over an id listed in `before` would not
  // be reported as new.
  for (int id : liveNotes())
    if (std::find(before.begin(), before.end(), id) == before.end()) out.push_back(id);
  return out;
}

// A reference to the live sprite, which changes as frames run; a test that needs an earlier
// position keeps a copy.
const FSprite& note(int id) { return BS::p_uiSE2->sprite(id); }

class Notes : public ScoringTest {
 protected:
  void SetUp() override {
    // The base class brings the game to the battle first; enterGame and the highlight both work on
    // the scene it sets up.
    ScoringTest::SetUp();
    enterGame(Modes::Original);
    BS::m_notesDisabled = true;  // the visual step sends none; the tests call addNote
    // Set before the highlight below, which makes this the start of the song: the tests then write
    // 100 plus the seconds sung.
    BS::m_gameTime = 100;
    BS::highLightPlayer(0);
  }

  // addNote, returning the sprite it made (-1 none).
  static int add(int seat, bool scoreNote) {
    const std::vector<int> before = liveNotes();
    BS::addNote(seat, scoreNote);
    const std::vector<int> added = newNotes(before);
    // -1 also comes back when more than one sprite appeared, so a valid id means exactly one was
    // made.
    return added.size() == 1 ? added[0] : -1;
  }
};

TEST_F(Notes, PlainNotesShrinkAsTheSongGoesOn) {
  struct Step {
    float since;  // seconds since the highlight
    float size;
  };
  // The times lie 0.1 s either side of the borders at 5 and 10 seconds: 4.9 still gives 0.7 and
  // 5.1 already gives 0.5.
  const Step steps[] = {{0.1f, 0.7f}, {4.9f, 0.7f}, {5.1f, 0.5f}, {9.9f, 0.5f}, {10.1f, 0.65f}, {20, 0.65f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.since);
    // The clock is moved by hand and no frame runs, so the notes of earlier steps do not fly on in
    // between.
    BS::m_gameTime = 100 + s.since;
    const int id = add(0, false);
    ASSERT_GE(id, 0);
    EXPECT_FLOAT_EQ(note(id).scale, s.size);
  }
  // A new holder starts the song again.
  BS::highLightPlayer(1);
  // The clock stands at 120 here. Counted from seat 0's highlight this would be 20.1 s and the
  // last stage; counted from seat 1's it is 0.1 s and the first.
  BS::m_gameTime += 0.1f;
  EXPECT_FLOAT_EQ(note(add(1, false)).scale, 0.7f);
}

TEST_F(Notes, EachSeatsNotesTakeItsColourToItsCorner) {
  // Positions are measured from the screen's centre in UI units with y upwards, so each target
  // lies 50 units outside a corner: seat 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  const float W = RvDeviceInfo::screenWidthUIScaled, H = RvDeviceInfo::screenHeightUIScaled;
  struct Seat {
    plat::Color color;
    float x, y, angle;
  };
  const Seat seats[] = {{{0.75f, 0, 0}, -W / 2 - 50, H / 2 + 50, 225},
                        {{0, 0.3f, 1}, W / 2 + 50, H / 2 + 50, 135},
                        {{1, 0.5f, 0}, -W / 2 - 50, -H / 2 - 50, 315},
                        {{0, 0.9f, 0.1f}, W / 2 + 50, -H / 2 - 50, 45}};
  std::vector<int> ids;
  std::vector<Vector3> starts;
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    const int id = add(s, false);
    ASSERT_GE(id, 0);
    ids.push_back(id);
    // Copied before any time runs, because the tolerance further down is a share of the whole way
    // from here.
    starts.push_back(note(id).globalPos);
    const plat::Color c = note(id).color;
    EXPECT_NEAR(c.r, seats[s].color.r, 1e-6f);
    EXPECT_NEAR(c.g, seats[s].color.g, 1e-6f);
    EXPECT_NEAR(c.b, seats[s].color.b, 1e-6f);
    EXPECT_NEAR(c.a, 0.3f, 1e-6f);
    // Adding 360 before the remainder lets a negative angle match: -45 becomes 315.
    EXPECT_NEAR(std::fmod(note(id).angle + 360, 360), seats[s].angle, 1e-3f);
  }
  // A plain note lives 3 s, so at 2.9 s it is close to its corner but can still be read.
  run.seconds(2.9);  // nearly there
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    const Vector3 at = note(ids[static_cast<size_t>(s)]).globalPos;
    const Vector3 from = starts[static_cast<size_t>(s)];
    // Within a tenth of the way of its corner; the sway adds at most 25 either side along x.
    EXPECT_NEAR(at.x, seats[s].x, 0.1f * std::fabs(seats[s].x - from.x) + 25.5f);
    // There is no sway on this axis, so half a unit beyond the tenth of the way is enough.
    EXPECT_NEAR(at.y, seats[s].y, 0.1f * std::fabs(seats[s].y - from.y) + 0.5f);
    EXPECT_EQ(BS::p_uiSE2->aliveTweenCount(ids[static_cast<size_t>(s)]), 2) << "flight and sway, all the way";
  }
}

TEST_F(Notes, AScoreNotePopsAndFlashesWhite) {
  struct Case {
    Modes mode;
    float from, to;
  };
  for (const Case& c : {Case{Modes::Original, 1.8f, 1.2f}, Case{Modes::Phantom, 3, 1.8f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Changing the style alone is enough: the battle stays in the root state that enterGame made
    // current, so addNote still works.
    BS::m_currentMode = c.mode;
    const int id = add(2, true);
    ASSERT_GE(id, 0);
    EXPECT_FLOAT_EQ(note(id).scale, c.from);
    run.seconds(0.15);
    // Seat 2's own colour has no blue at all, so blue above one half can only come from the white
    // flash.
    EXPECT_GT(note(id).color.b, 0.5f) << "white at the height of the flash";
    // Now 0.55 s into a 2 s flight: the pop and the flash are over, and the note has its final
    // size and its seat's orange again.
    run.seconds(0.4);
    EXPECT_NEAR(note(id).scale, c.to, 1e-3f);
    EXPECT_NEAR(note(id).color.r, 1, 1e-3f);
    EXPECT_NEAR(note(id).color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(note(id).color.b, 0, 1e-3f);
  }
}

TEST_F(Notes, ANoteGoesWhenItsFlightIsOver) {
  struct Case {
    bool scoreNote;
    double flight;
  };
  for (const Case& c : {Case{false, 3}, Case{true, 2}}) {
    SCOPED_TRACE(c.scoreNote ? "score note" : "plain note");
    const int id = add(1, c.scoreNote);
    ASSERT_GE(id, 0);
    // Looks 0.1 s before and 0.1 s after the end: 2.9 and 3.1 s for a plain note, 1.9 and 2.1 s
    // for a score note.
    run.seconds(c.flight - 0.1);
    EXPECT_TRUE(BS::p_uiSE2->isAlive(id));
    run.seconds(0.2);
    EXPECT_FALSE(BS::p_uiSE2->isAlive(id));
  }
  EXPECT_TRUE(liveNotes().empty());
  EXPECT_EQ(BS::p_uiSE2->m_tweener->m_tweensAlive, 0) << "the endless sway went with its note";
}

TEST_F(Notes, NoneForNobodyOrOutsideAGame) {
  EXPECT_EQ(add(-1, false), -1);
  EXPECT_EQ(add(-1, true), -1);
  // Clears the current state, so isInGame turns false although seat 0 is a valid seat.
  leaveGame();
  ASSERT_FALSE(BS::isInGame());
  EXPECT_EQ(add(0, true), -1);
}

// What the visual step sends over two seconds of singing, and after one award.
TEST_F(Notes, TheVisualStepSendsThemWhileSomeoneSings) {
  struct Case {
    const char* name;
    Modes mode;
    bool lowEnd;
    bool disabled;
    int holder;
    bool plain, score;
  };
  const Case cases[] = {
      {"a tenor sings", Modes::Original, false, false, 1, true, true},
      {"low-end device: no plain notes", Modes::Original, true, false, 1, false, true},
      {"phantom style: none from the scoring", Modes::Phantom, false, false, 1, false, false},
      {"the lady sings", Modes::FatLady, false, false, 4, false, false},
      {"outside play", Modes::Original, false, true, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sending stops before the wait, which outlasts the 3 s flight; otherwise notes of the case
    // before would be counted in this one.
    BS::m_notesDisabled = true;
    run.seconds(3.2);  // every earlier note has landed
    ASSERT_TRUE(liveNotes().empty());
    BS::m_currentMode = c.mode;
    BattleParams::LOW_END = c.lowEnd;
    BS::m_notesDisabled = c.disabled;
    BS::m_highlightedPlayer = c.holder;
    // Drops any request left by the case before, so that the score note counted below belongs to
    // this case's award.
    BS::m_scoreNotePlayer = -1;
    run.seconds(2);
    const int plain = static_cast<int>(liveNotes().size());
    EXPECT_EQ(plain > 0, c.plain) << plain << " notes";
    if (c.plain) {
      // Two seconds hold at most three sends, for instance at 0, 0.8 and 1.6 s, and none of them
      // lands within that time.
      EXPECT_LE(plain, 3) << "one every 0.8 s";
    }

    const std::vector<int> before = liveNotes();
    // An award to seat 4 scores nothing, so the request is written directly to show that the
    // visual step sends no note for her either.
    if (c.holder == 4)
      BS::m_scoreNotePlayer = 4;
    else
      BS::awardPoints(1000, c.holder);
    run.frames(1);
    const std::vector<int> added = newNotes(before);
    int score = 0;
    // A plain note may leave in the same frame, so size tells them apart: plain notes are 0.7 at
    // most, while a score note in Original starts at 1.8.
    for (int id : added) score += note(id).scale > 1.5f;
    EXPECT_EQ(score, c.score ? 1 : 0);
    // Where score notes are sent, the request must be cleared once served, or the next frame would
    // send another.
    if (c.holder != 4 && c.mode != Modes::Phantom && !c.disabled) {
      EXPECT_EQ(BS::m_scoreNotePlayer, -1);
    }
  }
  // A static that outlives this test, so it is put back for the tests after it.
  BattleParams::LOW_END = false;
}

TEST_F(Notes, AFullSpritePoolSkipsNotesAndSchedulesNothing) {
  std::vector<int> fillers;
  // addSprite returns a negative id once the pool is full, which ends the loop with every slot
  // taken.
  for (int id; (id = BS::p_uiSE2->addSprite(Vector3{}, FFrame{0, 0, 8, 8})) >= 0;) fillers.push_back(id);
  ASSERT_EQ(static_cast<int>(fillers.size()), BS::p_uiSE2->capacity());
  // A note that is made holds one event for its removal, so an unchanged count shows that none was
  // scheduled.
  const int held = MkEventManager::heldEventCount();
  {
    testsupport::LogCapture log(plat::LogLevel::Warning);
    BS::addNote(0, false);
    BS::addNote(0, true);
    EXPECT_EQ(MkEventManager::heldEventCount(), held) << "no removal for a note never made";
    EXPECT_EQ(log.warnings(), 1) << "said once: " << log.all();
  }
  // A whole song into a full pool.
  BS::m_notesDisabled = false;
  BS::awardPoints(1000, 0);
  run.seconds(2);
  // Neither the plain notes of two seconds nor the score note asked for by the award found a slot
  // or pushed a filler out.
  EXPECT_EQ(BS::p_uiSE2->m_aliveSprites, static_cast<int>(fillers.size()));

  // Room again: notes fly.
  BS::p_uiSE2->removeSprite(fillers.back());
  BS::m_notesDisabled = true;
  // Counted afresh, because two seconds of frames have passed since the first count.
  const int heldNow = MkEventManager::heldEventCount();
  EXPECT_GE(add(0, true), 0);
  EXPECT_EQ(MkEventManager::heldEventCount(), heldNow + 1);
}

// The frame path after start-up: taking the light, scores with their crown and helmet rules and labels,
// notes and fades run on fixed tables.
TEST_F(Notes, ASongAllocatesNothing) {
  setGame(Modes::Original, {0, 1, 2, 3}, {0, 0, 0, 0}, -1);
  // In act 3 the helmets are given out in this style, so their rule is part of what is measured.
  BS::m_roundNumber = 3;
  auto song = [] {
    for (int seat : {1, 2, 0}) {
      BS::highLightPlayer(seat);
      for (int i = 0; i < 3; ++i) {
        // Without a seat the award goes to whoever holds the light, here the seat just
        // highlighted.
        BS::awardPoints(1000);
        BS::addNote(seat, false);
        BS::addNote(seat, true);
      }
    }
    BS::awardPoints(-1000, 0);
    BS::fadeOutActiveChant(0.1f);
    for (int i = 0; i < 6; ++i) BS::updateChantFades();
    (void)BS::calculateResults();
  };
  song();  // once to warm up
  // Longer than a plain note's flight, so the sprites of the first song are free again when the
  // second begins.
  run.seconds(3.2);
  setGame(Modes::Original, {0, 1, 2, 3}, {0, 0, 0, 0}, -1);
  // Starts counting only after setGame, so that only the song itself is measured.
  testsupport::AllocationCounter allocations;
  song();
  EXPECT_EQ(allocations.count(), 0);
}

// On a screen wider than 1024 pixels the note starts from the tenor's position divided by the screen
// scale factor, 2 above it, projected by the main camera and taken from the screen's centre.
TEST(NoteStart, FollowsTheProjectedTenor) {
  for (int width : {1024, 1280}) {
    SCOPED_TRACE(width);
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    // Each width needs its own game, since the screen size is given at start-up: 1024x576, then
    // 1280x720.
    hub::HubRun run({{"tutorial", 1}}, road::config(width, width * 9 / 16));
    ASSERT_TRUE(run.reachBattle());
    BS::m_menuMode = false;
    scoring::enterGame(Modes::Original);
    const Vector3 tenorAt{2, 0, -1.5f};
    BS::m_players[1]->setPosition(tenorAt);
    const std::vector<int> before = liveNotes();
    BS::addNote(1, false);
    const std::vector<int> added = newNotes(before);
    ASSERT_EQ(added.size(), 1u);
    const float divide = width > 1024 ? RvDeviceInfo::screenScaleFactor : 1;
    // Makes sure that the wide screen really has a factor above 1; with a factor of 1 the division
    // could be left out unnoticed.
    ASSERT_GT(divide, width > 1024 ? 1.01f : 0.99f);
    const Vector3 screen = plat::Camera::main()->worldToScreenPoint(tenorAt / divide + Vector3{0, 2, 0});
    // Moves the origin from the screen's corner to its centre, by 640 and 360 at 1280x720.
    const Vector3 expected = screen - Vector3{width * 0.5f, (width * 9 / 16) * 0.5f, 0};
    const Vector3 start = note(added[0]).globalPos;
    EXPECT_NEAR(start.x, expected.x, 1e-3f);
    EXPECT_NEAR(start.y, expected.y, 1e-3f);
    EXPECT_NEAR(start.z, expected.z, 1e-3f);
    // No fixture stands behind this test, so it leaves the game state itself before `run` is
    // destroyed at the end of the loop body.
    scoring::leaveGame();
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }
}

}  // namespace
