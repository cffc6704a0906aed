// Whole spotlight battles of four computer players, headless: the same seed gives the same game, and
// the brains really play it: they score, take the light from each other and never stand still for an
// act.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actors/AIPlayerLogic.h"
#include "battle/BattleParams.h"
#include "platform/core/Random.h"
#include "tests/playstyles_original/OriginalSupport.h"

namespace {

using namespace orig;
using GameMode::Original::GameEnd;
using GameMode::Original::Play;
using GameMode::Original::RoundEnd;

constexpr int kActLength = 30;  // shorter acts than the style's 90 s keep the suite quick

struct Outcome {
  std::array<int, 4> points{};
  int winner = -1;
  std::array<int, 4> takes{};                // the light caught or handed over, per seat
  int handovers = 0;                         // takes by another seat than the last taker
  std::array<std::array<float, 4>, 3> ran{};  // path length per act and seat, in world units
  std::string summary() const {
    std::string s = "winner " + std::to_string(winner) + "; points";
    for (int p : points) s += " " + std::to_string(p);
    s += "; takes";
    for (int t : takes) s += " " + std::to_string(t);
    return s;
  }
};

Outcome playGame(uint64_t seed) {
  Outcome out;
  Game game(Modes::Original, {{}, {0, 1, 2, 3}}, 20);
  EventRecorder events({MkEventType::Scene});
  BattleParams::ROUND_LENGTH = BattleParams::ROUND_LENGTH_WITH_DEBUG = kActLength;
  BS::m_roundLength = kActLength;
  plat::Random::initState(seed);
  game.toGame();
  EXPECT_EQ(BS::m_roundLength, kActLength);

  int act = 0;
  std::array<plat::Vector3, 4> last{};
  game.each = [&] {
    if (!in<Play>() || act < 1) return;
    for (int s = 0; s < 4; ++s) {
      const plat::Vector3 p = BS::m_players[static_cast<size_t>(s)]->getPosition();
      const float step = std::hypot(p.x - last[static_cast<size_t>(s)].x, p.z - last[static_cast<size_t>(s)].z);
      if (step < 1.0f) out.ran[static_cast<size_t>(act - 1)][static_cast<size_t>(s)] += step;  // not a respawn jump
      last[static_cast<size_t>(s)] = p;
    }
  };
  for (act = 1; act <= 3; ++act) {
    if (!game.runUntil([] { return in<Play>(); }, 30)) {
      ADD_FAILURE() << "act " << act << " never started";
      return out;
    }
    for (int s = 0; s < 4; ++s) last[static_cast<size_t>(s)] = BS::m_players[static_cast<size_t>(s)]->getPosition();
    const bool final = act == 3;
    if (!game.runUntil([&] { return final ? in<GameEnd>() : in<RoundEnd>(); }, kActLength + 5)) {
      ADD_FAILURE() << "act " << act << " never ended";
      return out;
    }
    if (!final) {
      EXPECT_TRUE(game.runUntil([] { return root().roundEndState()->m_buttons.m_quit1.has_value(); }, 8));
      game.seconds(0.6);
      game.tapCentre();
    }
  }
  game.each = nullptr;
  for (int s = 0; s < 4; ++s) out.points[static_cast<size_t>(s)] = Game::points(s);
  out.winner = root().gameEndState()->m_results[0];
  int previous = -1;
  for (const EventRecorder::Seen& e : events.seen) {
    // A free light caught, or a fallen holder's light handed to the one who pushed him.
    if ((e.message != "spotlight taken" && e.message != "highlight player") || e.value < 0 || e.value > 3) continue;
    ++out.takes[static_cast<size_t>(e.value)];
    if (previous >= 0 && e.value != previous) ++out.handovers;
    previous = e.value;
  }
  return out;
}

TEST(ComputerGame, FourComputerPlayersPlayTheSameSeededGameTwiceAndReallyPlayIt) {
  const Outcome first = playGame(2029);
  const Outcome second = playGame(2029);
  EXPECT_EQ(first.points, second.points) << first.summary() << " / " << second.summary();
  EXPECT_EQ(first.winner, second.winner);
  EXPECT_EQ(first.takes, second.takes);

  int scorers = 0;
  for (int p : first.points) scorers += p > 0;
  EXPECT_GE(scorers, 2) << first.summary();
  int takers = 0;
  for (int t : first.takes) takers += t > 0;
  EXPECT_GE(takers, 2) << first.summary();
  EXPECT_GE(first.handovers, 2) << "the light changes hands: " << first.summary();
  EXPECT_EQ(first.points[static_cast<size_t>(first.winner)],
            *std::max_element(first.points.begin(), first.points.end()));
  for (int a = 0; a < 3; ++a)
    for (int s = 0; s < 4; ++s)
      EXPECT_GT(first.ran[static_cast<size_t>(a)][static_cast<size_t>(s)], 2.0f)
          << "seat " << s << " stood still in act " << a + 1;
}

}  // namespace
