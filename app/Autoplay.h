#pragma once
// The autoplay: one whole game played through the real screens by touches, as a person plays it. From
// start-up (the tutorial's lobby on a first run, else the menu with its briefing) it swipes the carousel
// to the style's card and taps it, chooses on the costume screen, joins seat 0 in the lobby, turns the
// computer players on and starts; the computer players fill the other seats, seat 0 is played by a
// thumb that holds and lets go of its corner button. At each act end it taps "continue", at the game end
// it waits for the winner's aria and taps its way back to the menu.
//
//   plat::HeadlessDriver driver(config);
//   app::startGame(&services);
//   app::Autoplay autoplay(driver, {.style = Modes::Rapido, .seed = 7});
//   const bool ok = autoplay.run();  // the log: autoplay.lines()
//
// With `disturb` on it also pauses the game, presses the back key and leaves the app at random moments
// of the game (and comes back and resumes). A watchdog ends the run as failed when nothing moves on (no
// change of screen, state, act or points) for `stallSeconds` of the driver's clock.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Modes.h"
#include "frame/MkEventManager.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace plat {
class HeadlessDriver;
struct ScriptEvent;
}  // namespace plat

namespace app {

struct AutoplayOptions {
  Modes style = Modes::Original;
  uint64_t seed = 1;            // the autoplay's own choices (the thumb, the disturbances)
  bool disturb = false;         // pause, back key and app suspension at random moments of the game
  int actSeconds = 0;           // above 0: acts of this length instead of the style's (tests)
  double maxSeconds = 1800;     // of the driver's clock, for this autoplay's run (from its construction)
  double stallSeconds = 150;    // the watchdog's bound: longer than an act with nobody scoring
  int costume = 0;              // the costume screen's button to tap (0: the classic tenor)
  double pauseOnceAt = -1;      // at or above 0: the act clock is tapped once, this long into act 1's play
  bool echo = false;            // every line printed as it comes
};

// The style named on the command line (a name of app/StyleNames.h's table in any case), or EMPTY.
Modes autoplayStyleNamed(const std::string& name);
const char* autoplayStyleName(Modes mode);
// Whether the style plays yet (its root state runs the shared states); an autoplay of a style that does
// not fails at once and says so.
bool autoplayStyleBuilt(Modes mode);
// The table's styles that play, in its order.
std::vector<Modes> autoplayBuiltStyles();

class Autoplay : public IListenerDispatcher {
 public:
  // What delivers the autoplay's input: the headless driver's inject, or a desktop run's own.
  using Inject = std::function<void(const plat::ScriptEvent&)>;
  // Steps the driver itself (run()).
  Autoplay(plat::HeadlessDriver& driver, const AutoplayOptions& options);
  // Stepped by its owner: call frame() before every frame; `clock` gives the run's clock in seconds.
  Autoplay(Inject inject, std::function<double()> clock, const AutoplayOptions& options);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Frames until the end (true: back at the menu after the game) or a failure (false, reason in failure()).
  bool run();
  // The decisions for the coming frame (inject input); false once the run is over.
  bool frame();

  enum class Phase { StartUp, Menu, Costume, Lobby, Game, BackToMenu, Done, Failed };
  Phase phase() const { return m_phase; }
  bool reachedEnd() const { return m_phase == Phase::Done; }
  const std::string& failure() const { return m_failure; }
  // The acts, the scores at each act end, the crown changes, the winner; the flow's messages.
  const std::vector<std::string>& lines() const { return m_lines.all(); }
  const std::vector<std::string>& events() const { return m_events.all(); }
  size_t lineCount() const { return m_lines.count(); }
  size_t eventCount() const { return m_events.count(); }
  std::array<int, 4> finalPoints() const { return m_finalPoints; }
  int winner() const { return m_winner; }
  int disturbances() const { return m_disturbances; }
  // Called each frame in play (benchmarks and soaks read counters there).
  std::function<void()> onPlayFrame;
  // Called once when the game's end screen is reached and when the menu is back.
  std::function<void(Phase)> onPhase;

  void handleEvent(int slot) override;

 private:
  // A line of the log (plat::format's placeholders), printed too when echoing.
  void say(std::string_view fmt, std::initializer_list<plat::FormatArg> args = {});
  void fail(std::string why);
  void setPhase(Phase p);
  double now() const { return m_clock(); }
  // Input.
  void touch(int kind, int finger, plat::Vector2 at);
  void tapAt(plat::Vector2 at, int finger = 3);
  void backKey();
  void leaveApp(bool left);
  bool busy();  // a tap or swipe is still being delivered
  // Phases.
  void menuFrame();
  void costumeFrame();
  void lobbyFrame();
  void gameFrame();
  // The fat lady's comings and goings, said as they happen (her style only).
  void ladyFrame();
  void thumbFrame();
  void disturbFrame();
  bool tapActClock();
  void watchdog();
  uint64_t signature() const;
  double random01();

  plat::HeadlessDriver* m_driver = nullptr;
  Inject m_inject;
  std::function<double()> m_clock;
  AutoplayOptions m_options;
  uint64_t m_rng = 0;
  double m_startedAt = 0;

  Phase m_phase = Phase::StartUp;
  double m_phaseSince = 0;
  double m_waitUntil = 0;  // no new decision before this clock
  struct Pending {
    double at;
    int kind;  // plat::ScriptEvent::Kind, or -1 back key, -2 focus lost, -3 focus back
    int finger;
    plat::Vector2 position;
  };
  std::vector<Pending> m_pending;

  // Menu and lobby.
  double m_carouselSince = -1;
  bool m_costumeFallbackLogged = false;
  bool m_joined = false;
  bool m_computersAsked = false;
  bool m_started = false;
  // Game.
  const void* m_lastInner = nullptr;
  int m_act = 0;
  int m_crown = -2;
  bool m_actEndLogged = false;
  bool m_gameEndLogged = false;
  bool m_endTapped = false;
  bool m_ladyOnStage = false, m_ladyDown = false;
  double m_clusterSeen = -1;
  bool m_thumbDown = false;
  double m_thumbNext = 0;
  double m_nextDisturb = 0;
  int m_disturbances = 0;
  bool m_appLeft = false;
  double m_playSince = -1;
  bool m_pausedOnce = false;
  // Results.
  std::array<int, 4> m_finalPoints{};
  int m_winner = -1;
  // Lines written into one buffer with room reserved up front, so logging during play allocates
  // nothing; the strings of all() are made when asked for, after the run.
  class TextLog {
   public:
    TextLog(size_t bytes, size_t lines);
    void add(std::string_view fmt, std::initializer_list<plat::FormatArg> args);
    size_t count() const { return m_ends.size(); }
    std::string_view line(size_t i) const;
    std::string_view last() const { return line(count() - 1); }
    const std::vector<std::string>& all() const;

   private:
    std::string m_text;
    std::vector<size_t> m_ends;  // where each line ends in m_text
    mutable std::vector<std::string> m_made;
  };
  TextLog m_lines{64 * 1024, 1024};
  TextLog m_events{1024 * 1024, 16 * 1024};
  std::string m_failure;
  // Watchdog.
  uint64_t m_lastSignature = 0;
  double m_lastProgress = 0;
};

}  // namespace app
