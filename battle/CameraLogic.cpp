/*
 * Steers the stage camera one fixed step at a time: update picks a target and a speed factor from
 * the camera state, cameraMovement pulls m_cameraPosition towards that target on a damped spring,
 * and placeCamera adds sway and shake and hands the sum to the engine's camera. Sway and shake
 * never enter m_cameraPosition, so they do not disturb the spring. A blast zoom passes from its in
 * state to its out state by itself, then takes the next state from the battle and its play style.
 * Deadlines are in BattleScene::m_gameTime.
 */
#include "battle/CameraLogic.h"

#include <algorithm>
#include <cmath>

#include "actors/ICharacter.h"
#include "actors/Shockwave.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/BattleSetupState.h"
#include "platform/core/Random.h"
#include "playstyles/RootState.h"
#include "playstyles/original/InGame.h"
#include "playstyles/powerups/InGame.h"

namespace {

constexpr float kSpringFriction = BattleParams::CAMERA_FRICTION;     // the velocity kept per step
constexpr float kSpringPull = BattleParams::CAMERA_DIFF_MULTIPLIER;  // the share of the distance added
constexpr float kSnapDistanceSquared = 0.0001f;                      // within 0.01 the camera snaps
constexpr float kSwayStep = 0.025f;
constexpr float kSwayAmount = 0.05f;
constexpr float kFramingSpan = 0.3f;
constexpr float kFramingHeight = 0.2075f;
constexpr float kFramingLift = 2;
constexpr float kHeightPerEmptySeat = 0.5f;

bool finite(plat::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(plat::Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Straight down, the top of the picture towards +z.
plat::Quaternion lookingDown() { return plat::Quaternion::euler(90, 0, 0); }

// The camera state of one of a play style's inner states; BlastZoomingOut for one the camera does not know.
template <class Style>
CameraState stateOf(const IState* inner) {
  if (dynamic_cast<const typename Style::Countdown*>(inner)) return CameraState::Countdown;
  if (dynamic_cast<const typename Style::Play*>(inner)) return CameraState::Ingame;
  if (dynamic_cast<const typename Style::Pause*>(inner)) return CameraState::Pause;
  if (dynamic_cast<const typename Style::RoundEnd*>(inner)) return CameraState::RoundEnd;
  if (dynamic_cast<const typename Style::GameEnd*>(inner)) return CameraState::GameEnd;
  return CameraState::BlastZoomingOut;
}

// The style structs give each play style's own state classes the same five names, which lets
// stateOf serve them all. A further style needs such a struct and its own branch in
// setCameraStateByGameState.
struct OriginalStyle {
  using Countdown = GameMode::Original::Countdown;
  using Play = GameMode::Original::Play;
  using Pause = GameMode::Original::Pause;
  using RoundEnd = GameMode::Original::RoundEnd;
  using GameEnd = GameMode::Original::GameEnd;
};
struct PowerupsStyle {
  using Countdown = GameMode::Powerups::Countdown;
  using Play = GameMode::Powerups::Play;
  using Pause = GameMode::Powerups::Pause;
  using RoundEnd = GameMode::Powerups::RoundEnd;
  using GameEnd = GameMode::Powerups::GameEnd;
};

// Widens the framing range [lo, hi] by one coordinate, never beyond +-limit.
void extend(float value, float& lo, float& hi, float limit) {
  if (value < lo)
    lo = std::max(value, -limit);
  else if (value > hi)
    hi = std::min(value, limit);
}

}  // namespace

CameraLogic::CameraLogic(IScene* scene) : m_camera(plat::Camera::main()), p_scene(scene) {}

void CameraLogic::update() {
  ++m_updates;
  const float now = BattleScene::m_gameTime;
  // The hold returns before any movement, so spring, sway and shake all stand still. A state
  // written from outside during a hold ends it at the next update, because only PausedState is
  // checked here.
  if (m_cameraState == CameraState::PausedState) {
    if (now < resumeCameraStateTime) return;
    m_cameraState = pausedState;
  }
  if (BattleScene::m_paused) return;

  plat::Camera* cam = m_camera.get();
  switch (m_cameraState) {
    case CameraState::Attract: {
      m_cameraSpeedFactor = BattleParams::CAMERA_ATTRACT_SPEED_FACTOR;
      // Looking along -y with up +y: the two are parallel, so the look rotation picks its own up.
      plat::Quaternion q = plat::Quaternion::lookRotation(plat::Vector3{0, -1, 0}, plat::Vector3::up());
      // A look rotation that is not finite would reach the camera's transform, so the fixed
      // downward rotation takes its place.
      if (!finite(q)) q = lookingDown();
      if (cam) cam->transform().setRotation(q);
      break;
    }
    case CameraState::Setup:
      if (cam) {
        cam->fieldOfView = setupFieldOfView;
        cam->transform().setRotation(lookingDown());
      }
      m_cameraSpeedFactor = BattleParams::CAMERA_CUTSCENE_SPEED_FACTOR;
      m_cameraTargetPosition = setupEndPosition;
      break;
    case CameraState::Countdown:
      m_cameraSpeedFactor = BattleParams::CAMERA_CUTSCENE_SPEED_FACTOR;
      m_cameraTargetPosition = gamePlayCenterPosition;
      break;
    case CameraState::Ingame:
    case CameraState::RoundEnd:
    case CameraState::Pause:
      // These three states leave m_cameraSpeedFactor alone: the camera goes on at the factor set
      // last, for example the zoom-out factor after a blast.
      m_cameraTargetPosition = gamePlayCenterPosition;
      break;
    case CameraState::GameEnd:
      m_cameraSpeedFactor = BattleParams::CAMERA_CUTSCENE_SPEED_FACTOR;
      // With the flag set, a target written from outside survives; otherwise this line would
      // replace it at every step.
      if (!isSettingCameraTargetExternally) m_cameraTargetPosition = gameEndStartPosition;
      break;
    case CameraState::BlastZoomingIn:
      if (zoomInUnderway) {
        // On the step that ends the zoom-in only the state changes; the zoom-out's target and
        // speed factor first apply at the next update.
        if (now >= zoomStateEndTime)
          startBlastZoomOut();
        else
          zoomInUpdate();
      }
      break;
    case CameraState::BlastZoomingOut:
      if (zoomOutUnderway) {
        if (now >= zoomStateEndTime) {
          zoomOutUnderway = false;
          setCameraStateByGameState();
        } else {
          zoomOutUpdate();
        }
      }
      break;
    // No target is chosen here, so in ZoomedIntoWinner the camera keeps gliding to whatever
    // m_cameraTargetPosition holds, at the last speed factor.
    case CameraState::ZoomedIntoWinner:
    case CameraState::PausedState:
      break;
  }
  cameraMovement();
}

void CameraLogic::cameraMovement() {
  if (m_cameraTargetPosition != m_cameraPosition) {
    const plat::Vector3 d = m_cameraTargetPosition - m_cameraPosition;
    // The speed carries over between steps, so a changed target bends the movement instead of
    // jerking it. The speed factor scales only the distance travelled, not the stored speed.
    m_cameraSpeed = m_cameraSpeed * kSpringFriction + d * kSpringPull;
    if (d.sqrMagnitude() < kSnapDistanceSquared) m_cameraPosition = m_cameraTargetPosition;
    m_cameraPosition += m_cameraSpeed * m_cameraSpeedFactor;
  }
  iterator += kSwayStep;
  placeCamera();
}

void CameraLogic::placeCamera() {
  // The z sway runs at twice the rate of the x sway, which draws a small figure of eight. At 0.025
  // per step one round takes about 251 steps.
  plat::Vector3 p = m_cameraPosition +
                    plat::Vector3{kSwayAmount * std::sin(iterator), 0, kSwayAmount * std::sin(2 * iterator)};
  const float now = BattleScene::m_gameTime;
  if (now < m_shakeEndTime && m_shakeDuration > 0) {
    // The shake fades linearly: with a quarter of its duration left, each axis moves by at most
    // 0.25 * 0.25 = 0.0625. The duration check above keeps the division from meeting zero.
    const float strength = shakeAmount * std::clamp((m_shakeEndTime - now) / m_shakeDuration, 0.0f, 1.0f);
    p += plat::Vector3{plat::Random::range(-strength, strength), plat::Random::range(-strength, strength),
                       plat::Random::range(-strength, strength)};
  }
  m_placedPosition = p;
  if (plat::Camera* cam = m_camera.get()) cam->transform().setPosition(p);
}

// Works out a target but does not move the camera. In Setup, Countdown and Ingame the next update
// that gets past the hold and the pause overwrites it with the state's fixed point.
void CameraLogic::calculateCameraPosition() {
  float minX = -m_cameraMin, minZ = -m_cameraMin, maxX = m_cameraMin, maxZ = m_cameraMin;
  auto take = [&](plat::Vector3 p) {
    extend(p.x, minX, maxX, m_cameraMax);
    extend(p.z, minZ, maxZ, m_cameraMax);
  };
  for (ICharacter* player : BattleScene::m_players) {
    if (!player) continue;
    plat::Vector3 p = player->getPosition();
    // A fallen tenor counts at the rim in his direction; one exactly at the centre counts at the centre.
    if (player->isDead()) p = p.normalized() * BattleParams::STAGE_RADIUS;
    // An infinite coordinate would push the box out to its limit, so such a position is left out.
    if (finite(p)) take(p);
  }
  if (BattleScene::m_mainSpotlight) take(BattleScene::m_mainSpotlight->getPosition());
  m_cameraInterestArea = {minX, minZ, maxX, maxZ};

  const int emptySeats = BattleParams::MAX_PLAYER_COUNT - BattleScene::m_activePlayers.count();
  // The wider side sets the height. With m_cameraMax 18 and a tenor at x 20, maxX becomes 18 and
  // the height (13.5 + 18) * 0.2075 + 2, about 8.54, less 0.5 per empty seat; the target's x is
  // (-13.5 + 18) * 0.3 = 1.35.
  const float height = std::max((std::fabs(minX) + std::fabs(maxX)) * kFramingHeight,
                                (std::fabs(minZ) + std::fabs(maxZ)) * kFramingHeight) +
                       kFramingLift - kHeightPerEmptySeat * static_cast<float>(emptySeats);
  m_cameraTargetPosition = plat::Vector3{(minX + maxX) * kFramingSpan, height, (minZ + maxZ) * kFramingSpan};
}

void CameraLogic::startBlastZoomIn() {
  // A blast during a zoom, a hold or any phase but play starts nothing, so a running zoom is not
  // restarted.
  if (m_cameraState != CameraState::Ingame) return;
  zoomInUnderway = true;
  zoomOutUnderway = false;
  m_cameraState = CameraState::BlastZoomingIn;
  zoomStateEndTime = BattleScene::m_gameTime + zoomInDuration;
}

void CameraLogic::zoomInUpdate() {
  m_cameraSpeedFactor = BattleParams::CAMERA_SCORE_ZOOM_IN_SPEED_FACTOR;
  // The blast point is read again at each step, so the zoom follows if it changes.
  m_cameraTargetPosition = Shockwave::shockwaveBlastPoint + plat::Vector3{0, blastZoomHeight, 0};
  // update calls cameraMovement once more after this, so spring and sway advance two steps per
  // update while a zoom is underway.
  cameraMovement();
}

void CameraLogic::startBlastZoomOut() {
  zoomInUnderway = false;
  zoomOutUnderway = true;
  m_cameraState = CameraState::BlastZoomingOut;
  zoomStateEndTime = BattleScene::m_gameTime + zoomOutDuration;
}

void CameraLogic::zoomOutUpdate() {
  m_cameraSpeedFactor = BattleParams::CAMERA_SCORE_ZOOM_OUT_SPEED_FACTOR;
  m_cameraTargetPosition = gamePlayCenterPosition;
  cameraMovement();
}

void CameraLogic::setCameraStateByGameState() {
  const IState* battleState = BattleScene::m_stateMachine ? BattleScene::m_stateMachine->getCurrentState() : nullptr;
  // The lobby is checked first because it has no inner play state to read. The null test keeps a
  // missing current state from matching a missing lobby.
  if (battleState && battleState == static_cast<const IState*>(BattleScene::m_setupState)) {
    m_cameraState = CameraState::Setup;
    return;
  }
  auto* root = dynamic_cast<GameMode::RootState*>(BattleScene::getGameStateForMode());
  // Both early returns leave m_cameraState as it was; after a zoom-out that is BlastZoomingOut
  // with nothing underway, so the target stays at the play centre.
  if (!root) return;
  const IState* inner = root->m_stateMachine.getCurrentState();
  if (!inner) return;
  CameraState next = CameraState::BlastZoomingOut;
  if (root == static_cast<GameMode::RootState*>(BattleScene::multiModeGameState))
    next = stateOf<OriginalStyle>(inner);
  else if (root == static_cast<GameMode::RootState*>(BattleScene::powerupsModeState))
    next = stateOf<PowerupsStyle>(inner);
  // Any other state keeps BlastZoomingOut: the camera heads for the play centre until a style sets one.
  m_cameraState = next;
}

void CameraLogic::pauseCameraState(float cameraPauseDuration) {
  // A hold during a hold only moves its end: the state to come back to stays the one before the first.
  if (m_cameraState != CameraState::PausedState) pausedState = m_cameraState;
  m_cameraState = CameraState::PausedState;
  // A hold does not move zoomStateEndTime: a 1 s hold begun 0.2 s into a zoom-in outlasts it, and
  // the zoom-out starts as soon as the hold ends.
  resumeCameraStateTime = BattleScene::m_gameTime + cameraPauseDuration;
}

void CameraLogic::shake(float duration) {
  // Written this way the test also rejects NaN. A rejected call leaves a running shake alone,
  // while an accepted one replaces it, even with a shorter one.
  if (!(duration > 0)) return;
  m_shakeDuration = duration;
  m_shakeEndTime = BattleScene::m_gameTime + duration;
}

void CameraLogic::setCameraPosition(plat::Vector3 position) {
  // Target and speed stay as they are, so the next movement step pulls the camera from here back
  // towards the old target.
  m_cameraPosition = position;
  placeCamera();
}

std::string CameraLogic::getDebugData() const {
  return std::string("zoomInUnderway: ") + (zoomInUnderway ? "True" : "False") +
         " zoomOutUnderway: " + (zoomOutUnderway ? "True" : "False");
}
