// The battle scene's round reset, stage, lights, seats, controllers and game speed.
#include <cmath>

#include "actors/ICharacter.h"
#include "actors/LevelEntityLogic.h"
#include "actors/ParticleBurst.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Render.h"
#include "playstyles/mutators/MutatorManager.h"
#include "playstyles/twists/IBattleTwist.h"

namespace {

using plat::Vector3;

// The respawn search: x and z drawn from [-kSpawnHalfSize, kSpawnHalfSize]; the distance kept from
// the other tenors starts at 2.5 and shrinks by 0.05 a try down to 0.01; the spotlight keeps 2.5 clear.
constexpr float kSpawnHalfSize = 3;
constexpr float kPlayerDistance = 2.5f;
constexpr float kPlayerDistanceStep = 0.05f;
constexpr float kPlayerDistanceMin = 0.01f;
constexpr float kSpotlightClearance = 2.5f;
// A search that finds nothing in this many draws takes the best point it drew.
constexpr int kSpawnTries = 1000;

constexpr float kPuffHeight = 1.25f;
constexpr float kPuffSeconds = 0.9f;
// Distance along both x and z, so the four starting spots sit on the diagonals, about 3.11 from
// the centre.
constexpr float kCornerSpot = 2.2f;
constexpr float kLightFade = 1;         // the lights coming on
constexpr float kPropFade = 2;          // the stage and sky coming up when the lobby opens
constexpr float kAudienceFlashSeconds = 1.3f;
constexpr float kRaysScale = 1.35f;
constexpr float kSlowMotion = 0.6f;
constexpr double kShowPropsDelay = 0.1;

// Gives null for an empty slot, for a tenor without a controller and for a controller of another
// kind. Callers skip their work on null without logging.
TouchControllerLogic* cornerController(ICharacter* player) {
  return player ? dynamic_cast<TouchControllerLogic*>(player->getController()) : nullptr;
}

// A seat the caller named; an id outside 0-3 or an empty slot is logged.
ICharacter* namedSeat(int id, const char* operation) {
  ICharacter* p = BattleScene::tenorAt(id);
  if (!p) plat::Log::warningF("BattleScene: {0} for seat {1}, which has no tenor", {operation, id});
  return p;
}

// The heading that faces the stage centre from `p` (degrees).
float headingToCentre(Vector3 p) { return std::atan2(p.z, p.x) * plat::kRad2Deg * -1 - 90; }

// The main texture of the renderer on `obj` (or its first child with one) becomes `texture`.
void setRendererTexture(plat::SceneObject obj, const BattleScene::Tex& texture) {
  if (!obj) return;
  plat::MeshRenderer* r = obj.getComponent<plat::MeshRenderer>();
  plat::Transform t = obj.transform();
  // The object's own renderer wins. Otherwise the first direct child that has one is taken, and
  // deeper descendants are not searched.
  for (int i = 0, n = t.childCount(); !r && i < n; ++i) r = t.child(i).object().getComponent<plat::MeshRenderer>();
  if (r)
    if (plat::Material* m = r->material()) m->mainTexture = texture;
}

// Thresholds compared with this must be squared too. Height counts as well, so a y difference adds
// to the distance.
float sqrDistance(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude(); }

// The squared distance from `p` to the nearest filled seat's tenor (a large number with none).
float nearestTenorSqr(Vector3 p) {
  float best = 1e30f;
  for (ICharacter* t : BattleScene::m_players)
    if (t) best = std::fmin(best, sqrDistance(p, t->getPosition()));
  return best;
}

}  // namespace

// ----------------------------------------------------------------------------------------------------
// round and stage

void BattleScene::resetScene() { resetScene(true); }

// With resetPlayers false the seat lists survive and only the round state starts over. With true
// they are emptied before the twist runs, so its stage setup sees no seats, which
// defaultStageScaling treats as two.
void BattleScene::resetScene(bool resetPlayers) {
#ifdef NDEBUG
  m_roundLength = BattleParams::ROUND_LENGTH;
  m_roundNumber = BattleParams::ROUND_START;
#else
  m_roundLength = BattleParams::ROUND_LENGTH_WITH_DEBUG;
  m_roundNumber = BattleParams::ROUND_START_NUMBER_WITH_DEBUG;
#endif
  m_currentRoundTime = 0;
  m_paused = false;
  // -1 means nobody. Only the ids are cleared: crowns stay on the tenors' heads until setCrown is
  // called on them, as hidePlayerHats does. Once m_highlightedPlayer is -1,
  // releaseHighlightedSinger returns at once, so a singer who must fall silent has to be released
  // before this point.
  m_leadingPlayerID = -1;
  m_highlightedPlayer = -1;
  m_scoreNotePlayer = -1;
  if (resetPlayers) {
    m_activePlayers.clear();
    m_aiPlayers.clear();
  }
  // The default twist scales the stage for the seats and puts the lobby at the default game speed.
  if (m_activeTwists[0] && m_twists[0]) {
    m_twists[0]->setupStage(true);
    m_twists[0]->setupRound(true, 3);
  }
}

// The stage takes the dark picture and the spotlight's prop the light one of the same pair. The
// pair depends on mutator and mode, so this has to run again after either changes.
void BattleScene::changeStage() {
  if (m_stage) {
    const Tex dark = getStage(true);
    m_stage->setMainTexture(dark);
    setRendererTexture(m_stage->p_sceneProp, dark);
  }
  if (m_mainSpotlight) setRendererTexture(m_mainSpotlight->p_sceneProp, getStage(false));
}

BattleScene::Tex BattleScene::getStage(bool isDark) {
  // The mutator is checked before the mode, so Penguin in the Phantom mode gives the icy stage and
  // not the phantom one.
  if (MutatorManager::currentMutator() == GameModeMutator::Penguin) return isDark ? stage_icy_dark : stage_icy_light;
  switch (m_currentMode) {
    case Modes::Phantom:
      return isDark ? m_stage_phantom_dark : m_stage_phantom_light;
    case Modes::FatLady:
      return isDark ? m_stage_fatlady_dark : m_stage_fatlady_light;
    case Modes::RoyalRumble:
      return isDark ? stage_royalrumble_dark : stage_royalrumble_light;
    case Modes::LastManStanding:
      return isDark ? stage_lastmanstanding_dark : stage_lastmanstanding_light;
    case Modes::Powerups:
      return isDark ? stage_powerups_dark : stage_powerups_light;
    // These modes have no pictures of their own and share the original pair below.
    case Modes::EMPTY:
    case Modes::Original:
    case Modes::Tutorial:
    case Modes::Rapido:
      break;
  }
  return isDark ? m_stage_original_dark : m_stage_original_light;
}

void BattleScene::resetStage() {
  // The id is tested for range and life before it is used as an index into m_entities on the next
  // line.
  if (m_stage && m_gameEE && m_stage->m_entityId >= 0 && m_gameEE->isAlive(m_stage->m_entityId)) {
    // The tween starts from the scale now on screen, so the stage does not jump. CURRENT_SCALE
    // must already hold the new value, so defaultStageScaling has to run before this.
    const float from = m_gameEE->m_entities[static_cast<size_t>(m_stage->m_entityId)].visualData.scale;
    const float to = BattleParams::CURRENT_SCALE;
    m_gameEE->addEntityTween(m_stage->m_entityId, TweenProperty::scale, TweenStyle::in_out_cubic, Vector3{from, from, from},
                             Vector3{to, to, to}, 1, 0);
  }
  // The rays get a fixed scale at once, without a tween and without regard to the number of seats.
  if (!BattleParams::LOW_END && m_rays && m_gameEE && m_rays->m_entityId >= 0)
    m_gameEE->setEntityVisualScale(m_rays->m_entityId, kRaysScale);
}

// Hiding and dimming are separate states. The props are blackened as well, so they are still dark
// when showStageProps turns their visuals back on.
void BattleScene::hideStageProps() {
  if (m_moon) {
    m_moon->hideVisuals();
    m_moon->instaDimm();
  }
  for (LevelEntityLogic* star : m_stars) {
    if (!star) continue;
    star->hideVisuals();
    star->instaDimm();
  }
}

// Restores visibility only. The light level stays as it is, so after hideStageProps a fadeInLight
// is needed too, as in dimAndBrightenStageProps.
void BattleScene::showStageProps() {
  if (m_moon) m_moon->showVisuals();
  for (LevelEntityLogic* star : m_stars)
    if (star) star->showVisuals();
}

// Moon and stars are hidden and blackened, and their fade starts at once while they are still
// invisible. Nothing in this method makes them visible again: that depends on the handler of the
// event queued at the end.
void BattleScene::dimAndBrightenStageProps() {
  hideStageProps();
  if (m_moon) m_moon->instaDimm();
  for (LevelEntityLogic* star : m_stars) {
    if (!star) continue;
    star->instaDimm();
    star->fadeInLight();
  }
  if (m_stage) m_stage->enlight(kPropFade);
  if (m_moon) m_moon->fadeInLight();
  // The renderers come back a moment later, once the props are black.
  MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "showStageProps", kShowPropsDelay);
}

void BattleScene::lightsOn() {
  if (m_stage) m_stage->enlight(kLightFade);
  if (!BattleParams::LOW_END && m_rays) m_rays->enlight(kLightFade, BattleParams::AUDIENCE_BRIGHTNESS);
  // Level 0 is set before the fade to 1, so the tenors come up from dark. Swapping the two calls
  // would leave level 0 as the last order given.
  enlightPlayers(0);
  fadePlayers(1);
}

// Not a full mirror of lightsOn: this also hides the spotlight, which lightsOn does not bring
// back. spawnSpotlight shows it again.
void BattleScene::lightsOff() {
  if (m_stage) m_stage->hide(0);
  if (!BattleParams::LOW_END && m_rays) m_rays->hide(0);
  fadePlayers(0);
  if (m_mainSpotlight) m_mainSpotlight->hide();
}

void BattleScene::flashAudience() {
  if (!BattleParams::LOW_END && m_rays) m_rays->pulseWithDuration(1, BattleParams::AUDIENCE_BRIGHTNESS, kAudienceFlashSeconds);
}

// ----------------------------------------------------------------------------------------------------
// tenors

void BattleScene::resetPlayer(int playerId) {
  Vector3 spot{0, 0, 0};
  switch (playerId) {
    case 0:
      spot = {-kCornerSpot, 0, kCornerSpot};
      break;
    case 1:
      spot = {kCornerSpot, 0, kCornerSpot};
      break;
    case 2:
      spot = {-kCornerSpot, 0, -kCornerSpot};
      break;
    case 3:
      spot = {kCornerSpot, 0, -kCornerSpot};
      break;
    // Any other id keeps the centre, but the spot goes unused because namedSeat finds no tenor and
    // the method returns.
    default:
      break;
  }
  ICharacter* p = namedSeat(playerId, "resetPlayer");
  if (!p) return;
  p->reset();
  // Seat 0 stands at (-2.2, 2.2): atan2 gives 135 degrees, so the heading is -135 - 90 = -225, the
  // same direction as 135.
  p->show(spot, headingToCentre(spot));
}

void BattleScene::spawnPlayer(int playerId, bool frozen) {
  if (!namedSeat(playerId, "spawnPlayer")) return;
  // Asked once, before the search, so all draws are measured against the same next stop. It only
  // matters in the Phantom mode.
  const Vector3 next = m_mainSpotlight ? m_mainSpotlight->getNextPhantomCatchableSpotLocation() : Vector3{};
  const bool phantom = m_currentMode == Modes::Phantom;
  const float lightClearSqr = kSpotlightClearance * kSpotlightClearance;

  // The best point drawn, should the search run out: clear of the light (and the next stop) first,
  // then as far from the nearest tenor as any.
  Vector3 best{};
  bool bestClear = false;
  // A squared distance is never negative, so the first rejected draw replaces this start value.
  float bestNearest = -1;
  for (int attempt = 1; attempt <= kSpawnTries; ++attempt) {
    // Each try takes two draws from the random source that also settles crown and result ties.
    // Changing the number or order of draws here changes what a given seed produces afterwards.
    const float x = plat::Random::range(-kSpawnHalfSize, kSpawnHalfSize);
    const float z = plat::Random::range(-kSpawnHalfSize, kSpawnHalfSize);
    const Vector3 candidate{x, 0, z};
    // The first try asks for 2.45 and the 49th for 0.05. From the 50th on the formula gives 0 or
    // less and the clamp holds it at 0.01, so crowding stops mattering early while the light's
    // clearance never relaxes.
    const float d = plat::mathf::clamp(kPlayerDistance - kPlayerDistanceStep * static_cast<float>(attempt),
                                       kPlayerDistanceMin, kPlayerDistance);
    const bool farFromPlayers = isFarEnoughFromOtherPlayers(candidate, d);
    const bool farFromLight = !m_mainSpotlight || sqrDistance(candidate, m_mainSpotlight->getPosition()) >= lightClearSqr;
    const bool farFromStop = !phantom || SpotlightLogic::isPositionFarEnoughFromNextPhantomSpot(candidate, next);
    if (farFromPlayers && farFromLight && farFromStop) {
      spawnPlayer(playerId, candidate, frozen);
      return;
    }
    const bool clear = farFromLight && farFromStop;
    const float nearest = nearestTenorSqr(candidate);
    // A clear point beats an unclear one however close a tenor stands, and once a clear point is
    // held no unclear one can replace it. Between two of the same kind the larger distance wins,
    // and an equal one keeps the earlier draw.
    if ((clear && !bestClear) || (clear == bestClear && nearest > bestNearest)) {
      best = candidate;
      bestClear = clear;
      bestNearest = nearest;
    }
  }
  plat::Log::warningF("BattleScene: no free spot for seat {0} in {1} draws; it spawns at the best one ({2:F2}, {3:F2})",
                      {playerId, kSpawnTries, best.x, best.z});
  spawnPlayer(playerId, best, frozen);
}

void BattleScene::spawnPlayer(int id, Vector3 position, bool frozen) {
  ICharacter* p = namedSeat(id, "spawnPlayer");
  if (!p) return;
  if (m_gameEE && m_puffEffectTemplate)
    ParticleBurst(m_gameEE, m_puffEffectTemplate, position + Vector3{0, kPuffHeight, 0}, kPuffSeconds);
  if (m_sound_tenor_puff) AudioManager::playEffect(m_sound_tenor_puff, 1);
  p->show(position, headingToCentre(position));
  // A frozen spawn is a standing animation, not a call to freeze(). The tenor is shown first, and
  // only then posed or released.
  if (frozen)
    p->perform(AnimationType::STANDING);
  else
    p->unfreeze();
  p->enlight(1);
}

// A point exactly at the minimum distance passes, and so does any point when no seat is filled.
// All filled slots are tested, whether or not they are in m_activePlayers.
bool BattleScene::isFarEnoughFromOtherPlayers(Vector3 candidatePosition, float minimumDistance) {
  const float minSqr = minimumDistance * minimumDistance;
  for (ICharacter* p : m_players)
    if (p && sqrDistance(candidatePosition, p->getPosition()) < minSqr) return false;
  return true;
}

void BattleScene::enlightPlayer(int playerId, float level) {
  if (ICharacter* p = namedSeat(playerId, "enlightPlayer")) p->enlight(level);
}

// Filters for shown tenors first, so empty slots never reach enlightPlayer and its warning.
void BattleScene::enlightPlayers(float level) {
  for (int i = 0; i < kSeats; ++i)
    if (ICharacter* p = tenorAt(i); p && p->isShown()) enlightPlayer(i, level);
}

void BattleScene::fadePlayer(int id, float level) {
  if (ICharacter* p = namedSeat(id, "fadePlayer")) p->fade(level);
}

void BattleScene::fadePlayers(float level) {
  for (int i = 0; i < kSeats; ++i)
    if (ICharacter* p = tenorAt(i); p && p->isShown()) fadePlayer(i, level);
}

// Uses tenorAt and not namedSeat, so hideCharacters can run over empty slots without filling the
// log.
void BattleScene::hideCharacter(int playerId) {
  ICharacter* p = tenorAt(playerId);
  if (!p) return;
  p->setCrown(false, false);
  p->setHelmet(false);
  p->hide();
}

void BattleScene::hideCharacters() {
  for (int i = 0; i < kSeats; ++i) hideCharacter(i);
}

// Only the props go. m_leadingPlayerID keeps its holder, and setCrownToPlayerID with that same id
// returns without putting the crown back.
void BattleScene::hidePlayerHats() {
  for (ICharacter* p : m_players) {
    if (!p) continue;
    p->setCrown(false, false);
    p->setHelmet(false);
  }
}

void BattleScene::freezePlayers() {
  for (ICharacter* p : m_players)
    if (p) p->freeze();
}

void BattleScene::unfreezeCharacters() {
  for (ICharacter* p : m_players)
    if (p) p->unfreeze();
}

// ----------------------------------------------------------------------------------------------------
// spotlight

void BattleScene::spawnSpotlight(Vector3 spotLoc, int corner) {
  // Serves corner 3 and any value outside 0-2.
  float heading = -45;
  if (corner == 0)
    heading = 135;
  else if (corner == 1)
    heading = 45;
  else if (corner == 2)
    heading = -135;
  if (!m_mainSpotlight) return;
  m_mainSpotlight->spawn(spotLoc, heading);
  m_mainSpotlight->show();
}

void BattleScene::spawnSpotlight(Vector3 spotLoc) {
  // Whole degrees from -180 to 179, as the upper bound is left out. The draw comes before the
  // spotlight test, so the random sequence advances the same way with or without a spotlight.
  const float heading = static_cast<float>(plat::Random::range(-180, 180));
  if (!m_mainSpotlight) return;
  m_mainSpotlight->spawn(spotLoc, heading);
  m_mainSpotlight->show();
}

// ----------------------------------------------------------------------------------------------------
// controllers

void BattleScene::enableControllers() {
  // Covers only seats in the game, and picks the human or the AI switch by isHuman.
  // disableControllers makes the same choice, so the two undo each other as long as neither the
  // seats nor isHuman change in between.
  for (int id : m_activePlayers) {
    ICharacter* p = tenorAt(id);
    IController* c = p ? p->getController() : nullptr;
    if (!c) continue;
    if (p->isHuman())
      c->activate();
    else
      c->activateAI();
  }
}

void BattleScene::disableControllers() {
  for (int id : m_activePlayers) {
    ICharacter* p = tenorAt(id);
    IController* c = p ? p->getController() : nullptr;
    if (!c) continue;
    if (p->isHuman())
      c->deactivate();
    else
      c->deactivateAI();
  }
}

// Goes over all filled slots, including tenors not in m_activePlayers, and does not ask isHuman.
void BattleScene::deactivateAI() {
  for (ICharacter* p : m_players)
    if (IController* c = p ? p->getController() : nullptr) c->deactivateAI();
}

void BattleScene::hideControllers() {
  for (ICharacter* p : m_players)
    if (TouchControllerLogic* c = cornerController(p)) c->hideController();
}

// Empty slots are passed on as null, so the callback has to check its argument.
void BattleScene::doForAllPlayers(PlayerMethod callback) {
  if (!callback) return;
  for (int i = 0; i < BattleParams::MAX_PLAYER_COUNT && i < kSeats; ++i) callback(m_players[static_cast<size_t>(i)]);
}

void BattleScene::enablePlayerControllerTouches(ICharacter* player) {
  if (TouchControllerLogic* c = cornerController(player)) c->enableTouches();
}

void BattleScene::disablePlayerControllerTouches(ICharacter* player) {
  if (TouchControllerLogic* c = cornerController(player)) c->disableTouches();
}

void BattleScene::resetControllerWithoutTweens(ICharacter* player) {
  TouchControllerLogic* c = cornerController(player);
  if (!c) return;
  // Running tweens are stopped first, otherwise they could go on writing over the values that
  // reset sets.
  c->killTweens();
  c->reset();
}

void BattleScene::resetControllersAndScore(ICharacter* player) {
  TouchControllerLogic* c = cornerController(player);
  if (!c) return;
  // A controller was found, so player is not null here. The points are set directly and not
  // through awardPoints, so neither the label, the crown nor the helmets are updated by this line.
  player->setPoints(0);
  c->killTweens();
  c->showController(ControllerType::NONE, false);
  // The controller is activated only when showController reports success for the idle layout.
  if (c->showController(ControllerType::IDLE, true)) c->activate();
}

void BattleScene::hidePlayerControllers(ICharacter* player) {
  if (TouchControllerLogic* c = cornerController(player)) c->showController(ControllerType::NONE, true);
}

// ----------------------------------------------------------------------------------------------------
// speed

void BattleScene::slowDownGame() {
  // Saves the present speed for normalizeGameSpeed: at 1.2, 1.2 is kept and 0.6 takes over. Calls
  // must be paired, since a second call before the return would save 0.6 as the speed to go back
  // to.
  timeScaleBeforeSlowDown = BattleParams::TIMESCALE_ADJUSTMENT_2;
  BattleParams::TIMESCALE_ADJUSTMENT_2 = kSlowMotion;
}

void BattleScene::normalizeGameSpeed() {
  // A saved 0 counts as nothing to restore. The saved value is not cleared, so a further call
  // writes the same speed again.
  if (timeScaleBeforeSlowDown != 0) BattleParams::TIMESCALE_ADJUSTMENT_2 = timeScaleBeforeSlowDown;
}

// ----------------------------------------------------------------------------------------------------
// kept for completeness

void BattleScene::stopPlayers() {
  for (ICharacter* p : m_players)
    if (p) p->perform(AnimationType::STANDING);
}

// Unlike enableControllers this does not ask isHuman, so a human's controller is switched to AI as
// well.
void BattleScene::activateAI() {
  for (ICharacter* p : m_players)
    if (IController* c = p ? p->getController() : nullptr) c->activateAI();
}

void BattleScene::deactivatePlayers() {
  for (ICharacter* p : m_players)
    if (IController* c = p ? p->getController() : nullptr) c->deactivate();
}
