// The lobby's seat tools and button steps that no flow of the game calls: what each does to the seats,
// the seat lists, the start cluster, the computer-player twist, the puffs and the puff sound, in a
// release build and in a debug build; and the panel, back-key and info-button steps with the delayed
// info card.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "frame/AndroidBackButton.h"
#include "platform/core/Audio.h"
#include "platform/core/Device.h"
#include "platform/core/Time.h"
#include "tests/battle_lobby/LobbySupport.h"

namespace {

using namespace lobbytest;
// The three phases a corner can hold here; NONE needs no letter, because each lobby is entered
// through enterAndShow, which returns true only once every corner is IDLE.
constexpr CT I = CT::IDLE, J = CT::JOINED, A = CT::AI;

// Frames until no corner slides or turns any more.
bool settled(LobbyRun& l) {
  // The answer is false when the corners are still moving as the stepping gives up, so callers
  // assert it instead of going on with a moving corner.
  return l.run.stepUntil([] {
    for (int s = 0; s < 4; ++s)
      if (controller(s).isControllerAnimating()) return false;
    return true;
  });
}

// Counts every Effect entity of the game engine, whatever made it, so only the difference between
// two calls says how many puffs a step added.
int puffsNow() { return BS::m_gameEE->getAmountOfEntitiesWithType(EntityType::Effect); }

// Looks for the very clip given among the effect channels in use; a channel slot may be null and
// is skipped.
bool clipPlaying(const BattleScene::Clip& clip) {
  for (int i = 0; i < AudioManager::m_effectChannelCount; ++i) {
    const plat::AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
    if (s && s->isPlaying() && s->clip() == clip) return true;
  }
  return false;
}

// The debug flag for one test; the engine's own value comes back afterwards.
class DebugBuild {
 public:
  // The old value is read in the initializer, which runs before the body overwrites the flag.
  explicit DebugBuild(bool on) : m_was(plat::Application::isDebugBuild()) { plat::Application::setDebugBuild(on); }
  ~DebugBuild() { plat::Application::setDebugBuild(m_was); }
  // A copy would put the old value back a second time, at the end of its own life.
  DebugBuild(const DebugBuild&) = delete;
  DebugBuild& operator=(const DebugBuild&) = delete;

 private:
  bool m_was;
};

// One row of the table: the set-up (computers, debug, humans, before), the one call under test,
// and then the state expected after it.
struct SeatTool {
  const char* name;
  bool computers;  // the computer-player twist at the start
  // Matters where the last human's seat turns into a computer: the start cluster then hides in a
  // release build and stays in a debug build.
  bool debug;
  std::vector<int> humans;                 // joined by their taps first
  std::function<void(LobbyRun&)> before;   // more set-up before the tool
  std::function<void()> tool;
  // By seat number, read after the corners have settled. {J, I, A, I} means seat 0 joined, seat 2
  // a computer, and seats 1 and 3 free.
  std::array<CT, 4> phases;
  // Compared as ordered lists. A seat may stand in both: a human turned computer stays among the
  // active and is added to the computer seats, giving {0} and {0}.
  std::vector<int> active, ai;
  bool cluster;
  bool computersAfter;
  // Effects added by the call itself, counted before another frame runs.
  int puffs;
  bool puffSound;
  friend void PrintTo(const SeatTool& c, std::ostream* os) { *os << c.name; }
};

class LobbySeatTools : public testing::TestWithParam<SeatTool> {};

TEST_P(LobbySeatTools, ChangeTheSeatsTheListsAndTheClusterAsTheyShould) {
  const SeatTool& c = GetParam();
  LobbyRun l(laterVisit(c.computers));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  // Set once the lobby is up, so the entry runs under the engine's own value and only the joins,
  // the extra set-up and the tool see this one.
  const DebugBuild debug(c.debug);
  for (int s : c.humans) l.toggle(s);
  // The joining corners must stand still first, since joinAI refuses a corner that is still
  // sliding.
  ASSERT_TRUE(settled(l));
  if (c.before) c.before(l);
  // A fresh clip put in after the set-up, so a puff sound from the joins cannot be taken for the
  // tool's. Its half second is still running at the check, as no frame passes in between.
  BS::m_sound_tenor_puff = plat::AudioClip::silence("puff under test", 0.5);
  const int puffsBefore = puffsNow();

  c.tool();

  // Checked before settled() steps any frames, in which old effects could end and spoil the
  // difference.
  EXPECT_EQ(puffsNow() - puffsBefore, c.puffs);
  EXPECT_EQ(clipPlaying(BS::m_sound_tenor_puff), c.puffSound);
  ASSERT_TRUE(settled(l));
  EXPECT_EQ(phases(), c.phases);
  EXPECT_EQ(seats(BS::m_activePlayers), c.active);
  EXPECT_EQ(seats(BS::m_aiPlayers), c.ai);
  EXPECT_EQ(lobby().m_playButtonCluster->m_isVisible, c.cluster);
  EXPECT_EQ(BS::m_activeTwists[2], c.computersAfter);
  for (int s = 0; s < 4; ++s) {
    // A tenor is on stage exactly when his seat is taken, by a human or a computer; only an IDLE
    // corner hides him.
    EXPECT_EQ(tenor(s).isShown(), c.phases[static_cast<size_t>(s)] != I) << "seat " << s;
    if (c.phases[static_cast<size_t>(s)] == A) {
      EXPECT_FALSE(tenor(s).isHuman()) << "seat " << s;
    }
  }
}

// Seats a computer without the puff sound; the row that passes true for a free seat is the one
// that expects the sound.
void joinAI(int seat) { lobby().joinAI(seat, false); }

// The table is built when the tests are registered, before any lobby exists, so each row keeps its
// lobby() calls inside lambdas that run later.
std::vector<SeatTool> seatTools() {
  // Turns a plain call into a set-up step that also waits for the corners. The callable is
  // captured by value because the returned lambda outlives this call.
  auto settle = [](std::function<void()> f) {
    return [f](LobbyRun& l) {
      f();
      ASSERT_TRUE(settled(l));
    };
  };
  return {
      {"initSetupFreeSeatJoinsQuietly", false, false, {0}, {}, [] { lobby().initSetupController(1); },
       {J, J, I, I}, {0, 1}, {}, true, false, 0, false},
      {"initSetupLastHumanTurnsComputerReleaseHidesTheCluster", true, false, {0}, {},
       [] { lobby().initSetupController(0); }, {A, I, I, I}, {0}, {0}, false, true, 1, false},
      {"initSetupLastHumanTurnsComputerDebugKeepsTheCluster", true, true, {0}, {},
       [] { lobby().initSetupController(0); }, {A, I, I, I}, {0}, {0}, true, true, 1, false},
      {"initSetupAHumanLeftKeepsTheCluster", false, false, {0, 1}, {}, [] { lobby().initSetupController(0); },
       {A, J, I, I}, {0, 1}, {0}, true, false, 1, false},
      {"initSetupComputerSeatNothing", true, false, {0}, settle([] { joinAI(2); }),
       [] { lobby().initSetupController(2); }, {J, I, A, I}, {0}, {2}, true, true, 0, false},

      {"joinAIFreeSeatCountsAmongTheComputerSeatsOnly", true, false, {0}, {}, [] { lobby().joinAI(2, true); },
       {J, I, A, I}, {0}, {2}, true, true, 1, true},
      {"joinAILastHumanReleaseHidesTheCluster", true, false, {0}, {}, [] { lobby().joinAI(0, false); },
       {A, I, I, I}, {0}, {0}, false, true, 1, false},
      {"joinAILastHumanDebugKeepsTheCluster", true, true, {0}, {}, [] { lobby().joinAI(0, false); },
       {A, I, I, I}, {0}, {0}, true, true, 1, false},
      {"joinAISlidingCornerRefuses", true, false, {},
       [](LobbyRun& l) {
         // Joined here and not through humans, whose corners are settled before this step; two
         // frames later the corner is still on its way, and it ends as J, not A.
         l.toggle(1);
         l.run.frames(2);
       },
       [] { lobby().joinAI(1, true); }, {I, J, I, I}, {1}, {}, true, true, 0, false},

      {"toggleStartHumanBackAmongTheActive", false, false, {0, 1},
       [](LobbyRun&) {
         // Takes seat 1 off the active list while its corner stays JOINED, so the tool has a human
         // to put back: {0} becomes {0, 1}.
         BS::m_activePlayers.remove(1);
         lobby().checkIfSinglePlayer();
       },
       [] { lobby().toggleStartController(1); }, {J, J, I, I}, {0, 1}, {}, true, false, 1, false},
      {"toggleStartComputerIntoBothLists", true, false, {0}, settle([] { joinAI(3); }),
       [] { lobby().toggleStartController(3); }, {J, I, I, A}, {0, 3}, {3}, true, true, 1, false},
      {"toggleStartFreeSeatNothing", true, false, {0}, {}, [] { lobby().toggleStartController(2); },
       {J, I, I, I}, {0}, {}, true, true, 0, false},

      // The toggle's "noaitwist" empties the (no) computer seats with the puff sound of a seat still in.
      {"forceToggleNoComputerShownSwitchesThemOff", true, false, {0}, {}, [] { lobby().forceToggleAIsIfNeeded(); },
       {J, I, I, I}, {0}, {}, false, false, 0, true},
      {"forceToggleNoHumanShownSwitchesOffAndEmptiesTheComputerSeats", true, false, {},
       settle([] {
         joinAI(1);
         joinAI(2);
       }),
       [] { lobby().forceToggleAIsIfNeeded(); }, {I, I, I, I}, {}, {1, 2}, false, false, 2, false},
      // A tap on the toggle a moment ago: its press guard refuses the flip, the computers go all the same.
      {"forceToggleWithinThePressGuardStillEmptiesTheComputerSeats", true, false, {},
       [](LobbyRun& l) {
         joinAI(1);
         joinAI(2);
         ASSERT_TRUE(settled(l));
         // Stamped after the settling, so no time passes between this press and the tool. The
         // twist therefore stays on (computersAfter is true) although both seats are emptied.
         lobby().twistControlContainer->robotToggle->lastPressed = plat::Time::time();
       },
       [] { lobby().forceToggleAIsIfNeeded(); }, {I, I, I, I}, {}, {1, 2}, false, true, 2, false},
      {"forceToggleBothShownNothing", true, false, {0}, settle([] { joinAI(2); }),
       [] { lobby().forceToggleAIsIfNeeded(); }, {J, I, A, I}, {0}, {2}, true, true, 0, false},
      {"forceToggleComputersOffAlreadyNothing", false, false, {0}, {}, [] { lobby().forceToggleAIsIfNeeded(); },
       {J, I, I, I}, {0}, {}, false, false, 0, false},
  };
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tools, LobbySeatTools, testing::ValuesIn(seatTools()),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel, back-key and info-button steps, each on a lobby whose controllers have come in.
struct ButtonStep {
  const char* name;
  std::function<void(LobbyRun&, Recorder&)> run;
  friend void PrintTo(const ButtonStep& c, std::ostream* os) { *os << c.name; }
};

class LobbyButtonSteps : public testing::TestWithParam<ButtonStep> {};

TEST_P(LobbyButtonSteps, DoWhatTheyNameAndNoMore) {
  LobbyRun l(laterVisit(false));
  ASSERT_TRUE(l.ok);
  ASSERT_TRUE(l.enterAndShow());
  // Made after the lobby has come in, so the counts in a step start from zero and leave out the
  // messages of the entry.
  Recorder rec;
  GetParam().run(l, rec);
}

std::vector<ButtonStep> buttonSteps() {
  return {
      {"destroyTwistControlsTakesThePanelAway",
       [](LobbyRun& l, Recorder&) {
         // Compared only as "fewer afterwards", so the check does not depend on how many entities
         // the panel is made of.
         const int before = BS::m_uiEE->m_aliveCount;
         lobby().destroyTwistControls();
         EXPECT_EQ(lobby().twistControlContainer, nullptr);
         EXPECT_LT(BS::m_uiEE->m_aliveCount, before);
         lobby().destroyTwistControls();  // a second call does nothing
         // The lobby goes on without its panel.
         l.toggle(0);
         l.run.seconds(0.6);
         EXPECT_EQ(phases()[0], J);
       }},
      {"subscribeBackButtonOnceAndTheBackKeyLeaves",
       [](LobbyRun& l, Recorder& rec) {
         BasicButton* back = lobby().m_backButton.get();
         ASSERT_NE(back, nullptr);
         lobby().unsubscribeBackButton();
         EXPECT_FALSE(AndroidBackButton::pressedEvent.contains({back, &BasicButton::tapped}));
         // The size without the button is the base: two subscriptions in a row must add one entry,
         // or a single key press would tap the button twice.
         const size_t without = AndroidBackButton::pressedEvent.size();
         lobby().subscribeBackButton();
         lobby().subscribeBackButton();
         EXPECT_EQ(AndroidBackButton::pressedEvent.size(), without + 1);
         l.backKey();
         l.run.seconds(0.3);
         EXPECT_EQ(rec.count("back", MkEventType::State), 1);
         EXPECT_TRUE(lobby().m_exiting);
       }},
      {"tweenOutAndInTheInfoButtonAfterTheirDelays",
       [](LobbyRun& l, Recorder&) {
         BasicButton& info = *lobby().m_infoButton;
         ASSERT_NEAR(info.getScale(), 1, 0.01);
         lobby().tweenOutInfoButton(0.3f);
         l.run.seconds(0.2);
         EXPECT_GT(info.getScale(), 0.9f) << "waits for its delay";
         // 0.6 s after the call in all: the 0.3 s delay and then 0.3 s for the button to shrink to
         // nothing.
         l.run.seconds(0.4);
         EXPECT_NEAR(info.getScale(), 0, 0.01);
         lobby().tweenInInfoButton(0.3f);
         l.run.seconds(0.2);
         EXPECT_NEAR(info.getScale(), 0, 0.01);
         l.run.seconds(0.6);
         EXPECT_NEAR(info.getScale(), 1, 0.01);
         EXPECT_NEAR(lobby().m_backButton->getScale(), 1, 0.01) << "the back button is not touched";
       }},
      {"sendInfoEventOpensTheCardAfterItsDelay",
       [](LobbyRun& l, Recorder& rec) {
         const double sent = MkEventManager::now();
         lobby().sendInfoEvent(1.5f);
         l.run.seconds(1.4);
         EXPECT_EQ(rec.count("info", MkEventType::State), 0);
         EXPECT_FALSE(lobby().m_infoCard->m_isVisible);
         l.run.seconds(0.2);
         // Asserted, because first() below gives -1 when nothing arrived and the time check would
         // then mislead.
         ASSERT_EQ(rec.count("info", MkEventType::State), 1);
         EXPECT_NEAR(rec.first("info", MkEventType::State) - sent, 1.5, 0.03);
         for (const Recorder::Arrival& a : rec.arrivals) {
           if (a.message == "info") {
             EXPECT_EQ(a.value, 1);
           }
         }
         // The recorder also hears Level and Scene, so a zero sum shows the message went out as
         // State alone.
         EXPECT_EQ(rec.count("info", MkEventType::Level) + rec.count("info", MkEventType::Scene), 0);
         EXPECT_TRUE(lobby().m_infoCard->m_isVisible);
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Steps, LobbyButtonSteps, testing::ValuesIn(buttonSteps()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
