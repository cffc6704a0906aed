/*
 * Places, moves and shows the stage light, which is an entity with a disc and a separate cone
 * object. update runs the fade, then the movement of the current mode, and then copies the
 * resulting position to the network record, the texture and the cone. m_target names the holder; a
 * collision only reports the touch on the event bus and leaves m_target alone. In the phantom mode
 * musicalChairMode leads the light from Hiding through Rotating to Stopped, and the end of a blast
 * starts the hiding again. When there is no live entity, positions are kept in m_fallbackPosition.
 */
#include "actors/SpotlightLogic.h"

#include <cmath>

#include "actors/ICharacter.h"
#include "actors/LevelEntityLogic.h"
#include "actors/PropRenderers.h"
#include "actors/Shockwave.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/Modes.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "frame/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Render.h"
#include "playstyles/fatlady/InGame.h"

using plat::Color;
using plat::SceneObject;
using plat::Vector2;
using plat::Vector3;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kFollowShare = 0.25f;   // a held light closes this share of the gap each step
constexpr float kRise = 0.01f;          // every step the light rises by this (the floor takes it back)
constexpr float kDimmedAlpha = 0.5f;
constexpr float kDefaultFade = 0.5f;
constexpr float kRoomDimmedFade = 0.18f;
constexpr float kBounceFrom = 1.8f;
constexpr float kBounceSeconds = 1.2f;
constexpr float kPhantomMusicVolume = 0.7f;
// The stage radius for which the unscaled fixed points are given.
constexpr float kMarksStageRadius = 4.5f;
constexpr float kPowerlessScale = 1.35f;  // the stage's own scale, used while none has been set yet

// The object's own renderer wins; its children are searched only when it has none.
plat::MeshRenderer* rendererOf(SceneObject obj) {
  if (!obj) return nullptr;
  if (auto* r = obj.getComponent<plat::MeshRenderer>()) return r;
  return obj.getComponentInChildren<plat::MeshRenderer>();
}

// Never zero or negative, because calculateTextureScale divides by it.
float currentScale() { return BattleParams::CURRENT_SCALE > 0 ? BattleParams::CURRENT_SCALE : kPowerlessScale; }

float sqrDistance(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude(); }

// The remainder of a negative number is negative in C++, hence the second step: -1 becomes 3, and
// 4 becomes 0.
int wrapIndex(int i) { return ((i % 4) + 4) % 4; }

}  // namespace

// ----------------------------------------------------------------------------------------------------
// construction

void SpotlightLogic::resetStatics() {
  fixedPoint1 = fixedPoint1Unscaled;
  fixedPoint2 = fixedPoint2Unscaled;
  fixedPoint3 = fixedPoint3Unscaled;
  fixedPoint4 = fixedPoint4Unscaled;
  // The array holds copies, so it has to be rebuilt whenever one of the four points changes.
  fixedPoints = {fixedPoint1, fixedPoint2, fixedPoint3, fixedPoint4};
  lastFixedPointIndex = -1;
}

// Does not run initialize, so this light makes no entity and no cone and does not listen to the
// bus.
SpotlightLogic::SpotlightLogic() : BasicLogic(nullptr) {
  m_active = true;
  catchable = true;
}

SpotlightLogic::SpotlightLogic(IScene* scene, FEntityEngine* entityEngine) : SpotlightLogic(scene, entityEngine, true) {}

SpotlightLogic::SpotlightLogic(IScene* scene, FEntityEngine* entityEngine, bool baseHide) : BasicLogic(scene) {
  p_entityEngine = entityEngine;
  size = kDefaultSize;
  maxPhantomRotations = 3;
  lastFixedPointIndexAtRotationStart = -1;
  m_target = -1;
  // Comes after the size is set, because the texture scale worked out in there depends on it.
  initialize();
  m_active = true;
  // hide also clears the holder in BattleScene; a subclass that passes false leaves that record
  // alone.
  if (baseHide) SpotlightLogic::hide();
  catchable = true;
}

void SpotlightLogic::initialize() {
  FEntityEngine* ee = p_entityEngine;
  if (ee) {
    const int id = ee->addEntity(EntityType::MainSpotlight, Vector3{0, 0.05f, 0}, true);
    // A full engine costs the light only its disc: the cone and the event listener are still set
    // up below.
    if (id < 0) {
      plat::Log::error("SpotlightLogic: the entity engine is full; the light has no disc");
    } else {
      p_sceneProp = ee->createEntitySceneProp(id, BattleScene::m_spotlightTemplate, 1);
      ee->initEntityLogic(id, this);
      // hasEntity compares this, so another entity that later takes the same id is not mistaken
      // for the light.
      m_entityGeneration = ee->generationOf(id);
      ee->addEntityCollisionSphere(id, Vector3{}, 1);
      ee->setEntityCollisionResponse(id, CollisionResponse::sensor);
      ee->setEntityColor(id, Color::white(), true);
      ee->m_entities[static_cast<size_t>(id)].simplePhysicsData.affectedByGravity = false;
      ee->setEntityPhysicalScale(id, 1);
    }
  }
  if (BattleScene::m_spotlightConeTemplate) {
    m_cone = SceneObject::instantiate(BattleScene::m_spotlightConeTemplate);
    if (m_cone && ee) m_cone.setLayer(ee->m_layer);
  }
  // Needs the disc to exist already, since it writes to the disc's material.
  calculateTextureScale();
  MkEventManager::addEventListener(this, MkEventType::Spotlight);
}

// Named with its class because an override in a subclass can no longer run at this point.
SpotlightLogic::~SpotlightLogic() { SpotlightLogic::destroy(); }

// The id and both object handles are emptied, so a second call, such as the destructor's after an
// explicit destroy, finds nothing left to remove.
void SpotlightLogic::destroy() {
  if (hasEntity()) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);
  }
  m_entityId = -1;
  p_sceneProp = SceneObject{};
  destroyCone();
}

void SpotlightLogic::destroyCone() {
  if (m_cone) SceneObject::destroy(m_cone);
  m_cone = SceneObject{};
}

// The seat's own channels stay at 1 and the remaining ones take the value of others: 0 gives a
// pure colour, 1 gives white.
Color SpotlightLogic::tintFor(int seat, float others) {
  switch (seat) {
    case 0: return {1, others, others, 1};
    case 1: return {others, others, 1, 1};
    case 2: return {1, 1, others, 1};
    case 3: return {others, 1, others, 1};
    default: return Color::white();
  }
}

// The order matters: the engine pointer is used only after isLiveEngine has confirmed it, and the
// generation then proves that the id still means this light.
bool SpotlightLogic::hasEntity() const {
  return p_entityEngine && m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) &&
         p_entityEngine->isCurrent(m_entityId, m_entityGeneration);
}

// ----------------------------------------------------------------------------------------------------
// display

void SpotlightLogic::setColor(Color color) {
  if (hasEntity()) {
    p_entityEngine->setEntityColor(m_entityId, color, true);
    if (m_cone) p_entityEngine->setScenePropColor(m_entityId, m_cone, color);
  } else if (plat::MeshRenderer* r = rendererOf(m_cone)) {
    if (plat::Material* m = r->material()) m->color = color;
  }
}

void SpotlightLogic::setRenderersEnabled(bool on) {
  setPropRenderers(p_sceneProp, on);
  setPropRenderers(m_cone, on);
}

void SpotlightLogic::show() {
  m_currentState = SpotlightState::On;
  setRenderersEnabled(true);
  setColor(Color{1, 1, 1, 1});
  // A fade left running would overwrite the full white at the next update. The alive test skips a
  // tween that has already ended.
  if (fadeTween >= 0 && m_tweener.m_tweens[static_cast<size_t>(fadeTween)].alive) m_tweener.removeTween(fadeTween);
}

// Hiding also releases the holder, here and in BattleScene.
void SpotlightLogic::hide() {
  m_currentState = SpotlightState::Off;
  setRenderersEnabled(false);
  resetHighlighted();
}

// Unlike hide, this keeps the holder.
void SpotlightLogic::dimm() {
  m_currentState = SpotlightState::Dimmed;
  setRenderersEnabled(true);
  setColor(Color{1, 1, 1, kDimmedAlpha});
}

void SpotlightLogic::fade() { fade(0, kDefaultFade); }
void SpotlightLogic::fade(float endVal) { fade(endVal, kDefaultFade); }
// Starts from alpha 1 whatever the light shows now, so a dimmed light jumps to full before it
// fades.
void SpotlightLogic::fade(float endVal, float duration) {
  // One slot: a request while a fade still runs is dropped and the running fade goes on.
  const int id = m_tweener.addTween(TweenStyle::in_out_quad, 1.0f, endVal, duration, 0);
  if (id >= 0) fadeTween = id;
}

// ORIGINAL_SCALE cancels out, leaving f = size / current scale. The offset keeps the texture
// centred: f = 1 gives 0, and f = 2 gives -0.5, so the disc spans -0.5 to 1.5 with 0.5 still in
// the middle.
void SpotlightLogic::calculateTextureScale() {
  // The phantom size is forced here too, so a light made in that mode has it before its first
  // spawn.
  if (BattleScene::isPhantomMode()) size = kPhantomSize;
  const float f = size * (BattleParams::ORIGINAL_SCALE / currentScale()) / BattleParams::ORIGINAL_SCALE;
  m_offset = Vector2{0.5f - f / 2, 0.5f - f / 2};
  if (plat::MeshRenderer* r = rendererOf(p_sceneProp))
    if (plat::Material* m = r->material()) m->textureScale = Vector2{f, f};
}

// The offset runs against the position: with a factor of 0.055, x = 2 shifts it by -0.11 from the
// centring offset. calculateTextureScale must have run first to set m_offset.
void SpotlightLogic::setTextureOffset(float x, float z, float factor) {
  if (plat::MeshRenderer* r = rendererOf(p_sceneProp))
    if (plat::Material* m = r->material()) m->textureOffset = Vector2{-x * factor + m_offset.x, -z * factor + m_offset.y};
}

// atan2 measures from the x axis towards z, while the yaw is counted from z towards x, hence 90
// minus the angle: a light at (1, 0) gets 90 degrees, one at (0, 1) gets 0.
void SpotlightLogic::turnConeToBearing(Vector3 at) {
  if (!m_cone) return;
  m_cone.transform().setPosition(at);
  m_cone.transform().setEulerAngles(Vector3{0, 90 - std::atan2(at.z, at.x) * kRadToDeg, 0});
}

// ----------------------------------------------------------------------------------------------------
// placement

Vector3 SpotlightLogic::getPosition() const {
  if (hasEntity()) return p_entityEngine->m_entities[static_cast<size_t>(m_entityId)].position;
  return m_fallbackPosition;
}

// The given height is ignored and SPOT_HEIGHT used instead. The fallback is written even with an
// entity, so the last position set here survives the entity's loss.
void SpotlightLogic::setPosition(Vector3 pos) {
  const Vector3 p{pos.x, SPOT_HEIGHT, pos.z};
  m_fallbackPosition = p;
  if (hasEntity()) p_entityEngine->setEntityPosition(m_entityId, p);
}

// The holder is dropped even when the scene is not the battle and no placement follows.
void SpotlightLogic::spawn() {
  m_target = -1;
  if (!p_scene || p_scene->name() != "BattleScene") return;

  // Clear of every tenor by 2 and of the last placement by 1. The draws are capped: should they run
  // out, the draw with the most room (as a share of the clearance it needs) is taken.
  const float tenorSqr = kTenorClearance * kTenorClearance;
  // All clearances are compared as squares, which saves the roots.
  const float previousSqr = kPreviousClearance * kPreviousClearance;
  Vector3 best{};
  float bestRoom = -1;
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    const float x = plat::Random::range(-kSpawnHalfSize, kSpawnHalfSize);
    const float z = plat::Random::range(-kSpawnHalfSize, kSpawnHalfSize);
    const Vector3 candidate{x, SPOT_HEIGHT, z};
    // With no tenors on stage this stays huge, so only the previous placement can reject a draw.
    float nearest = 1e30f;
    for (ICharacter* t : BattleScene::m_players)
      if (t) nearest = std::fmin(nearest, sqrDistance(candidate, t->getPosition()));
    const float previous = sqrDistance(candidate, m_previousSpotlightSpawnPosition);
    if (nearest >= tenorSqr && previous >= previousSqr) {
      spawn(candidate, std::atan2(z, x) * kRadToDeg);
      return;
    }
    // The worse of the two shares counts, and a valid draw has at least 1 in both. A tenor 1 away
    // from a clearance of 2 gives 0.25, so the draw rates 0.25 even if the previous spot is far
    // off.
    const float room = std::fmin(nearest / tenorSqr, previous / previousSqr);
    if (room > bestRoom) {
      bestRoom = room;
      best = candidate;
    }
  }
  plat::Log::warningF("SpotlightLogic: no clear spot in {0} draws; the light goes to the roomiest one ({1:F2}, {2:F2})",
                      {kSpawnTries, best.x, best.z});
  spawn(best, std::atan2(best.z, best.x) * kRadToDeg);
}

// The angle is the bearing in degrees from the stage centre, as atan2(z, x) gives it.
void SpotlightLogic::spawn(Vector3 p, float angle) {
  const bool phantom = BattleScene::isPhantomMode();
  size = phantom ? kPhantomSize : kDefaultSize;
  m_target = -1;
  if (m_cone) {
    m_cone.transform().setEulerAngles(Vector3{0, 90 - angle, 0});
    m_cone.transform().setPosition(p);
  }
  setPosition(p);
  if (hasEntity()) p_entityEngine->setEntityPhysicalScale(m_entityId, size);
  // Must follow the new size and precede setTextureOffset, which uses the offset computed here.
  calculateTextureScale();
  m_networkObject.clientState.position = p;
  setTextureOffset(p.x, p.z, BattleParams::SPOTLIGHT_TEXTURE_OFFSET);
  // The next random placement keeps its distance from this point.
  m_previousSpotlightSpawnPosition = p;
  // Outside the phantom mode the cone keeps the angle of its placement while the light follows a
  // holder; in the phantom mode update turns it anew at each step.
  m_doNotTurnCone = !phantom;
  dimm();
  if (phantom) {
    musicalChairMode = MusicalChairsMode::Default;
    catchable = true;
  }
}

// ----------------------------------------------------------------------------------------------------
// holder

void SpotlightLogic::resetHighlighted() {
  // The light's own target and the scene's three records of the holder are cleared together so
  // that they cannot disagree.
  m_target = -1;
  BattleScene::m_highlightedPlayer = -1;
  BattleScene::m_highlightedArray.fill(false);
  BattleScene::m_scoreNotePlayer = -1;
}

// ----------------------------------------------------------------------------------------------------
// the step

void SpotlightLogic::update() {
  // Read before the tweener runs: the step that ends a fade may leave no tween alive, yet its
  // final value still has to be shown.
  const bool fading = m_tweener.m_tweensAlive > 0;
  m_tweener.update();
  if (fading && fadeTween >= 0) setColor(Color{1, 1, 1, m_tweener.getTweenValue(fadeTween).x});

  switch (BattleScene::m_currentMode) {
    case Modes::Phantom:
      phantomUpdate();
      break;
    case Modes::FatLady:
      fatLadyUpdate();
      break;
    // In these two modes the light does not move by itself, but the record, texture and cone below
    // are still brought up to date.
    case Modes::RoyalRumble:
    case Modes::LastManStanding:
      break;
    default:
      defaultUpdate();
      break;
  }
  if (!hasEntity()) return;

  // Read after the mode's movement, so the record and the cone get the position of this step and
  // not the last one.
  const FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)];
  SpotlightNetworkState& record = m_networkObject.clientState;
  record.timeStamp = BattleScene::m_gameTime;
  record.position = e.position;
  record.velocity = e.simplePhysicsData.velocity;
  record.spotlightState = m_currentState;

  setTextureOffset(e.position.x, e.position.z, BattleParams::SPOTLIGHT_TEXTURE_OFFSET);
  if (m_cone) {
    m_cone.transform().setPosition(e.position);
    // The entity's visual scale is multiplied in so that the cone follows the disc: a scale of 1.8
    // with size 2 gives a cone of 3.6.
    const float s = e.visualData.scale * size;
    m_cone.transform().setLocalScale(Vector3{s, s, s});
    if (!m_doNotTurnCone)
      m_cone.transform().setEulerAngles(Vector3{0, 90 - std::atan2(e.position.z, e.position.x) * kRadToDeg, 0});
  }
}

// Each step closes a quarter of the remaining gap, so a gap of 4 shrinks to 3, then 2.25, then
// about 1.69. The light slows down as it comes near and trails a moving holder.
void SpotlightLogic::followHolder(Vector3 holder) {
  if (!hasEntity()) return;
  const Vector3 light = getPosition();
  p_entityEngine->moveEntity(m_entityId,
                             Vector3{(holder.x - light.x) * kFollowShare, kRise, (holder.z - light.z) * kFollowShare});
}

void SpotlightLogic::defaultUpdate() {
  catchable = true;
  ICharacter* holder = BattleScene::tenorAt(m_target);
  if (holder)
    followHolder(holder->getPosition());
  else if (hasEntity())
    p_entityEngine->moveEntity(m_entityId, Vector3{0, kRise, 0});
}

void SpotlightLogic::fatLadyUpdate() {
  Vector3 lady{};
  // Target 4 is the lady, one past the tenors' seats 0 to 3. When her object is gone the target
  // stays 4 and the light stops following, with only the small rise left.
  if (m_target == 4) {
    if (ladyObjectPosition(lady)) {
      catchable = true;
      followHolder(lady);
    } else if (hasEntity()) {
      catchable = true;
      p_entityEngine->moveEntity(m_entityId, Vector3{0, kRise, 0});
    }
    return;
  }
  defaultUpdate();
}

// Writes the output only when it returns true; the style and her object are tested before the
// pointer to her is used.
bool SpotlightLogic::ladyObjectPosition(Vector3& out) {
  const GameMode::FatLady::InGame* style = BattleScene::fatLadyGameState;
  if (!style || !style->isLadyObjectAlive()) return false;
  out = style->lady->sceneProp().transform().position();
  return true;
}

// Gives -1 for a dead entity, for one that is not a player character and for one whose logic is
// not an ICharacter, so the caller needs only one test.
int SpotlightLogic::seatOfEntity(int entityId) const {
  if (!p_entityEngine || !p_entityEngine->isAlive(entityId)) return -1;
  const FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(entityId)];
  if (e.type != EntityType::PlayerCharacter) return -1;
  if (auto* c = dynamic_cast<ICharacter*>(e.logicObject)) return c->getPlayerId();
  return -1;
}

void SpotlightLogic::handleCollision(const FCollision& collision, int separator) {
  (void)separator;
  switch (BattleScene::m_currentMode) {
    case Modes::Phantom:
      // Here catchable decides alone; neither the holder nor the round is looked at, unlike in the
      // modes further down.
      if (m_active && catchable) {
        const int seat = seatOfEntity(collision.collidedWithId);
        if (seat >= 0) caughtByPlayerPhantomMode(seat);
      }
      return;
    case Modes::RoyalRumble:
    case Modes::LastManStanding:
      return;
    default:
      break;
  }
  // A light that already has a holder cannot be taken by touch, and neither can one outside a
  // running round.
  if (m_target != -1 || !m_active || !BattleScene::isRoundOn()) return;
  const int seat = seatOfEntity(collision.collidedWithId);
  if (seat < 0) return;
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight taken", seat);
  show();
}

void SpotlightLogic::caughtByPlayerPhantomMode(int seat) {
  MkEventManager::dispatchEvent(MkEventType::Scene, "spotlight touched", seat);
}

// ----------------------------------------------------------------------------------------------------
// the bus

void SpotlightLogic::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_type != MkEventType::Spotlight) return;
  const std::string_view msg = e.m_message.view();
  if (msg == "enlighten room") {
    if (BattleScene::m_stage) BattleScene::m_stage->enlight();
    if (!BattleParams::LOW_END && BattleScene::m_rays) BattleScene::m_rays->enlight(1, 0.5f);
  } else if (msg == "dimm room") {
    // The argument is the alpha to end at, not a time: the light goes from 1 to 0.18 over the
    // default half second.
    fade(kRoomDimmedFade);
    if (BattleScene::m_stage) BattleScene::m_stage->dimm();
    if (!BattleParams::LOW_END && BattleScene::m_rays) BattleScene::m_rays->hide(0.5f);
  } else if (msg == "bounce spotlight") {
    // Three outcomes: with low-end sound the music is stopped, otherwise silent music resumes and
    // music that already plays is left alone.
    if (!AudioManager::isPlaying("music1") && !BattleParams::LOW_END_SOUND)
      BattleScene::resumeMusic();
    else if (BattleParams::LOW_END_SOUND)
      AudioManager::stop("music1");
    if (hasEntity())
      p_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::out_bounce,
                                     Vector3{kBounceFrom, kBounceFrom, kBounceFrom}, Vector3{1, 1, 1}, kBounceSeconds, 0);
  } else if (msg == "shockwave over") {
    // This closes the phantom cycle: the blast is over, and the light hides for minHidingTime
    // before it rotates again.
    if (BattleScene::isPhantomMode()) {
      musicalChairMode = MusicalChairsMode::Hiding;
      hidePhantomMode(minHidingTime);
    }
  }
}

// ----------------------------------------------------------------------------------------------------
// musical chairs

void SpotlightLogic::resetPhantom() {
  musicalChairMode = MusicalChairsMode::Default;
  catchable = true;
}

void SpotlightLogic::calculateFixedPoints() {
  // A stage radius of 9 gives k = 2, so the points lie twice as far out. Their height is scaled
  // too, but setPosition replaces it.
  const float k = BattleParams::STAGE_RADIUS / kMarksStageRadius;
  fixedPoint1 = fixedPoint1Unscaled * k;
  fixedPoint2 = fixedPoint2Unscaled * k;
  fixedPoint3 = fixedPoint3Unscaled * k;
  fixedPoint4 = fixedPoint4Unscaled * k;
  fixedPoints = {fixedPoint1, fixedPoint2, fixedPoint3, fixedPoint4};
}

void SpotlightLogic::activatePhantomModes() {
  // A return from the pause screen leaves the musical chairs where they were.
  if (BattleScene::wasLastStatePause()) return;
  // Drops a running blast without its events, so no late "shockwave over" restarts the hiding.
  Shockwave::resetShockwave();
  isHiddenInPhantomMode = true;
  musicalChairMode = MusicalChairsMode::Hiding;
  runPhantomUpdate = true;
}

void SpotlightLogic::disablePhantomModes() {
  BattleScene::normalizeGameSpeed();
  hide();
  runPhantomUpdate = false;
  musicalChairMode = MusicalChairsMode::Default;
  catchable = false;
  isHiddenInPhantomMode = true;
  // No fixed point is current any more; getNextPhantomCatchableSpotLocation then answers with the
  // zero vector.
  lastFixedPointIndex = -1;
}

// Foretells where the rotation will stop, since each rotation left moves the light one point. From
// index 1 with 3 left, clockwise gives 4, wrapped to 0; the other way gives -2, wrapped to 2. The
// zero vector means that there is no stop to foretell.
Vector3 SpotlightLogic::getNextPhantomCatchableSpotLocation() const {
  if (lastFixedPointIndex < 0 || musicalChairMode != MusicalChairsMode::Rotating) return Vector3{};
  const int steps = spotPhantomRotationClockwise ? phantomModeRotationsLeft : -phantomModeRotationsLeft;
  return fixedPoints[static_cast<size_t>(wrapIndex(lastFixedPointIndex + steps))];
}

bool SpotlightLogic::isPositionFarEnoughFromNextPhantomSpot(Vector3 candidate, Vector3 next) {
  // The zero vector stands for no known stop, so every candidate is far enough.
  if (next.x == 0 && next.y == 0 && next.z == 0) return true;
  return sqrDistance(candidate, next) > minDistanceFromSpotWhenSpawning * minDistanceFromSpotWhenSpawning;
}

void SpotlightLogic::hidePhantomMode(float hideTime) {
  hide();
  isHiddenInPhantomMode = true;
  // Set in game time, so the wait is measured by the same clock that the mode updates compare
  // with.
  stopHidingTime = BattleScene::m_gameTime + hideTime;
}

void SpotlightLogic::showPhantomMode() {
  show();
  isHiddenInPhantomMode = false;
}

// The upper bound is exclusive, so the draw is 0 or 1 and both directions are equally likely.
void SpotlightLogic::randomizeRotationDirection() { spotPhantomRotationClockwise = plat::Random::range(0, 2) == 0; }

void SpotlightLogic::phantomUpdate() {
  // Runs before the flag is tested, so the height is held even while the musical chairs are off.
  keepSpotAboveFloor();
  if (!runPhantomUpdate) return;
  if (musicalChairMode == MusicalChairsMode::Rotating)
    rotatingModeUpdate();
  else if (musicalChairMode == MusicalChairsMode::Hiding)
    hidingModeUpdate();
}

// Not a no-op: setPosition replaces the height, which brings the light back to SPOT_HEIGHT while x
// and z stay.
void SpotlightLogic::keepSpotAboveFloor() { setPosition(getPosition()); }

void SpotlightLogic::hidingModeUpdate() {
  if (isHiddenInPhantomMode && BattleScene::m_gameTime >= stopHidingTime) enterRotatingMode();
}

void SpotlightLogic::enterRotatingMode() {
  catchable = false;
  // The light is in fact still dark. With the flag false, the first rotating step whose time has
  // reached nextRotationTime takes the hiding branch, and that starts the delay before the first
  // tease.
  isHiddenInPhantomMode = false;
  musicalChairMode = MusicalChairsMode::Rotating;
  phantomModeRotationsLeft = maxPhantomRotations;
  randomizeRotationDirection();
  randomizeRotationPoint();
  if (!BattleParams::is3GSDevice()) AudioManager::setVolume("music1", kPhantomMusicVolume);
}

// Draws until the start differs from that of the previous rotation; the initial -1 excludes
// nothing. Only the start is compared, so the light may still stop on the same point twice.
void SpotlightLogic::randomizeRotationPoint() {
  int index = plat::Random::range(0, 4);
  while (index == lastFixedPointIndexAtRotationStart) index = plat::Random::range(0, 4);
  lastFixedPointIndex = index;
  lastFixedPointIndexAtRotationStart = index;
}

// Alternates between dark for rotationDelay and lit for rotationTeaseDelay. With 3 rotations the
// count goes 3, 2, 1: two teases, then the real stop, each on the next fixed point.
void SpotlightLogic::rotatingModeUpdate() {
  const float now = BattleScene::m_gameTime;
  if (isHiddenInPhantomMode && now >= stopHidingTime) {
    if (phantomModeRotationsLeft < 2) {
      // The last stop: lit, catchable, the music held until the next catch.
      getNextFixedPoint();
      // Shown only after the move, so that the light does not appear at the old point.
      showPhantomMode();
      stopPhantomRotatingLight();
    } else {
      // A tease: the light comes on and fades at once; it cannot be caught.
      BattleScene::playRandomPhantomShortLaugh();
      getNextFixedPoint();
      showPhantomMode();
      // Must come after showPhantomMode, whose show removes a running fade. It lasts as long as
      // the tease, so the light is dark when the next hiding begins.
      fade(0, rotationTeaseDelay);
      --phantomModeRotationsLeft;
      nextRotationTime = now + rotationTeaseDelay;
    }
  } else if (!isHiddenInPhantomMode && now >= nextRotationTime) {
    hidePhantomMode(rotationDelay);
  }
  // Repeated after the branches although phantomUpdate has already done it, so the step also ends
  // at the right height.
  keepSpotAboveFloor();
}

void SpotlightLogic::stopPhantomRotatingLight() {
  if (BattleScene::m_sound_spotlight_on) AudioManager::playEffect(BattleScene::m_sound_spotlight_on, 1);
  BattleScene::pauseMusic();
  // phantomUpdate has no branch for Stopped, so the light stays lit at this point until an event
  // or another call changes the mode.
  musicalChairMode = MusicalChairsMode::Stopped;
  catchable = true;
}

void SpotlightLogic::getNextFixedPoint() {
  // Stepping back from index 0 gives -1, which wraps to 3.
  lastFixedPointIndex = wrapIndex(spotPhantomRotationClockwise ? lastFixedPointIndex + 1 : lastFixedPointIndex - 1);
  setPosition(fixedPoints[static_cast<size_t>(lastFixedPointIndex)]);
}

// ----------------------------------------------------------------------------------------------------
// without a caller

void SpotlightLogic::flash() {
  setPropRenderers(p_sceneProp, true);
  setColor(Color{1, 1, 1, 1});
  setPropRenderers(m_cone, true);
  MkEventManager::dispatchEvent(MkEventType::Scene, "hide spotlight", -1, 0.25f);
}

// Only the alpha goes to 0: the renderers stay on, and the state and the holder are unchanged.
void SpotlightLogic::instantFade() {
  if (BattleScene::m_sound_spotlight_flicker) AudioManager::playEffect(BattleScene::m_sound_spotlight_flicker, 1);
  setColor(Color{1, 1, 1, 0});
}

void SpotlightLogic::fadeOut() {
  const int id = m_tweener.addTween(TweenStyle::in_quad, 1.0f, 0.0f, 0.5f, 0);
  // fadeTween changes only when the tween was accepted, so a refused request does not lose track
  // of the running one.
  if (id >= 0) fadeTween = id;
}

void SpotlightLogic::fadeIn() {
  const int id = m_tweener.addTween(TweenStyle::in_quad, 0.4f, 1.0f, 0.1f, 0);
  if (id >= 0) fadeTween = id;
}

std::string SpotlightLogic::getDebugData() const {
  return "-- Spotlight data --\nactive: " + std::string(m_active ? "True" : "False") +
         "\ncatchable: " + std::string(catchable ? "True" : "False") +
         "\ncurrent state: " + std::to_string(static_cast<int>(m_currentState)) + "\ntarget: " + std::to_string(m_target) +
         "\n";
}

std::string_view SpotlightLogic::getRandomPathName() {
  static constexpr std::string_view kNames[] = {"random", "round", "curve", "star", "stop"};
  // The bound 5 has to match the number of names; "swaying" is understood by setPath but is never
  // drawn here.
  return kNames[plat::Random::range(0, 5)];
}

// Only chooses m_targetPosition and advances m_currentMove; the light itself is not moved here. An
// unknown name leaves both as they were.
void SpotlightLogic::setPath(std::string_view pathName, Vector3 pos) {
  // Half the side of the square for random targets: a stage radius of 4.5 gives the root of 8.1,
  // about 2.85.
  const float r = std::sqrt(BattleParams::STAGE_RADIUS * 2 * 0.9f);
  if (pathName == "random") {
    if (BattleScene::isPhantomMode()) {
      // Far from the light: at least the square root of 38 away (the draws are capped).
      const Vector3 light = getPosition();
      Vector3 p{};
      // When no draw is far enough, the last one is used as it is.
      for (int i = 0; i < kSpawnTries; ++i) {
        p = Vector3{plat::Random::range(-1.5f * r, 1.5f * r), SPOT_HEIGHT, plat::Random::range(-1.5f * r, 1.5f * r)};
        const float dx = p.x - light.x, dz = p.z - light.z;
        if (dx * dx + dz * dz >= 38) break;
      }
      m_targetPosition = p;
      // Remembered as the centre around which a later "swaying" draws its targets.
      m_swayCenter = light;
    } else {
      m_targetPosition = Vector3{plat::Random::range(-r, r), SPOT_HEIGHT, plat::Random::range(-r, r)};
    }
    m_currentMove = (m_currentMove + 1) % 5;
  } else if (pathName == "swaying") {
    m_targetPosition = Vector3{m_swayCenter.x + plat::Random::range(-1.1f, 1.1f), SPOT_HEIGHT,
                               m_swayCenter.z + plat::Random::range(-1.1f, 1.1f)};
  } else if (pathName == "round") {
    // m_currentMove is shared by paths of different lengths, so it is wrapped before it is used as
    // an index.
    m_targetPosition = m_roundPath[static_cast<size_t>(m_currentMove % kRoundPathSize)];
    m_currentMove = (m_currentMove + 1) % kRoundPathSize;
  } else if (pathName == "star") {
    m_targetPosition = m_starPath[static_cast<size_t>(m_currentMove % kStarPathSize)];
    m_currentMove = (m_currentMove + 1) % kStarPathSize;
  } else if (pathName == "curve") {
    const Vector3 flat{pos.x, 0, pos.z};
    const float len = flat.magnitude();
    // Keeps the line through the centre but shortens the distance by the stage radius. At x = 3
    // with radius 4.5 the factor is 1.5, giving 3 - 4.5 = -1.5, on the far side of the centre. The
    // length test avoids a division by zero there.
    m_targetPosition = len > 0 ? flat - flat * (BattleParams::STAGE_RADIUS / len) : flat;
    m_currentMove = (m_currentMove + 1) % kCurvePathSize;
  } else if (pathName == "stop") {
    m_targetPosition = pos;
    m_currentMove = 0;
  } else {
    plat::Log::warningF("SpotlightLogic.setPath: no path named \"{0}\"", {pathName});
  }
}

void SpotlightLogic::updatePath(Vector3 p) {
  const float s = BattleParams::STAGE_RADIUS - 0.5f * BattleParams::CURRENT_SCALE;
  // With a stage radius of 4.5 and a scale of 1.35, s is 3.825 and a about 2.77. The lower bound
  // of 0 keeps the root defined when the stage is smaller than half the scale.
  const float a = std::sqrt(std::fmax(0.0f, 2 * s));
  m_roundPath = {Vector3{-s, 0, 0}, Vector3{-a, 0, a}, Vector3{0, 0, s},  Vector3{a, 0, a},
                 Vector3{s, 0, 0},  Vector3{a, 0, -a}, Vector3{0, 0, -s}, Vector3{-a, 0, -a}};
  m_starPath = {Vector3{0, 0, s}, Vector3{-a, 0, -a}, Vector3{1.3f * a, 0, 0.7f * a}, Vector3{-1.3f * a, 0, 0.7f * a},
                Vector3{a, 0, -a}};
  // Only the first point of the curve depends on the given position; the others are not touched
  // here.
  m_curvePath[0] = Vector3{p.x, 0, p.z};
}
