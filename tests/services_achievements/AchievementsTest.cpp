// The achievements' conditions over scripted seats, what they store under their ids, and the progress
// report's line.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/Modes.h"
#include "frame/EasyDebug.h"
#include "frame/MkEventManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "playstyles/mutators/MutatorManager.h"
#include "services/Achievement.h"
#include "services/AnalyticsManager.h"
#include "tests/actors_brain/BrainFakes.h"
#include "tests/services_store/StoreFixture.h"

namespace {

// A seat's tenor: human or not, with or without the helmet, with its points.
class SeatTenor : public braintest::FakeTenor {
 public:
  using FakeTenor::FakeTenor;
  // The overrides read the public fields on each call, so a test may still change a tenor after it
  // has been seated.
  bool isHuman() const override { return human; }
  bool getHelmet() const override { return helmet; }
  bool human = false;
  bool helmet = false;
};

// Filled by position in the tables, so the field order matters: {true, true, 6000} is a human with
// the helmet and 6000 points.
struct Seat {
  bool human;
  bool helmet;
  int points;
};

// One event to dispatch. What value means depends on the message: the winner's seat for
// "GameEnded" (-1 for no winner), the runner-up's points for "SecondPlaceScore".
struct Sent {
  const char* message;
  int value;
};

// Fixture that puts achievements on one scene object and drives them through MkEventManager, with
// the battle's static state standing in for a played game. Statics are reset on both sides of a
// test, since seats, mode, costume and remembered scores would otherwise carry over into the next
// one.
class Achievements : public services_store::StoreFixture {
 protected:
  Achievements() { resetStatics(); }
  ~Achievements() override {
    // The achievements go first, while the event manager and the store they use are still there.
    // The tenors are members and so outlive this whole body, including the reset of the battle's
    // statics that pointed at them.
    if (holder) plat::SceneObject::destroyImmediate(holder);
    resetStatics();
  }
  static void resetStatics() {
    MkEventManager::shutdown();
    BattleScene::resetStatics();
    MutatorManager::setCurrentMutator(GameModeMutator::None);
    // These scores are static members of the achievement classes, not of an instance, so
    // destroying the holder does not clear them. A first place score left from an earlier case
    // could let a later "SecondPlaceScore" complete on its own.
    WinByMinorDifference::firstPlaceScore = WinByMinorDifference::secondPlaceScore = 0;
    WinWithBigScore::highestScoreLastMatch = 0;
  }
  // Seats 0 to n-1 hold tenors as given; the others stay empty.
  void seat(const std::vector<Seat>& seats) {
    for (size_t i = 0; i < seats.size(); ++i) {
      auto t = std::make_unique<SeatTenor>(static_cast<int>(i));
      t->human = seats[i].human;
      t->helmet = seats[i].helmet;
      t->points = seats[i].points;
      // The battle gets only a raw pointer; the tenors vector owns the object and keeps it alive
      // until the fixture is destroyed. The pointer has to be taken before the move on the next
      // line empties t.
      BattleScene::m_players[i] = t.get();
      tenors.push_back(std::move(t));
    }
  }

 public:
  // Public because the factory functions below are not members of the fixture. The holder is
  // created on first use, and the returned pointer is good only until the holder is destroyed.
  template <class A>
  A* add(const char* id = "achievement.test") {
    if (!holder) holder = plat::SceneObject::create("Achievements");
    return holder.addConfigured<A>([&](A& a) { a.id = id; });
  }

 protected:
  // Dispatches in list order, which is part of what the cases test: a reset between two scores
  // gives another result than the same scores without it.
  static void send(const std::vector<Sent>& events) {
    for (const Sent& e : events) MkEventManager::dispatchEvent(MkEventType::Achievement, e.message, e.value);
  }

  // Members are destroyed in reverse order, so the driver is declared first to outlast the holder
  // and the tenors.
  plat::HeadlessDriver driver;
  plat::SceneObject holder;
  std::vector<std::unique_ptr<SeatTenor>> tenors;
};

// A row of the table. The achievement is given as a factory because the rows are built before any
// fixture exists to hold it.
struct ConditionCase {
  const char* name;
  std::function<Achievement*(Achievements&)> make;
  Modes mode;
  GameModeMutator costume;
  std::vector<Seat> seats;
  std::vector<Sent> events;
  bool completes;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

const Seat human5000{true, false, 5000};
const Seat computer{false, false, 0};

template <class A>
std::function<Achievement*(Achievements&)> plain() {
  return [](Achievements& f) -> Achievement* { return f.template add<A>(); };
}
// The requirement is set after the component has been added, which is early enough because the
// events are sent only later. The count must match exactly: with 2 required, three humans do not
// complete it.
std::function<Achievement*(Achievements&)> multiplayer(int required) {
  return [required](Achievements& f) -> Achievement* {
    auto* a = f.add<PlayMultiplayerGame>();
    a->requiredPlayers = required;
    return a;
  };
}
// The required mode is compared with the battle's current mode, which the test sets from the row;
// a win by the only human in another mode does not count.
std::function<Achievement*(Achievements&)> soloIn(Modes mode) {
  return [mode](Achievements& f) -> Achievement* {
    auto* a = f.add<WinSoloGameInMode>();
    a->requiredMode = mode;
    return a;
  };
}
std::function<Achievement*(Achievements&)> soloAs(GameModeMutator costume) {
  return [costume](Achievements& f) -> Achievement* {
    auto* a = f.add<WinSoloGameInStyle>();
    a->requiredPlayStyle = costume;
    return a;
  };
}

class Conditions : public Achievements, public ::testing::WithParamInterface<ConditionCase> {};

// Whether the events complete the achievement: stored 1 under its id (else nothing stored).
TEST_P(Conditions, CompleteExactlyWhenTheConditionHolds) {
  const ConditionCase& c = GetParam();
  BattleScene::m_currentMode = c.mode;
  MutatorManager::setCurrentMutator(c.costume);
  seat(c.seats);
  // Mode, costume and seats are in place before the achievement exists, and the events come last,
  // as they are what makes it look at that state.
  Achievement* a = c.make(*this);
  send(c.events);
  EXPECT_EQ(a->localState, c.completes ? AchievementState::CompletedLocal : AchievementState::Available);
  // The fallback of -1 tells a key that was never written from a stored 0, so a failed condition
  // must leave the store untouched.
  EXPECT_EQ(store->getInt("achievement.test", -1), c.completes ? 1 : -1);
  EXPECT_FLOAT_EQ(a->getCurrentPercentage(), c.completes ? 100.0f : 0.0f);
}

// The rows sit on both sides of each limit. From 5000 points a runner-up at 4000 (1000 apart)
// completes and one at 3900 (1100 apart) does not, whichever message comes first; 100000 points
// are enough and 99999 are not. "GameEnded" with -1 or with the empty seat 3 has no winner to
// credit. "NewGameSetup" drops what was remembered, so a helmet wearer who wins after it is no
// longer the underdog. Message names are case-sensitive.
const ConditionCase kConditions[] = {
    {"minorDifference5000to4000", plain<WinByMinorDifference>(), Modes::Original, GameModeMutator::None,
     {human5000, computer}, {{"GameEnded", 0}, {"SecondPlaceScore", 4000}}, true},
    {"minorDifferenceRunnerUpFirst", plain<WinByMinorDifference>(), Modes::Original, GameModeMutator::None,
     {human5000, computer}, {{"SecondPlaceScore", 4000}, {"GameEnded", 0}}, true},
    {"minorDifference5000to3900", plain<WinByMinorDifference>(), Modes::Original, GameModeMutator::None,
     {human5000, computer}, {{"GameEnded", 0}, {"SecondPlaceScore", 3900}}, false},
    {"minorDifferenceComputerWins", plain<WinByMinorDifference>(), Modes::Original, GameModeMutator::None,
     {{false, false, 5000}, computer}, {{"GameEnded", 0}, {"SecondPlaceScore", 4000}}, false},
    {"minorDifferenceResetBetween", plain<WinByMinorDifference>(), Modes::Original, GameModeMutator::None,
     {human5000, computer}, {{"GameEnded", 0}, {"NewGameSetup", -1}, {"SecondPlaceScore", 4000}}, false},
    {"bigScore100000", plain<WinWithBigScore>(), Modes::Original, GameModeMutator::None,
     {{true, false, 100000}}, {{"GameEnded", 0}}, true},
    {"bigScore99999", plain<WinWithBigScore>(), Modes::Original, GameModeMutator::None,
     {{true, false, 99999}}, {{"GameEnded", 0}}, false},
    {"bigScoreByAComputer", plain<WinWithBigScore>(), Modes::Original, GameModeMutator::None,
     {{false, false, 100000}}, {{"GameEnded", 0}}, false},
    {"bigScoreNoWinnerSeat", plain<WinWithBigScore>(), Modes::Original, GameModeMutator::None,
     {{true, false, 100000}}, {{"GameEnded", -1}, {"GameEnded", 3}}, false},
    {"twoHumansOfTwo", multiplayer(2), Modes::Original, GameModeMutator::None,
     {human5000, human5000, computer}, {{"GameEnded", -1}}, true},
    {"threeHumansOfTwo", multiplayer(2), Modes::Original, GameModeMutator::None,
     {human5000, human5000, human5000}, {{"GameEnded", 2}}, false},
    {"underdogWins", plain<WinAsUnderdog>(), Modes::Original, GameModeMutator::None,
     {human5000, {true, true, 6000}}, {{"GamePlayStarted", -1}, {"GameEnded", 1}}, true},
    {"underdogLoses", plain<WinAsUnderdog>(), Modes::Original, GameModeMutator::None,
     {human5000, {true, true, 6000}}, {{"GamePlayStarted", -1}, {"GameEnded", 0}}, false},
    {"helmetOnAComputer", plain<WinAsUnderdog>(), Modes::Original, GameModeMutator::None,
     {{false, true, 6000}}, {{"GamePlayStarted", -1}, {"GameEnded", 0}}, false},
    {"underdogAfterANewGame", plain<WinAsUnderdog>(), Modes::Original, GameModeMutator::None,
     {{true, true, 6000}}, {{"GamePlayStarted", -1}, {"NewGameSetup", -1}, {"GameEnded", 0}}, false},
    {"soloInPhantom", soloIn(Modes::Phantom), Modes::Phantom, GameModeMutator::None,
     {human5000, computer}, {{"GameEnded", 0}}, true},
    {"soloInAnotherStyle", soloIn(Modes::Phantom), Modes::Original, GameModeMutator::None,
     {human5000, computer}, {{"GameEnded", 0}}, false},
    {"twoHumansInPhantom", soloIn(Modes::Phantom), Modes::Phantom, GameModeMutator::None,
     {human5000, human5000}, {{"GameEnded", 0}}, false},
    {"soloAsSanta", soloAs(GameModeMutator::Santa), Modes::Original, GameModeMutator::Santa,
     {computer, human5000}, {{"GameEnded", 1}}, true},
    {"soloAsSantaComputerWins", soloAs(GameModeMutator::Santa), Modes::Original, GameModeMutator::Santa,
     {computer, human5000}, {{"GameEnded", 0}}, false},
    {"soloWithoutCostume", soloAs(GameModeMutator::Santa), Modes::Original, GameModeMutator::None,
     {computer, human5000}, {{"GameEnded", 1}}, false},
    {"screamHeard", plain<HearWilhelmScream>(), Modes::Original, GameModeMutator::None, {}, {{"WilhelmScreamed", -1}}, true},
    {"otherMessagesUnheard", plain<HearWilhelmScream>(), Modes::Original, GameModeMutator::None,
     {human5000}, {{"GameEnded", 0}, {"wilhelmScreamed", -1}}, false},
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Conditions, ::testing::ValuesIn(kConditions),
                         [](const ::testing::TestParamInfo<ConditionCase>& i) { return std::string(i.param.name); });

TEST_F(Achievements, AStored2IsKeptAndEveryOtherStateIsWrittenOver) {
  for (int stored : {0, 1, 2, 3}) {
    SCOPED_TRACE(stored);
    store->set("achievement.test", stored);
    // The achievement of the previous pass has to go, or it would hear the events too and write
    // under the same id. add then creates a fresh holder.
    if (holder) plat::SceneObject::destroyImmediate(holder);
    HearWilhelmScream* a = add<HearWilhelmScream>();
    // Sent twice to show that a repeat changes nothing: a stored 3 becomes 1 and stays 1, a stored
    // 2 stays 2.
    send({{"WilhelmScreamed", -1}, {"WilhelmScreamed", -1}});
    EXPECT_EQ(store->getInt("achievement.test"), stored == 2 ? 2 : 1);
    // Progress below 100 writes 0 even over the 1 just stored; only the 2 withstands it.
    a->reportProgress(0);
    EXPECT_EQ(store->getInt("achievement.test"), stored == 2 ? 2 : 0);
  }
}

TEST_F(Achievements, ProgressIsLoggedWithTheOSymbolAndCompletesAtAHundred) {
  testsupport::LogCapture lines(plat::LogLevel::Info);
  HearWilhelmScream* a = add<HearWilhelmScream>("achievement.progress");
  // The percentage itself is not kept: 50 is stored as 0, and only 100 turns the key into 1.
  a->reportProgress(50);
  EXPECT_EQ(a->localState, AchievementState::Available);
  EXPECT_EQ(store->getInt("achievement.progress", -1), 0);
  a->reportProgress(100);
  EXPECT_EQ(a->localState, AchievementState::CompletedLocal);
  EXPECT_EQ(store->getInt("achievement.progress", -1), 1);
  // Comparing the whole list also fails on any further captured line, not just on a missing one.
  EXPECT_EQ(lines.texts(), (std::vector<std::string>{EasyDebug::frame("O", "achievement.progress reporting progress: 50"),
                                                     EasyDebug::frame("O", "achievement.progress reporting progress: 100")}));
  // A failed report leaves the local completion as it was; only a successful one moves the state
  // on.
  a->reportCallBack(false);
  EXPECT_EQ(a->localState, AchievementState::CompletedLocal);
  a->reportCallBack(true);
  EXPECT_EQ(a->localState, AchievementState::CompletedRemoteReported);
  EXPECT_EQ(store->getInt("achievement.progress"), 1) << "the reported state lives in memory only";
  store->set("achievement.progress", 3);
  // Loading replaces the state in memory with the stored one, even after a successful report: the
  // 3 is read as Locked.
  a->loadLocalState();
  EXPECT_EQ(a->localState, AchievementState::Locked);
}

TEST_F(Achievements, WithoutAchievementsTheEventsReachNobodyAndAnAchievementWithoutAnIdStoresNothing) {
  const size_t before = store->size();
  send({{"WilhelmScreamed", -1}});
  EXPECT_EQ(store->size(), before);
  HearWilhelmScream* a = add<HearWilhelmScream>("");
  // Drops whatever was logged while the achievement was added, so the count below covers the
  // completion alone.
  log.clear();
  send({{"WilhelmScreamed", -1}});
  // Completion in memory does not depend on the id; only the write to the store is left out, with
  // one warning.
  EXPECT_EQ(a->localState, AchievementState::CompletedLocal);
  EXPECT_EQ(store->size(), before);
  EXPECT_FALSE(store->hasKey(""));
  EXPECT_EQ(log.warnings(), 1) << log.all();
  // From here on the pointer a dangles, so only the log is checked.
  plat::SceneObject::destroyImmediate(holder);
  send({{"WilhelmScreamed", -1}});
  EXPECT_EQ(log.warnings(), 1) << "a destroyed achievement hears nothing";
}

}  // namespace

namespace {

class Analytics : public services_store::StoreFixture {};

// The one hook with an effect feeds the statistics: a game started, and the most human players seen.
TEST_F(Analytics, PlayersSelectedCountsAGameAndKeepsTheLargestNumberOfHumans) {
  testsupport::LogCapture lines(plat::LogLevel::Info);
  // Starts from a total other than 0 to show that the hook adds to it: 4 and two calls make 6.
  store->set("GameStartTotal", 4);
  AnalyticsManager::playersSelected(3);
  // The smaller number comes second on purpose: it still counts as a game, but the maximum stays
  // at 3 both in the static and in the store.
  AnalyticsManager::playersSelected(2);
  EXPECT_EQ(store->getInt("GameStartTotal"), 6);
  EXPECT_EQ(ExtraStatistics::maxHumanPlayersUsed, 3);
  EXPECT_EQ(store->getInt("maxHumanPlayersUsed"), 3);
  EXPECT_EQ(lines.countContaining(EasyDebug::frame("G", "Incrementing games started total.")), 2);
  AnalyticsManager::playerWins(1);
  AnalyticsManager::roundStart(2);
  EXPECT_EQ(store->getInt("GameStartTotal"), 6) << "the other hooks do nothing";
}

}  // namespace
