// The scoring rules driven through awardPoints: who gets the crown under the three scoring families,
// which tenors get the helmet, the ranking at the end, and the score label. Random draws among tied
// seats are seeded: each seed gives one outcome, and over a few seeds every tied seat comes up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/ScoreLabel.h"
#include "controls/TouchControllerLogic.h"
#include "tests/battle_scoring/ScoringSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace scoring;

// Seat numbers under short names for the tables; they also index the points and helmet arrays, so
// A is the first entry.
constexpr int A = 0, B = 1, C = 2, D = 3;
// With a fair draw between two seats, the chance of 24 equal outcomes is about one in eight
// million. The seeds are fixed, so a result repeats from run to run.
constexpr int kSeeds = 24;

// Points and holder describe the game before the award; `crowned` describes it afterwards.
struct CrownCase {
  const char* name;
  Modes mode;
  std::vector<int> seats;  // in joining order
  std::array<int, 4> points;
  int holder;
  int scorer, award;
  std::set<int> crowned;  // the possible crown holders after the award (-1 none)
};

class CrownRules : public ScoringTest {};

// Two cases traced. Counting up, B goes from 5000 to 6000, passes A's 5000 and takes the crown. In
// rumble, A falls from 2000 to 1000, which leaves B and C above him at 2000, and one of the two is
// drawn.
TEST_F(CrownRules, EachFamilyMovesTheCrownAsItsRuleSays) {
  const Modes up = Modes::Original, rumble = Modes::RoyalRumble, last = Modes::LastManStanding;
  const CrownCase cases[] = {
      // Counting up: a tie keeps the crown, more points take it, the first scorer gets it.
      {"up: level with the holder keeps it", up, {A, B, C}, {5000, 4000, 0, 0}, A, B, 1000, {A}},
      {"up: above the holder takes it", up, {A, B, C}, {5000, 5000, 0, 0}, A, B, 1000, {B}},
      {"up: first award of the game", up, {A, B, C}, {0, 0, 0, 0}, -1, C, 1000, {C}},
      {"up: the holder scoring again", up, {A, B}, {3000, 1000, 0, 0}, A, A, 1000, {A}},
      {"up: a loss of points moves nothing", up, {A, B}, {3000, 1000, 0, 0}, A, A, -2500, {A}},
      {"up: the power-up style counts up too", Modes::Powerups, {A, B}, {2000, 2000, 0, 0}, A, B, 1000, {B}},
      // Counting up and down: the seats above the holder, one drawn among several.
      {"rumble: holder falls below two", rumble, {A, B, C}, {2000, 2000, 2000, 0}, A, A, -1000, {B, C}},
      {"rumble: holder falls below one", rumble, {A, B, C}, {2000, 3000, 1000, 0}, A, A, -1000, {B}},
      {"rumble: nobody above keeps it", rumble, {A, B, C}, {2000, 2000, 1000, 0}, A, C, 1000, {A}},
      {"rumble: no holder, first to 1000", rumble, {A, B}, {0, 0, 0, 0}, -1, B, 1000, {B}},
      {"rumble: no holder, below one point", rumble, {A, B}, {0, 0, 0, 0}, -1, B, -1000, {-1}},
      {"rumble: a seat not in play counts too", rumble, {A, B}, {2000, 1000, 0, 5000}, A, B, 1000, {D}},
      // Counting down: lives; the single best survivor leads, a tie at the top changes nothing.
      {"last: two players, the first fall", last, {A, B}, {9000, 9000, 0, 0}, -1, A, -1000, {B}},
      {"last: three players, two level at the top", last, {A, B, C}, {9000, 9000, 9000, 0}, -1, A, -1000, {-1}},
      {"last: holder keeps it while others are level", last, {A, B, C}, {8000, 8000, 7000, 0}, A, C, -1000, {A}},
      {"last: holder out, fewest survivor gets it", last, {A, B, C, D}, {1000, 8000, 4000, 8000}, A, A, -1000, {C}},
      {"last: holder out, tie goes to the later joiner", last, {A, B, C, D}, {1000, 3000, 3000, 0}, A, A, -1000, {C}},
      {"last: the same, joined the other way", last, {A, C, B, D}, {1000, 3000, 3000, 0}, A, A, -1000, {B}},
      {"last: everybody out changes nothing", last, {A, B}, {1000, 0, 0, 0}, A, A, -1000, {A}},
  };
  for (const CrownCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      // setGame takes an initializer list and the table holds vectors, so the seats go in
      // afterwards, in joining order. That order matters: it decides a tie among the last
      // survivors.
      setGame(c.mode, {}, c.points, c.holder);
      for (int s : c.seats) BS::m_activePlayers.add(s);
      // Seeded after the set-up and right before the award, so the draw depends on the seed alone.
      plat::Random::initState(static_cast<uint64_t>(seed));
      BS::awardPoints(c.award, c.scorer);
      const int crowned = crownedSeat();
      // This also fails when crownedSeat returns -2, for two crowns or a crown that disagrees with
      // the leader, since no case lists -2.
      ASSERT_TRUE(c.crowned.count(crowned)) << "seed " << seed << ": crown on " << crowned;
      seen.insert(crowned);
    }
    // The assertion above keeps unexpected seats out; this equality adds that no expected seat was
    // missed.
    EXPECT_EQ(seen, c.crowned) << "every tied seat comes up over the seeds";
  }
}

TEST_F(CrownRules, ASeededDrawRepeats) {
  auto draw = [&](uint64_t seed) {
    setGame(Modes::RoyalRumble, {A, B, C, D}, {3000, 3000, 3000, 3000}, A);
    // setPoints changes the number without running a rule. A now stands at 2000 below three seats
    // at 3000, so the draw is among B, C and D.
    tenor(A).setPoints(2000);
    plat::Random::initState(seed);
    // Calls the rule directly, without awardPoints and its other effects.
    BS::scoringRulesCountingUpAndDown(A);
    return BS::m_leadingPlayerID;
  };
  for (uint64_t seed : {3u, 11u, 42u}) EXPECT_EQ(draw(seed), draw(seed));
}

TEST_F(CrownRules, TakingTheCrownPausesTheSingerFor1Point3Seconds) {
  // Both are level, so a single award to B is enough to move the crown.
  setGame(Modes::Original, {A, B}, {5000, 5000, 0, 0}, A);
  BS::highLightPlayer(B);
  ASSERT_FLOAT_EQ(volume(AudioManager::chantChannels[B]), 1);
  BS::awardPoints(1000, B);
  EXPECT_EQ(crownedSeat(), B);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[B]), 0) << "silent while the crown changes heads";
  // 1.2 s and then 0.15 s more look at the voice on both sides of the 1.3 s pause.
  run.seconds(1.2);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[B]), 0);
  run.seconds(0.15);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[B]), 1) << "\"resume highlighted singing\" reopened his voice";

  // A score that moves no crown leaves the singer alone.
  BS::awardPoints(1000, B);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[B]), 1);
}

// ----------------------------------------------------------------------------------------------------

struct HelmetCase {
  const char* name;
  Modes mode;
  // Goes into m_roundNumber; in Original the helmets appear in act 3 and not in act 2, while Last
  // Man Standing gives them in acts 1 and 2 as well.
  int act;
  std::vector<int> seats;
  std::array<int, 4> points;
  int holder;
  std::array<bool, 4> helmets;
};

class Helmets : public ScoringTest {};

// Traced for Last Man Standing with 0, 3000 and 5000: A has no lives left and is passed over, B
// has the fewest of those still in and gets the helmet, C wears the crown.
TEST_F(Helmets, TheFewestPointsGetTheHelmetUnlessCrowned) {
  const HelmetCase cases[] = {
      {"act 3: the two at the bottom", Modes::Original, 3, {A, B, C}, {3000, 1000, 1000, 0}, A, {false, true, true, false}},
      {"act 3: all level, the crown goes bare", Modes::Original, 3, {A, B, C}, {0, 0, 0, 0}, A, {false, true, true, false}},
      {"act 3: a seat not in play is not compared", Modes::Original, 3, {A, B}, {2000, 1000, 0, 0}, A, {false, true, false, false}},
      {"act 2: nobody", Modes::Original, 2, {A, B, C}, {3000, 1000, 1000, 0}, A, {false, false, false, false}},
      {"rumble act 3", Modes::RoyalRumble, 3, {A, B}, {-1000, 2000, 0, 0}, B, {true, false, false, false}},
      {"last man: the fewest lives left", Modes::LastManStanding, 1, {A, B, C}, {0, 3000, 5000, 0}, C, {false, true, false, false}},
      {"last man: two level survivors", Modes::LastManStanding, 2, {A, B, C, D}, {0, 3000, 3000, 8000}, D, {false, true, true, false}},
      {"last man: the last survivor wears the crown", Modes::LastManStanding, 1, {A, B}, {0, 3000, 0, 0}, B, {false, false, false, false}},
  };
  for (const HelmetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // setGame also takes every helmet off, so none is carried over from the case before.
    setGame(c.mode, {}, c.points, c.holder);
    for (int s : c.seats) BS::m_activePlayers.add(s);
    BS::m_roundNumber = c.act;
    BS::updateHelmetStateForTenors();
    // All four seats are checked, so a helmet on a seat that is not in play fails as well.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(tenor(s).getHelmet(), c.helmets[static_cast<size_t>(s)]) << "seat " << s;
  }
}

TEST_F(Helmets, FollowEveryAwardInTheThirdAct) {
  // With no crown holder at the start, the first award both crowns A and leaves the other two at
  // the bottom.
  setGame(Modes::Original, {A, B, C}, {0, 0, 0, 0}, -1);
  BS::m_roundNumber = 3;
  BS::awardPoints(1000, A);  // A leads and is crowned; B and C share the bottom
  EXPECT_FALSE(tenor(A).getHelmet());
  EXPECT_TRUE(tenor(B).getHelmet());
  EXPECT_TRUE(tenor(C).getHelmet());
  BS::awardPoints(1000, B);  // level with the crown: C alone at the bottom
  EXPECT_FALSE(tenor(B).getHelmet());
  EXPECT_TRUE(tenor(C).getHelmet());
}

// ----------------------------------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  std::vector<int> seats;
  std::array<int, 4> points;
  int holder;
  std::set<std::vector<int>> rankings;  // every ranking the draws may give
};

class Results : public ScoringTest {};

// The crown helps only a holder who is among the leaders: with A and B at 5000, a crown on B puts
// him first, but a crown on C at 3000 leaves the two to the draw.
TEST_F(Results, RankBestFirstWithTheCrownBreakingAFirstPlaceTie) {
  const ResultCase cases[] = {
      {"crown on one of the tied leaders", {A, B, C}, {5000, 5000, 3000, 0}, B, {{B, A, C}}},
      {"crown trailing: the leaders are drawn", {A, B, C}, {5000, 5000, 3000, 0}, C, {{A, B, C}, {B, A, C}}},
      {"no crown: the leaders are drawn", {C, A}, {4000, 0, 4000, 0}, -1, {{C, A}, {A, C}}},
      {"a tie for second is always drawn", {A, B, C}, {5000, 3000, 3000, 0}, B, {{A, B, C}, {A, C, B}}},
      {"no ties", {D, A, B}, {-2000, 0, 1000, 7000}, D, {{D, B, A}}},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::vector<int>> seen;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      setGame(Modes::Original, {}, c.points, c.holder);
      for (int s : c.seats) BS::m_activePlayers.add(s);
      plat::Random::initState(static_cast<uint64_t>(seed));
      const SeatList result = BS::calculateResults();
      // Copied into a vector, which a std::set can order and compare.
      const std::vector<int> ranking(result.begin(), result.end());
      ASSERT_TRUE(c.rankings.count(ranking)) << "seed " << seed;
      seen.insert(ranking);
    }
    // Every ranking listed must have turned up, so a tie that always fell the same way would fail
    // here.
    EXPECT_EQ(seen, c.rankings);
  }
}

// ----------------------------------------------------------------------------------------------------

TEST(ScoreLabel, ShowsThousandsRoundedHalfToEven) {
  struct Case {
    int points;
    const char* text;
  };
  // The leading & and the two trailing spaces are part of the text. -400 shows as a plain 0
  // without a minus sign, and 999999 needs four digits.
  const Case cases[] = {{0, "&0  "},      {2500, "&2  "},    {3500, "&4  "},   {10500, "&11  "},
                        {12000, "&12  "}, {-1500, "&-2  "},  {-400, "&0  "},   {1499, "&1  "},
                        {999999, "&1000  "}};
  for (const Case& c : cases) EXPECT_EQ(ScoreLabel(c.points).text(), c.text) << c.points;
}

TEST(ScoreLabel, PointsAsMinutesAndSeconds) {
  // A thousand points make one second: 75000 is 75 s, or 1:15. Seconds always take two digits and
  // minutes do not, hence 0:09 and 10:00.
  EXPECT_EQ(BattleScene::pointsToLabel(75000), "1:15");
  EXPECT_EQ(BattleScene::pointsToLabel(65000), "1:05");
  EXPECT_EQ(BattleScene::pointsToLabel(9000), "0:09");
  EXPECT_EQ(BattleScene::pointsToLabel(600000), "10:00");
}

class ScoreOnTheController : public ScoringTest {};

TEST_F(ScoreOnTheController, LastManStandingMarksTheEmptySeatOut) {
  struct Case {
    Modes mode;
    int points;
    bool out;
  };
  // A seat in Last Man Standing is out at 400 points too, not only at zero, while the other styles
  // mark nobody out, even below zero.
  const Case cases[] = {{Modes::LastManStanding, 0, true},   {Modes::LastManStanding, 400, true},
                        {Modes::LastManStanding, 1000, false}, {Modes::Original, 0, false},
                        {Modes::RoyalRumble, -3000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " at " << c.points);
    TouchControllerLogic& pad = *tenor(C).controller();
    // The same controller serves every case, so a mark left by the case before is cleared first
    // and its absence checked.
    pad.reset();
    ASSERT_FALSE(pad.m_out);
    // C is the third entry. B gets the same points but is not in play, and A stays well in with
    // 5000.
    setGame(c.mode, {A, C}, {5000, c.points, c.points, 0}, -1);
    BS::showScore(C);
    EXPECT_EQ(pad.m_out, c.out);
  }
}

TEST_F(ScoreOnTheController, AwardsAddTheirPointsAndTheLadyScoresNothing) {
  setGame(Modes::Original, {A, B}, {0, 0, 0, 0}, -1);
  BS::awardPoints(1000, A);
  BS::awardPoints(-300, A);
  // 1000 - 300: a loss is taken off in full, although it asks for no note.
  EXPECT_EQ(tenor(A).getPoints(), 700);
  EXPECT_EQ(BS::m_scoreNotePlayer, A) << "only the gain asked for a note";

  // Cleared, because the gain left A here and a loss that wrongly asked for a note would not show.
  BS::m_scoreNotePlayer = -1;
  BS::awardPoints(-300, A);
  EXPECT_EQ(BS::m_scoreNotePlayer, -1) << "a loss sends no note";

  // Seat 4 is the lady, who has no points of her own here; A keeps 400, from 700 - 300, and the
  // others stay at zero.
  BS::awardPoints(1000, 4);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(tenor(s).getPoints(), s == A ? 400 : 0);

  // Nobody in the light: the award goes nowhere, with a line in the log.
  BS::m_highlightedPlayer = -1;
  // Opened just before the award, so that the one warning counted comes from it.
  testsupport::LogCapture log(plat::LogLevel::Warning);
  BS::awardPoints(1000);
  EXPECT_EQ(log.warnings(), 1) << log.all();
  // With a holder set again, the same call without a seat reaches B and raises him from 0 to 1000.
  BS::m_highlightedPlayer = B;
  BS::awardPoints(1000);
  EXPECT_EQ(tenor(B).getPoints(), 1000);
}

}  // namespace
