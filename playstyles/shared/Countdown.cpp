/*
 * Leads from an act's set-up to its start. enter() readies the light, the playing tenors and the
 * battle's values; execute() holds back until no controller animates, then queues a timed cascade
 * once. The cascade's Level events come back through handleEvent() and bring up the scores, the
 * clocks and the spotlight, while its last event, a State one, asks for the start. A flag
 * remembers that the cascade was queued, so that exit() can take back what is left of it.
 */
#include "playstyles/shared/Countdown.h"

#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "controls/TouchControllerLogic.h"
#include "platform/core/Random.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/StyleSupport.h"
#include "services/ExtraStatistics.h"

namespace GameMode::Shared {

using plat::Vector3;
namespace sup = support;

namespace {

// The start-up cascade, delays from its start; `spot` 0 carries no spot, 1 to 4 the drawn ones.
struct CascadeStep {
  MkEventType type;
  const char* message;
  int value;
  double delay;
  int spot;
};
// The delays run from one common start, not from step to step: count 3 comes at 4, count 2 at 5,
// count 1 at 6 and the start at 7.
constexpr CascadeStep kCascade[] = {
    {MkEventType::Level, "highlight controllers", 3, 1, 0}, {MkEventType::Level, "show score", 3, 2, 0},
    {MkEventType::Level, "show clock", 3, 2, 0},            {MkEventType::Level, "count", 3, 4, 1},
    {MkEventType::Level, "count", 2, 5, 2},                 {MkEventType::Level, "count", 1, 6, 3},
    {MkEventType::State, "start game", -1, 7, 4},
};

}  // namespace

Countdown::Countdown(InGame& root) : m_root(root) {}

Countdown::~Countdown() {
  // exit() clears the flag, so this acts only when the state is destroyed while still entered; the
  // event manager would otherwise keep a listener that is gone.
  if (m_listening) MkEventManager::removeEventListeners(this);
  sup::removeWidget(m_pause1);
  sup::removeWidget(m_pause2);
}

void Countdown::enter(IStatedObject* owner) {
  (void)owner;
  const StyleTraits& traits = m_root.traits();
  if (SpotlightLogic* light = BattleScene::m_mainSpotlight) {
    if (traits.phantomBranches && BattleScene::isPhantomMode())
      light->resetPhantom();
    else
      light->resetSpotlightDefault();
  }

  for (int seat : BattleScene::m_activePlayers) {
    ICharacter* t = sup::tenor(seat);
    if (!t) continue;
    if (!t->isShown()) BattleScene::resetPlayer(seat);
    t->perform(AnimationType::AIMING);
    sup::puffAbove(*t);
    if (seat == BattleScene::m_leadingPlayerID) t->setCrown(true, false);
    if (BattleScene::m_roundNumber == 3) BattleScene::checkHelmet(seat);
  }

  BattleScene::m_highlightedPlayer = -1;
  BattleScene::m_scoreNotePlayer = -1;
  BattleScene::m_currentRoundTime = 0;
  if (BattleScene::m_mainSpotlight) BattleScene::m_mainSpotlight->m_active = true;
  sup::setCamera(CameraState::Countdown);

  MkEventManager::addEventListener(this, MkEventType::Level);
  m_listening = true;
  BattleScene::disableControllers();
  // Cleared on every entry, so coming back after a pause runs a full cascade again.
  isCountdownStartedAlready = false;
  // Runs with the controllers off and before the cascade is queued, so points given here are in
  // place when "show score" arrives.
  onEnteredBeforeSignal();
  // Entered again after a pause in act 2 or 3, the countdown raises the signal once more for that act.
  ExtraStatistics::signalCommonRoundStart();
}

void Countdown::execute() {
  if (isCountdownStartedAlready || isControllerStillAnimating()) return;
  isCountdownStartedAlready = true;
  sendStartUpEventCascade();
}

void Countdown::exit() {
  // pause() clears the flag after emptying the queue, so leaving by way of a pause skips this.
  if (m_cascadeRunning) {
    // Left half-way (the battle went to the menu or the lobby on its own): the rest of the cascade must
    // not reach the next game. Only its own events go; others of the same types and ints stay queued.
    for (const CascadeStep& step : kCascade) MkEventManager::removeTimedEvents(step.type, step.value, step.message);
    m_cascadeRunning = false;
  }
  MkEventManager::removeEventListeners(this);
  m_listening = false;
  sup::removeWidget(m_pause1);
  sup::removeWidget(m_pause2);
}

Vector3 Countdown::getSpotLocation(Vector3 previous) {
  Vector3 spot;
  // Draws again until the spot is far enough from the previous one, comparing squared distances to
  // save the root. The constants must leave room in the square for such a spot, or the loop would
  // not end.
  do {
    spot = Vector3{plat::Random::range(-kSpotHalfSize, kSpotHalfSize), 0, plat::Random::range(-kSpotHalfSize, kSpotHalfSize)};
  } while ((spot - previous).sqrMagnitude() < kMinSpotDistanceSqr);
  return spot;
}

bool Countdown::isControllerStillAnimating() {
  for (ICharacter* t : BattleScene::m_players) {
    if (!t) continue;
    // The cast gives null for a missing controller as well as for one of another kind; neither
    // holds up the countdown.
    auto* c = dynamic_cast<TouchControllerLogic*>(t->getController());
    if (c && c->isControllerAnimating()) return true;
  }
  return false;
}

void Countdown::sendStartUpEventCascade() {
  const bool spots = m_root.traits().spotlight;
  Vector3 spot1, spot2, spot3, spot4;
  if (spots) {
    // Each spot is kept apart from the one before it, the first from the origin; spot 3 may still
    // lie near spot 1.
    spot1 = getSpotLocation(Vector3{});
    spot2 = getSpotLocation(spot1);
    spot3 = getSpotLocation(spot2);
    spot4 = getSpotLocation(spot3);
  }
  // Slot 0 stands for "no spot", so a step's spot number serves as the index: count 2 has spot 2
  // and gets spot2.
  const Vector3 at[] = {Vector3{}, spot1, spot2, spot3, spot4};
  for (const CascadeStep& step : kCascade)
    MkEventManager::dispatchDelayedEvent(step.type, step.message, step.value, -1.0f,
                                         at[static_cast<size_t>(step.spot)], step.delay);
  m_cascadeRunning = true;

  for (int seat : BattleScene::m_activePlayers) {
    ICharacter* t = sup::tenor(seat);
    auto* c = t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
    if (!c) continue;
    // A computer tenor's controller is switched only when it shows the AI type now; any other type
    // stays as it is.
    if (t->isHuman())
      c->showController(ControllerType::GAME);
    else if (c->m_activeControllerType == ControllerType::AI)
      c->showController(ControllerType::AIGAME, false);
  }
  for (int seat = 0; seat < BattleParams::MAX_PLAYER_COUNT && seat < BattleScene::kSeats; ++seat) {
    if (BattleScene::m_activePlayers.contains(seat)) continue;
    ICharacter* t = sup::tenor(seat);
    if (auto* c = t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr)
      c->showController(ControllerType::NONE);
  }
}

void Countdown::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  const auto& msg = e.m_message;
  if (msg == "show clock") {
    showClocks();
  } else if (msg == "highlight controllers" || msg == "show score") {
    const bool highlight = msg == "highlight controllers";
    for (int seat : BattleScene::m_activePlayers) {
      ICharacter* t = sup::tenor(seat);
      auto* c = t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
      if (!c) continue;
      if (highlight)
        c->highlight();
      else
        c->showScore();
    }
  } else if (msg == "count") {
    count(e.m_int, e.m_vector3);
  } else if (msg == "pause") {
    pause();
  } else if (msg == "stop outro music") {
    AudioManager::stop("music1");
  }
}

void Countdown::showClocks() {
  FEntityEngine* ee = BattleScene::m_uiEE;
  if (!ee) return;
  sup::removeWidget(m_pause1);
  sup::removeWidget(m_pause2);
  // Always at the sides: the top and bottom places a development build once used lie beyond the screen's
  // height on every screen the game lays out (half its width less 60 from the centre).
  sup::makeClocks(m_pause1, m_pause2);
  // Scaled to 0 at once, because the tween starts only after its delay and the clocks would show
  // unscaled until then.
  for (auto* clock : {&*m_pause1, &*m_pause2}) {
    if (clock->hasEntity()) ee->setEntityVisualScale(clock->m_entityId, 0.0f);
    sup::scaleTween(*clock, 0, 1, TweenStyle::out_bounce, kClockPopTime, kClockDelay);
  }
  AudioManager::stop("music2");
  const int act = BattleScene::m_roundNumber;
  sup::effect(act <= 1 ? BattleScene::m_sound_actStart1 : act == 2 ? BattleScene::m_sound_actStart2 : BattleScene::m_sound_actStart3);
}

void Countdown::count(int number, Vector3 spot) {
  const StyleTraits& traits = m_root.traits();
  // 3 is the first count, so the laugh comes once in a cascade.
  if (number == 3 && traits.phantomBranches && BattleScene::isPhantomMode()) BattleScene::playRandomPhantomLongLaugh();
  if (traits.spotlight) {
    if (SpotlightLogic* light = BattleScene::m_mainSpotlight) {
      light->spawn(spot, static_cast<float>(plat::Random::range(-180, 180)));
      light->fade(0, 0.5f);
    }
  }
  sup::effect(BattleScene::m_sound_spotlight_flicker);
}

void Countdown::pause() {
  sup::shrinkClocks(m_pause1, m_pause2);
  // Has to come before the new event is queued below, which would otherwise be swept away with the
  // rest.
  MkEventManager::removeTimedEvents();
  m_cascadeRunning = false;
  // A pause in act 2 sends "pause game" unless the style's trait says to leave; in act 1 it sends
  // "exit game" in every style.
  if (BattleScene::m_roundNumber <= 1 || m_root.traits().countdownPauseAlwaysLeaves) {
    BattleScene::lightsOff();
    MkEventManager::dispatchDelayedEvent(MkEventType::State, "exit game", kPauseDelay);
  } else {
    MkEventManager::dispatchDelayedEvent(MkEventType::State, "pause game", kPauseDelay);
  }
}

}  // namespace GameMode::Shared
