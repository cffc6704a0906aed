/*
 * Plays one whole run of the application, from start-up to the menu's return, by feeding it
 * scripted touches, back keys and focus changes. frame() is called once per application step: it
 * delivers at most one due input from m_pending, checks the time limits, then runs the handler of
 * the current phase. Handlers read BattleScene's static state, queue input for later frames and
 * move on once the application shows the next screen. m_waitUntil and busy() space the taps so
 * that one takes effect before the next is chosen. A failure ends the run in Phase::Failed with
 * its reason kept in m_failure.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "actors/ICharacter.h"
#include "app/StyleNames.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "controls/SpriteButton.h"
#include "controls/TouchControllerLogic.h"
#include "controls/TwistControlContainer.h"
#include "engine2d/FEntityEngine.h"
#include "menu/BriefingState.h"
#include "menu/CustomBriefingState.h"
#include "menu/LevelCard.h"
#include "menu/MenuScene.h"
#include "menu/MutatorSelectState.h"
#include "menu/ScrollableList.h"
#include "menu/SlidingMenuState.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/SplitMix.h"
#include "platform/headless/HeadlessDriver.h"
#include "playstyles/deathmatch/InGame.h"
#include "playstyles/fatlady/InGame.h"
#include "playstyles/lastman/InGame.h"
#include "playstyles/original/InGame.h"
#include "playstyles/powerups/InGame.h"
#include "playstyles/shared/Countdown.h"
#include "playstyles/shared/GameEnd.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/Pause.h"
#include "playstyles/shared/Play.h"
#include "playstyles/shared/RoundEnd.h"
#include "playstyles/tutorial/InGame.h"

namespace app {
namespace {

using BS = BattleScene;
using Kind = plat::ScriptEvent::Kind;

// Separate finger numbers let a tap on the act clock go down and up while the thumb is still held
// on the corner button.
constexpr int kMenuFinger = 0;
constexpr int kTapFinger = 3;
constexpr int kThumbFinger = 1;
// These codes share the kind field of a pending input with casts of Kind, so touch() has to test
// for them before it casts the number back.
constexpr int kBack = -1, kFocusLost = -2, kFocusBack = -3;

plat::Vector2 screenCentre() {
  return {static_cast<float>(plat::Screen::width()) / 2, static_cast<float>(plat::Screen::height()) / 2};
}

// Where an entity of a UI engine is on the screen.
bool screenOf(const FEntityEngine* ee, int id, plat::Vector2& out) {
  // out is written only when the result is true; a caller that gets false must not use its point.
  if (!ee || id < 0 || !ee->isAlive(id)) return false;
  const FEntity& e = ee->m_entities[static_cast<size_t>(id)];
  if (plat::Camera* cam = ee->camera()) {
    const plat::Vector3 p = cam->worldToScreenPoint(e.position);
    out = {p.x, p.y};
  } else {
    out = {e.position.x, e.position.y};
  }
  return true;
}

// Shown and no longer popping in.
bool settled(const BasicLogic* b) {
  // A tween amount of exactly 0 is what counts as at rest. Taps wait for this because a button
  // that is still popping in may not yet be where, or as large as, it will be.
  const FEntityEngine* ee = b ? b->entityEngine() : nullptr;
  return ee && b->entityId() >= 0 && ee->isAlive(b->entityId()) &&
         ee->m_entities[static_cast<size_t>(b->entityId())].tweenAmount == 0;
}
bool clusterReady(const PlayButtonCluster* c) { return c && c->m_isVisible && settled(c); }

TouchControllerLogic* controllerOf(int seat) {
  ICharacter* t = BS::m_players[static_cast<size_t>(seat)];
  // Null both for an empty seat and for a tenor whose controller is not a touch controller. The
  // seat indexes the array unchecked, so it must be from 0 to kSeats - 1.
  return t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
}

// Where a thumb presses the seat's corner button: 80 UI units into the screen from the controller's
// anchor as the controller turns.
bool cornerOf(int seat, plat::Vector2& out) {
  const TouchControllerLogic* c = controllerOf(seat);
  if (!c || !BS::m_uiEE || c->entityId() < 0) return false;
  const FEntity& e = BS::m_uiEE->m_entities[static_cast<size_t>(c->entityId())];
  const float a = e.rotation.z * 3.14159265f / 180.0f;
  const plat::Vector2 local{80, -80};
  // Turns the local offset by the controller's angle and adds its position. At 0 degrees the
  // offset stays (80, -80); at 90 degrees the cosine is 0 and the sine 1, so it becomes (80, 80).
  const plat::Vector3 world{e.position.x + local.x * std::cos(a) - local.y * std::sin(a),
                            e.position.y + local.x * std::sin(a) + local.y * std::cos(a), 0};
  if (plat::Camera* cam = BS::m_uiEE->camera()) {
    const plat::Vector3 p = cam->worldToScreenPoint(world);
    out = {p.x, p.y};
  } else {
    out = {world.x, world.y};
  }
  return true;
}

GameMode::Shared::InGame* gameRoot() {
  IState* s = BS::m_stateMachine ? BS::m_stateMachine->getCurrentState() : nullptr;
  // Null in the lobby, at the menu and for a root state that is not built on the shared one, so a
  // non-null result doubles as the test that a game has begun.
  return dynamic_cast<GameMode::Shared::InGame*>(s);
}
bool inLobby() {
  return BS::m_stateMachine && BS::m_setupState && BS::m_stateMachine->getCurrentState() == BS::m_setupState;
}
bool atMenu() { return BS::m_menuScene && BS::m_menuMode && BS::m_menuScene->isLoaded(); }
// Callers compare this pointer with a screen cast to IState*, so both sides point at the same base
// part of the object.
IState* menuScreen() { return atMenu() ? BS::m_menuScene->uiStateMachine().getCurrentState() : nullptr; }

// The card of a style in the carousel's row (0 is the briefing card).
int cardOf(Modes mode) {
  // Rapido has the last card and is not looked up in kStyleCards. The other cards sit one place
  // after their index because card 0 is the briefing: the style at index 2 is card 3. A style
  // without a card gives -1.
  if (mode == Modes::Rapido) return SlidingMenuState::kCards - 1;
  for (size_t i = 0; i < SlidingMenuState::kStyleCards.size(); ++i)
    if (SlidingMenuState::kStyleCards[i] == mode) return static_cast<int>(i) + 1;
  return -1;
}

std::string pointsText() {
  std::string s;
  for (int seat = 0; seat < BS::kSeats; ++seat) {
    const ICharacter* t = BS::m_players[static_cast<size_t>(seat)];
    // Seats that did not join are left out, so a game of seats 0 and 2 gives text such as "seat 0
    // 1000, seat 2 0".
    if (!BS::m_activePlayers.contains(seat) || !t) continue;
    if (!s.empty()) s += ", ";
    s += plat::format("seat {0} {1}", {seat, t->getPoints()});
  }
  return s;
}

}  // namespace

Modes autoplayStyleNamed(const std::string& name) { return styleNamed(name); }

const char* autoplayStyleName(Modes mode) { return styleName(mode); }

// A style plays once its card opens it and its root state runs the shared states (countdown, play, pause,
// act end, game end); until then its root is the bare one, and entering it runs nothing.
template <class Root>
constexpr bool kOnShared = std::is_base_of_v<GameMode::Shared::InGame, Root>;

bool autoplayStyleBuilt(Modes mode) {
  // Both conditions must hold: the card opens the style, and its root state derives from the
  // shared one. The second is settled at compile time, so a root that moves onto the shared states
  // makes its style playable here without an edit.
  if (!LevelCard::isStyleBuilt(mode)) return false;
  switch (mode) {
    case Modes::Original:
    case Modes::Phantom:
    case Modes::Rapido: return kOnShared<GameMode::Original::InGame>;
    case Modes::Tutorial: return kOnShared<GameMode::Tutorial::InGame>;
    case Modes::Powerups: return kOnShared<GameMode::Powerups::InGame>;
    case Modes::FatLady: return kOnShared<GameMode::FatLady::InGame>;
    case Modes::RoyalRumble: return kOnShared<GameMode::DeathMatch::InGame>;
    case Modes::LastManStanding: return kOnShared<GameMode::LastMan::InGame>;
    case Modes::EMPTY: break;
  }
  return false;
}

std::vector<Modes> autoplayBuiltStyles() {
  std::vector<Modes> out;
  for (const StyleName& s : kStyleNames)
    if (autoplayStyleBuilt(s.mode)) out.push_back(s.mode);
  return out;
}

// The lambdas keep a reference to the driver, so it must outlive this object. m_driver is set only
// here, and run() needs it; an object made with the other constructor is advanced by calling
// frame() from outside.
Autoplay::Autoplay(plat::HeadlessDriver& driver, const AutoplayOptions& options)
    : Autoplay([&driver](const plat::ScriptEvent& e) { driver.inject(e); }, [&driver] { return driver.clock(); },
               options) {
  m_driver = &driver;
}

Autoplay::Autoplay(Inject inject, std::function<double()> clock, const AutoplayOptions& options)
    : m_inject(std::move(inject)), m_clock(std::move(clock)), m_options(options) {
  // Equal seeds give equal random sequences, and with them the same thumb timing and disturbances.
  // The added constant keeps seed 0 from starting at state 0.
  m_rng = options.seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
  m_phaseSince = m_lastProgress = m_startedAt = now();
  m_pending.reserve(64);  // taps and swipes on their way; room made here, not in play
  // The event manager is given this object's address, so the destructor has to take the listener
  // out again.
  for (MkEventType t : {MkEventType::Scene, MkEventType::State, MkEventType::Level})
    MkEventManager::addEventListener(this, t);
  say("autoplay: style {0}, seed {1}{2}",
      {autoplayStyleName(options.style), std::to_string(options.seed), options.disturb ? ", with disturbances" : ""});
  // A bad style fails already in the constructor. The phase is then Failed, and the first frame()
  // returns false without sending any input.
  if (styleName(options.style) == std::string_view("?")) {
    fail("no such style; the styles are " + styleNameList());
  } else if (!autoplayStyleBuilt(options.style)) {
    std::string built;
    for (Modes m : autoplayBuiltStyles()) built += std::string(built.empty() ? "" : ", ") + styleName(m);
    fail(plat::format("the {0} style is not built yet (its root state has no states of its own); the styles that play "
                      "are {1}",
                      {styleName(options.style), built}));
  }
}

Autoplay::~Autoplay() { MkEventManager::removeEventListeners(this); }

Autoplay::TextLog::TextLog(size_t bytes, size_t lines) {
  // All lines lie end to end in one string, and m_ends holds where each one stops. Reserving both
  // up front keeps logging during play from allocating until the reserve is used up.
  m_text.reserve(bytes);
  m_ends.reserve(lines);
}

void Autoplay::TextLog::add(std::string_view fmt, std::initializer_list<plat::FormatArg> args) {
  plat::formatTo(m_text, fmt, args);
  m_ends.push_back(m_text.size());
}

std::string_view Autoplay::TextLog::line(size_t i) const {
  const size_t begin = i == 0 ? 0 : m_ends[i - 1];
  return std::string_view(m_text).substr(begin, m_ends[i] - begin);
}

const std::vector<std::string>& Autoplay::TextLog::all() const {
  // Only lines added since the last call are turned into strings, so repeated calls stay cheap.
  // The returned reference is to the cache itself, which a later call may extend.
  for (size_t i = m_made.size(); i < m_ends.size(); ++i) m_made.emplace_back(line(i));
  return m_made;
}

void Autoplay::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  // The flow's messages with the game time: the determinism checks compare these.
  m_events.add("{0:F3} {1} \"{2}\" {3}", {BS::m_gameTime, static_cast<int>(e.m_type), e.m_message.view(), e.m_int});
}

double Autoplay::random01() {
  // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. Dividing by 2 to the
  // 53rd gives a value from 0 up to but not including 1.
  return static_cast<double>(plat::splitMix64(m_rng) >> 11) / 9007199254740992.0;
}

void Autoplay::say(std::string_view fmt, std::initializer_list<plat::FormatArg> args) {
  m_lines.add(fmt, args);
  if (m_options.echo) {
    const std::string_view line = m_lines.last();
    // The view has no terminating zero, so its length is passed along. Flushing after each line
    // keeps the output complete even if the process ends abruptly.
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stdout);
  }
}

void Autoplay::fail(std::string why) {
  // The text is moved first, so the message below must read m_failure and not the emptied
  // argument. The phase is set directly rather than by setPhase(), so onPhase is not told of a
  // failure.
  m_failure = std::move(why);
  say("autoplay: FAILED: {0}", {m_failure});
  m_phase = Phase::Failed;
}

void Autoplay::setPhase(Phase p) {
  m_phase = p;
  m_phaseSince = now();
  // The callback comes last, so it already sees the new phase and its start time.
  if (onPhase) onPhase(p);
}

// --- input ---

void Autoplay::touch(int kind, int finger, plat::Vector2 at) {
  plat::ScriptEvent e;
  e.time = now();
  e.finger = finger;
  e.position = at;
  if (kind == kBack) {
    e.kind = Kind::BackKey;
  } else if (kind == kFocusLost || kind == kFocusBack) {
    e.kind = Kind::Focus;
    e.flag = kind == kFocusBack;
    // Set when the focus change is delivered, not when it is queued. gameFrame() reads it to hold
    // back the resume tap while the application is away.
    m_appLeft = kind == kFocusLost;
  } else {
    e.kind = static_cast<Kind>(kind);
  }
  m_inject(e);
}

void Autoplay::tapAt(plat::Vector2 at, int finger) {
  // The release is due 0.1 s after the press, and busy() stays true until it has gone out. A
  // handler that checks busy() therefore cannot start a second tap in the middle of this one.
  const double t = now();
  m_pending.push_back({t, static_cast<int>(Kind::TouchBegin), finger, at});
  m_pending.push_back({t + 0.1, static_cast<int>(Kind::TouchEnd), finger, at});
}

void Autoplay::backKey() { m_pending.push_back({now(), kBack, 0, {}}); }

void Autoplay::leaveApp(bool left) { m_pending.push_back({now(), left ? kFocusLost : kFocusBack, 0, {}}); }

bool Autoplay::busy() { return !m_pending.empty(); }

// --- the frame ---

bool Autoplay::run() {
  if (!m_driver) return false;
  // frame() hands over the input first, then the driver's step lets the application react to it.
  // The next frame() judges the outcome.
  while (frame())
    if (!m_driver->step()) {
      if (m_phase != Phase::Done) fail("the application quit");
      break;
    }
  return reachedEnd();
}

bool Autoplay::frame() {
  if (m_phase == Phase::Done || m_phase == Phase::Failed) return false;
  // Input due now.
  const double t = now();
  for (size_t i = 0; i < m_pending.size();) {
    // The first due entry in queue order goes out, not the one with the earliest time. The tiny
    // margin lets an entry through when rounding leaves the clock just short of its time. A
    // swipe's seven entries take at least seven frames, even if all of them are due in the first.
    if (m_pending[i].at <= t + 1e-9) {
      touch(m_pending[i].kind, m_pending[i].finger, m_pending[i].position);
      m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
      // One phase of a finger per frame, so every press is seen before its release.
      break;
    }
    ++i;
  }
  if (t - m_startedAt > m_options.maxSeconds) {
    fail(plat::format("the run took longer than {0} s", {m_options.maxSeconds}));
    return false;
  }
  watchdog();
  // watchdog() reports only through the phase, so it has to be looked at again before a handler
  // runs.
  if (m_phase == Phase::Failed) return false;

  switch (m_phase) {
    case Phase::StartUp:
      if (!BS::Instance) break;
      // Only the tutorial may go on straight to the lobby. For any other style this phase keeps
      // waiting for the menu.
      if (inLobby() && m_options.style == Modes::Tutorial) {
        say("autoplay: the first run opened the tutorial's lobby");
        setPhase(Phase::Lobby);
      } else if (atMenu()) {
        say("autoplay: the menu is up");
        setPhase(Phase::Menu);
      }
      break;
    case Phase::Menu: menuFrame(); break;
    case Phase::Costume: costumeFrame(); break;
    case Phase::Lobby: lobbyFrame(); break;
    case Phase::Game: gameFrame(); break;
    case Phase::BackToMenu:
      // The run is done only when the carousel itself is showing; a loaded menu on another screen
      // is not enough.
      if (atMenu() && menuScreen() == static_cast<IState*>(BS::m_menuScene->slidingState())) {
        say("autoplay: back at the menu's carousel");
        setPhase(Phase::Done);
        return false;
      }
      // A first run's first menu visit opens with the host's briefing.
      if (atMenu() && menuScreen() == static_cast<IState*>(BS::m_menuScene->briefingState()) && !busy() &&
          now() >= m_waitUntil) {
        say("autoplay: tap through the host's briefing");
        tapAt(screenCentre(), kMenuFinger);
        m_waitUntil = now() + 1.5;
      }
      break;
    default: break;
  }
  return m_phase != Phase::Done && m_phase != Phase::Failed;
}

void Autoplay::menuFrame() {
  // Looked at before the waiting checks, so the phase follows the application even while a tap's
  // pause is still running.
  if (inLobby()) {
    setPhase(Phase::Lobby);
    return;
  }
  if (busy() || now() < m_waitUntil) return;
  if (m_options.style == Modes::Tutorial) {
    fail("the tutorial plays only on a first run (an empty store); the menu came instead");
    return;
  }
  MenuScene* menu = BS::m_menuScene;
  IState* screen = menuScreen();
  if (!screen) return;
  if (screen == static_cast<IState*>(menu->briefingState())) {
    // The host's slides: a tap anywhere goes on.
    say("autoplay: tap through the host's briefing");
    tapAt(screenCentre(), kMenuFinger);
    m_waitUntil = now() + 1.5;
    return;
  }
  if (screen == static_cast<IState*>(menu->customBriefing())) {
    tapAt(screenCentre(), kMenuFinger);
    m_waitUntil = now() + 1.5;
    return;
  }
  if (screen == static_cast<IState*>(menu->mutatorSelect())) {
    setPhase(Phase::Costume);
    return;
  }
  SlidingMenuState* sliding = menu->slidingState();
  if (screen != static_cast<IState*>(sliding) || !sliding->list()) return;
  ScrollableList& list = *sliding->list();
  // Negative means the carousel has not been seen yet, so the long wait is made once and not after
  // each swipe.
  if (m_carouselSince < 0) {
    m_carouselSince = now();
    m_waitUntil = now() + 1.2;  // the cards take no taps right after the screen opens
    return;
  }
  const int target = cardOf(m_options.style);
  const int current = list.getCurrentItem();
  // Wait until the row rests on its card.
  if (std::fabs(list.getRealPosition() - list.getPositionFromIndex(current)) > 2.0f) return;
  if (current == target) {
    say("autoplay: tap the {0} card", {autoplayStyleName(m_options.style)});
    tapAt(screenCentre(), kMenuFinger);
    m_waitUntil = now() + 1.0;
    return;
  }
  // A short quick swipe moves the row one card: to the left for the next card. Five steps of 24 of the
  // row's units (above its flick speed for one card, far below that for two) on any screen.
  say("autoplay: swipe the carousel from card {0} towards card {1}", {current, target});
  // From card 1 towards card 4 the direction is -1, and the finger ends 5 x 24 = 120 units to the
  // left. Each swipe aims at one card only; the position is read afresh once the row rests, so a
  // swipe that did not take is simply repeated.
  const float dir = target > current ? -1.0f : 1.0f;
  const float step = ScrollableList::pixelsFromUnits(24.0f);
  const plat::Vector2 c = screenCentre();
  const double t = now();
  m_pending.push_back({t, static_cast<int>(Kind::TouchBegin), kMenuFinger, c});
  for (int i = 1; i <= 5; ++i)
    m_pending.push_back({t + i * 0.001, static_cast<int>(Kind::TouchMove), kMenuFinger, {c.x + dir * step * i, c.y}});
  m_pending.push_back({t + 0.01, static_cast<int>(Kind::TouchEnd), kMenuFinger, {c.x + dir * step * 5, c.y}});
  m_waitUntil = now() + 0.5;
}

void Autoplay::costumeFrame() {
  if (inLobby()) {
    setPhase(Phase::Lobby);
    return;
  }
  MenuScene* menu = BS::m_menuScene;
  if (!atMenu() || menuScreen() != static_cast<IState*>(menu->mutatorSelect())) {
    // If the carousel is showing again, the card has to be chosen once more, so control goes back
    // to menuFrame().
    if (atMenu() && menuScreen() == static_cast<IState*>(menu->slidingState())) setPhase(Phase::Menu);
    return;
  }
  if (busy() || now() < m_waitUntil) return;
  MutatorSelectState& screen = *menu->mutatorSelect();
  const int count = screen.buttonCount();
  // Keeps the wished costume within the row: with 3 buttons, 7 becomes 2 and -1 becomes 0. The
  // inner max keeps the upper bound from falling below the lower one when there are no buttons.
  const int pick = std::clamp(m_options.costume, 0, std::max(count - 1, 0));
  if (count > 0) {
    // A tap on the costume's button once the row has come in.
    SpriteButton* b = screen.button(pick);
    plat::Vector2 at;
    if (!b || !settled(b) || screen.isCoolingDown() || now() - m_phaseSince < 0.8 ||
        !screenOf(b->entityEngine(), b->entityId(), at))
      return;
    say("autoplay: tap costume {0} of {1}", {pick, count});
    tapAt(at, kMenuFinger);
    m_waitUntil = now() + 1.0;
    return;
  }
  if (now() - m_phaseSince < 3.0 || m_costumeFallbackLogged) return;
  // A costume screen without buttons: its choice of no costume is sent as its button would send it.
  say("autoplay: the costume screen has no buttons to tap yet; choosing no costume for {0} as its "
      "button would (the menu's levelSelected)",
      {autoplayStyleName(m_options.style)});
  // Set before the call so that the choice is sent once and not again in every frame until the
  // lobby opens.
  m_costumeFallbackLogged = true;
  menu->levelSelected(menu->mutatorSelect()->gameModeSelected != Modes::EMPTY ? menu->mutatorSelect()->gameModeSelected
                                                                               : m_options.style);
}

void Autoplay::lobbyFrame() {
  // The lobby's steps run in a fixed order: close the info card, join seat 0, turn the computer
  // players on, start. Each tap sets a flag and a wait; if its effect is missing after that, the
  // run fails instead of tapping again.
  if (gameRoot()) {
    setPhase(Phase::Game);
    return;
  }
  if (!inLobby() || busy() || now() < m_waitUntil) return;
  BattleSetupState& lobby = *BS::m_setupState;
  if (lobby.m_infoCard && lobby.m_infoCard->m_isVisible) {
    if (now() - m_phaseSince < 1.0) return;
    say("autoplay: close the lobby's info card");
    tapAt(screenCentre());
    m_waitUntil = now() + 1.0;
    return;
  }
  if (!m_joined) {
    const TouchControllerLogic* c = controllerOf(0);
    // The corner is tapped only while the controller is idle and at rest; before that the tap may
    // not count as joining, and m_joined allows just one try.
    if (!c || c->m_activeControllerType != ControllerType::IDLE || c->isControllerAnimating()) return;
    plat::Vector2 at;
    if (!cornerOf(0, at)) return;
    say("autoplay: seat 0 joins by a tap on its corner");
    tapAt(at);
    m_joined = true;
    m_waitUntil = now() + 0.8;
    return;
  }
  // Reached only after the 0.8 s wait that followed the join tap, so the seat has had time to
  // become active.
  if (!BS::m_activePlayers.contains(0)) {
    fail("seat 0's tap on its corner did not join it");
    return;
  }
  // The computer players' toggle (the tutorial has them on without a panel).
  if (!BS::m_activeTwists[0] && !m_computersAsked) {
    TwistControlContainer* panel = lobby.twistControlContainer.get();
    if (!panel || !panel->isContainerActive || !panel->robotToggle || !settled(panel->robotToggle.get())) return;
    plat::Vector2 at;
    if (!screenOf(panel->robotToggle->entityEngine(), panel->robotToggle->entityId(), at)) return;
    say("autoplay: turn the computer players on");
    tapAt(at);
    m_computersAsked = true;
    m_waitUntil = now() + 0.8;
    return;
  }
  if (!BS::m_activeTwists[0]) {
    fail("the computer players' toggle did not turn them on");
    return;
  }
  if (m_started || !clusterReady(lobby.m_playButtonCluster.get())) return;
  // The act length must be in place before the start tap, so that the countdown already begins
  // with it. Zero or less leaves the game's own length alone.
  if (m_options.actSeconds > 0) {
    BattleParams::ROUND_LENGTH = BattleParams::ROUND_LENGTH_WITH_DEBUG = static_cast<float>(m_options.actSeconds);
    BS::m_roundLength = m_options.actSeconds;
  }
  say("autoplay: start the game from the lobby's cluster");
  tapAt(screenCentre());
  m_started = true;
  m_waitUntil = now() + 1.0;
}

void Autoplay::thumbFrame() {
  // Seat 0's player: holds the button to run, lets go to turn.
  TouchControllerLogic* c = controllerOf(0);
  if (!c || now() < m_thumbNext) return;
  plat::Vector2 at;
  if (!cornerOf(0, at)) return;
  const double t = now();
  // The thumb holds for 0.3 to 1.3 s and lets go for 0.15 to 0.65 s; a draw of 0.5 gives 0.8 s and
  // 0.4 s. The corner is worked out anew for each press and release because the controller may
  // have turned in between.
  if (m_thumbDown) {
    m_pending.push_back({t, static_cast<int>(Kind::TouchEnd), kThumbFinger, at});
    m_thumbNext = t + 0.15 + 0.5 * random01();
  } else {
    m_pending.push_back({t, static_cast<int>(Kind::TouchBegin), kThumbFinger, at});
    m_thumbNext = t + 0.3 + 1.0 * random01();
  }
  m_thumbDown = !m_thumbDown;
}

// The act clock at one side of the screen is the pause button.
bool Autoplay::tapActClock() {
  // False means that nothing was queued, so both callers leave their own state unchanged and try
  // again in a later frame.
  GameMode::Shared::Play* play = gameRoot() ? gameRoot()->playState() : nullptr;
  if (!play) return false;
  plat::Vector2 at;
  auto& clock = random01() < 0.5 ? play->m_pause1 : play->m_pause2;
  if (!clock || !screenOf(clock->entityEngine(), clock->entityId(), at)) return false;
  say("autoplay: a tap on the act clock (pause)");
  tapAt(at);
  return true;
}

void Autoplay::disturbFrame() {
  if (!m_options.disturb || now() < m_nextDisturb || busy()) return;
  // Zero marks the first call, which only picks a time 3 to 13 s ahead, so a game never opens with
  // a disturbance.
  if (m_nextDisturb == 0) {
    m_nextDisturb = now() + 3 + 10 * random01();
    return;
  }
  const double roll = random01();
  if (roll < 0.34) {
    say("autoplay: the back key");
    backKey();
  } else if (roll < 0.67) {
    say("autoplay: the app is left and comes back");
    leaveApp(true);
    // The return is queued at once, 0.5 to 1.5 s ahead. Until it goes out busy() stays true, which
    // holds back other disturbances and the pause screen's resume tap.
    m_pending.push_back({now() + 0.5 + random01(), kFocusBack, 0, {}});
  } else {
    // Without a tap no new time is set, so the next frame rolls again and may pick another kind of
    // disturbance.
    if (!tapActClock()) return;
  }
  ++m_disturbances;
  m_nextDisturb = now() + 4 + 14 * random01();
}

void Autoplay::gameFrame() {
  GameMode::Shared::InGame* root = gameRoot();
  if (!root) {
    // A missing root means the way back to the menu only once the game's end has been logged;
    // before that it is a change of state to wait out.
    if (m_gameEndLogged) setPhase(Phase::BackToMenu);
    return;
  }
  IState* inner = root->m_stateMachine.getCurrentState();
  if (inner != m_lastInner) {
    m_lastInner = inner;
    // The time at which the buttons were first seen belongs to one inner state, so it is forgotten
    // at each change.
    m_clusterSeen = -1;
    if (inner == static_cast<IState*>(root->countdownState())) {
      // Kept from the countdown on, so the act-end lines name the act that was played even if
      // m_roundNumber has moved on by then.
      m_act = BS::m_roundNumber;
      say("act {0}: countdown (act length {1} s)", {BS::m_roundNumber, BS::m_roundLength});
      m_actEndLogged = false;
    } else if (inner == static_cast<IState*>(root->playState())) {
      say("act {0}: play", {BS::m_roundNumber});
    } else if (inner == static_cast<IState*>(root->pauseState())) {
      say("act {0}: paused", {BS::m_roundNumber});
    }
  }
  // The crown.
  if (BS::m_leadingPlayerID != m_crown) {
    // While m_crown is still -2, a change to nobody is stored without a line. A lost crown is
    // therefore reported only after a leader, or nobody, has been stored before.
    if (BS::m_leadingPlayerID >= 0)
      say("crown: seat {0} at game time {1:F1} s", {BS::m_leadingPlayerID, BS::m_gameTime});
    else if (m_crown != -2)
      say("crown: nobody at game time {0:F1} s", {BS::m_gameTime});
    m_crown = BS::m_leadingPlayerID;
  }
  ladyFrame();
  const bool inPlay = inner == static_cast<IState*>(root->playState());
  if (inPlay) {
    if (m_playSince < 0) m_playSince = now();
    // tapActClock() stands last because it queues a tap: it may run only when everything else
    // holds, and the one pause counts as made only if it succeeds. The delay runs from the first
    // moment of play, and only act 1 qualifies.
    if (!m_pausedOnce && m_options.pauseOnceAt >= 0 && m_act == 1 && now() - m_playSince >= m_options.pauseOnceAt &&
        !busy() && tapActClock())
      m_pausedOnce = true;
    thumbFrame();
    disturbFrame();
    if (onPlayFrame) onPlayFrame();
  } else if (m_thumbDown && !busy()) {
    plat::Vector2 at;
    // Play ended with the thumb down, so its release is sent now; otherwise the application would
    // go on seeing a held finger on the next screen.
    if (cornerOf(0, at)) m_pending.push_back({now(), static_cast<int>(Kind::TouchEnd), kThumbFinger, at});
    m_thumbDown = false;
  }
  if (busy() || now() < m_waitUntil) return;

  if (inner == static_cast<IState*>(root->pauseState())) {
    // Back to the game by the pause screen's cluster.
    if (m_appLeft) return;
    GameMode::Shared::Pause& pause = *root->pauseState();
    if (!clusterReady(pause.m_buttons.m_playButtonCluster ? &*pause.m_buttons.m_playButtonCluster : nullptr)) return;
    if (m_clusterSeen < 0) m_clusterSeen = now();
    // A new number is drawn in every frame, so the wait is not one fixed delay. After 0.6 s a draw
    // of 0.1 or less resumes, and from 1.5 s on any draw does.
    if (now() - m_clusterSeen < 0.5 + random01()) return;
    say("autoplay: resume from the pause screen");
    tapAt(screenCentre());
    m_waitUntil = now() + 1.0;
  } else if (inner == static_cast<IState*>(root->roundEndState())) {
    GameMode::Shared::RoundEnd& end = *root->roundEndState();
    if (!m_actEndLogged) {
      say("act {0} ends: {1}", {m_act, pointsText()});
      m_actEndLogged = true;
    }
    if (!clusterReady(end.m_buttons.m_playButtonCluster ? &*end.m_buttons.m_playButtonCluster : nullptr)) return;
    if (m_clusterSeen < 0) m_clusterSeen = now();
    if (now() - m_clusterSeen < 0.6) return;
    say("autoplay: continue to the next act");
    tapAt(screenCentre());
    m_waitUntil = now() + 1.0;
  } else if (inner == static_cast<IState*>(root->gameEndState())) {
    GameMode::Shared::GameEnd& end = *root->gameEndState();
    // Points and winner are stored as soon as the game-end state appears, without waiting for its
    // buttons. The first result is the winner, or -1 if there are none. onPhase then gets
    // Phase::Game a second time, now with the results filled in.
    if (!m_gameEndLogged) {
      m_gameEndLogged = true;
      say("act {0} ends: {1}", {m_act, pointsText()});
      for (int s = 0; s < BS::kSeats; ++s)
        m_finalPoints[static_cast<size_t>(s)] = BS::m_players[static_cast<size_t>(s)] ? BS::m_players[static_cast<size_t>(s)]->getPoints() : 0;
      m_winner = end.m_results.count() > 0 ? end.m_results[0] : -1;
      say("winner: seat {0}", {m_winner});
      if (onPhase) onPhase(Phase::Game);
    }
    // After the winner's aria the buttons come.
    if (!clusterReady(end.m_buttons.m_playButtonCluster ? &*end.m_buttons.m_playButtonCluster : nullptr) || m_endTapped) return;
    if (m_clusterSeen < 0) m_clusterSeen = now();
    if (now() - m_clusterSeen < 1.0) return;
    plat::Vector2 at = screenCentre();
    if (end.m_buttons.m_quit1 && screenOf(end.m_buttons.m_quit1->entityEngine(), end.m_buttons.m_quit1->entityId(), at)) {
      say("autoplay: after the winner's aria, tap \"end\" for the menu");
    } else {
      at = screenCentre();
      say("autoplay: after the winner's aria, tap the cluster for the menu");
    }
    tapAt(at);
    m_endTapped = true;
    m_waitUntil = now() + 1.0;
  }
}

void Autoplay::ladyFrame() {
  GameMode::FatLady::InGame* style = BS::fatLadyGameState;
  if (BS::m_currentMode != Modes::FatLady || !style || !style->lady) return;
  FatLadyLogic& lady = *style->lady;
  const bool onStage = style->isLadyObjectAlive();
  // Being down is her dead state as global state, asked only while she is on stage. The lines
  // below come from comparing with the last frame's flags, so those may be updated only at the
  // very end.
  const bool down = onStage && lady.getStateMachine().getGlobalState() == &lady.getDeadState();
  if (onStage && !m_ladyOnStage) say("fat lady: she drops onto the stage at game time {0:F1} s", {BS::m_gameTime});
  if (down && !m_ladyDown) {
    if (BS::m_highlightedPlayer >= 0)
      say("fat lady: pushed over the edge, the light to seat {0}", {BS::m_highlightedPlayer});
    else
      say("fat lady: over the edge, the light at a new spot");
  }
  // Her leaving is logged only if she was not already down, since a fall has had its own line.
  if (!onStage && m_ladyOnStage && !m_ladyDown) say("fat lady: taken away with the act");
  m_ladyOnStage = onStage;
  m_ladyDown = down;
}

// Everything whose change counts as the game going on.
uint64_t Autoplay::signature() const {
  uint64_t h = 1469598103934665603ull;
  // Each value is folded into the running hash, so both the values and their order matter. Some
  // are object addresses, which makes a signature comparable only within one process.
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<uint64_t>(m_phase));
  mix(reinterpret_cast<uintptr_t>(BS::m_stateMachine ? BS::m_stateMachine->getCurrentState() : nullptr));
  mix(reinterpret_cast<uintptr_t>(menuScreen()));
  if (GameMode::Shared::InGame* root = gameRoot()) mix(reinterpret_cast<uintptr_t>(root->m_stateMachine.getCurrentState()));
  mix(static_cast<uint64_t>(BS::m_roundNumber));
  // Points count but game time does not, so a stretch of play without a change of score or state
  // looks like a standstill. stallSeconds has to be longer than the longest such quiet stretch.
  for (const ICharacter* t : BS::m_players)
    if (t) mix(static_cast<uint64_t>(t->getPoints()));
  return h;
}

void Autoplay::watchdog() {
  const uint64_t s = signature();
  // Any change restarts the clock, even one back to an earlier state, such as pausing and
  // resuming. Swipes in the carousel change nothing in the signature, so a row that never reaches
  // its card ends in this failure.
  if (s != m_lastSignature) {
    m_lastSignature = s;
    m_lastProgress = now();
    return;
  }
  if (now() - m_lastProgress > m_options.stallSeconds)
    fail(plat::format("nothing moved on for {0} s (phase {1}, game time {2:F1} s)",
                      {m_options.stallSeconds, static_cast<int>(m_phase), BS::m_gameTime}));
}

}  // namespace app
