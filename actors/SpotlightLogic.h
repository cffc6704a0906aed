#pragma once
// The stage's one main spotlight: a lit disc on the floor (an entity of the game entity engine, type
// MainSpotlight, with a sensor sphere) and a light cone above it (a plain 3D object that follows the
// disc). The play styles place it; the first tenor who touches it while it is free during an act takes
// it, and it then follows its holder (a quarter of the gap per step) until something frees it. It shows,
// dims and fades itself, relays the room-light events to the stage props, bounces when it is knocked
// loose and, in the phantom style, plays musical chairs: after each catch it hides, teases twice on
// fixed marks of the stage and then waits, lit, on a third mark until a tenor touches it.
//
// The holder is a seat number (-1 free, 0-3 a tenor of BattleScene::m_players, 4 the fat lady), never a
// pointer. The disc's texture is the lit twin of the stage floor, scaled with the light and shifted
// against its position so that the light shows the floor under it.
#include <array>
#include <string>
#include <string_view>

#include "actors/SpotlightNetworkObject.h"
#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class IScene;
class FEntityEngine;

enum class MusicalChairsMode : int { Default = 0, Hiding = 1, Rotating = 2, Stopped = 3 };

class SpotlightLogic : public BasicLogic, public IListenerDispatcher {
 public:
  // --- fixed values ---
  static constexpr float SPOT_HEIGHT = 0.2f;         // every placement puts the light at this height
  static constexpr float minHidingTime = 1.1f;       // hidden after a musical-chairs catch
  static constexpr float rotationDelay = 1.4f;       // hidden before each stop
  static constexpr float rotationTeaseDelay = 0.6f;  // length of a tease stop and of its fade
  static constexpr float minDistanceFromSpotWhenSpawning = 2.0f;
  static constexpr float kDefaultSize = 1.3f;
  static constexpr float kPhantomSize = 1.1f;
  // The random placement's square, its clearances and its draw cap (then the best draw is taken).
  static constexpr float kSpawnHalfSize = 3;
  static constexpr float kTenorClearance = 2;
  static constexpr float kPreviousClearance = 1;
  static constexpr int kSpawnTries = 1000;
  // The four musical-chairs marks for a stage of radius 4.5.
  static constexpr plat::Vector3 fixedPoint1Unscaled{-0.95f, 0, 3.05f};
  static constexpr plat::Vector3 fixedPoint2Unscaled{2.6f, 0, 1.8f};
  static constexpr plat::Vector3 fixedPoint3Unscaled{1.85f, 0, -2.78f};
  static constexpr plat::Vector3 fixedPoint4Unscaled{-2.6f, 0, -1.7f};
  static constexpr int kRoundPathSize = 8;
  static constexpr int kStarPathSize = 5;
  static constexpr int kCurvePathSize = 3;

  // The marks scaled to the current stage (calculateFixedPoints) and the index of the one last used.
  static inline plat::Vector3 fixedPoint1 = fixedPoint1Unscaled;
  static inline plat::Vector3 fixedPoint2 = fixedPoint2Unscaled;
  static inline plat::Vector3 fixedPoint3 = fixedPoint3Unscaled;
  static inline plat::Vector3 fixedPoint4 = fixedPoint4Unscaled;
  static inline std::array<plat::Vector3, 4> fixedPoints{fixedPoint1Unscaled, fixedPoint2Unscaled, fixedPoint3Unscaled,
                                                         fixedPoint4Unscaled};
  static inline int lastFixedPointIndex = -1;
  // Tests: the marks and the index back to their start values.
  static void resetStatics();

  // A light without an entity (tests of its users).
  SpotlightLogic();
  // The main light: its disc entity in `entityEngine` and its cone, hidden, active and catchable.
  SpotlightLogic(IScene* scene, FEntityEngine* entityEngine);
  ~SpotlightLogic() override;
  SpotlightLogic(const SpotlightLogic&) = delete;
  SpotlightLogic& operator=(const SpotlightLogic&) = delete;

  // --- entity hooks and the bus ---
  void update() override;
  void handleCollision(const FCollision& collision, int separator) override;
  // Removes the disc entity (with its 3D object) and destroys the cone.
  void destroy() override;
  void handleEvent(int slot) override;

  // --- display ---
  virtual void show();
  // Off, both renderers off, and the light is freed.
  virtual void hide();
  virtual void dimm();
  void fade();
  void fade(float endVal);
  void fade(float endVal, float duration);

  // --- placement ---
  // Frees the light and, in the battle scene, places it at random clear of the tenors and the last spot.
  void spawn();
  // Places the light at `p` (height SPOT_HEIGHT), the cone turned to `angle` degrees; dimmed.
  void spawn(plat::Vector3 p, float angle);
  plat::Vector3 getPosition() const;
  // The entity to (pos.x, SPOT_HEIGHT, pos.z); the height given is ignored.
  void setPosition(plat::Vector3 pos);

  // --- holder ---
  void setTarget(int id) { m_target = id; }
  // Frees the light: target -1, the battle's holder -1, every highlight flag off, no score note.
  void resetHighlighted();
  void resetSpotlightDefault() { resetHighlighted(); }

  // --- musical chairs ---
  void resetPhantom();
  // The marks for the current BattleParams::STAGE_RADIUS.
  static void calculateFixedPoints();
  void activatePhantomModes();
  void disablePhantomModes();
  bool mayContinueMusic() const { return musicalChairMode != MusicalChairsMode::Stopped; }
  // The mark where the running rotation will stop; (0, 0, 0) outside a rotation.
  plat::Vector3 getNextPhantomCatchableSpotLocation() const;
  // True when `next` is the zero vector or lies more than 2 from `candidate`.
  static bool isPositionFarEnoughFromNextPhantomSpot(plat::Vector3 candidate, plat::Vector3 next);
  bool isPositionFarEnoughFromNextPhantomSpot(plat::Vector3 candidate) const {
    return isPositionFarEnoughFromNextPhantomSpot(candidate, getNextPhantomCatchableSpotLocation());
  }
  void hidePhantomMode() { hidePhantomMode(minHidingTime); }
  void hidePhantomMode(float hideTime);
  void showPhantomMode();
  void randomizeRotationDirection();

  // --- kept for completeness: nothing in the game calls these ---
  // Lit at once, then Scene "hide spotlight" (int -1, float 0.25).
  void flash();
  // The flicker sound; disc and cone transparent at once.
  void instantFade();
  void fadeOut();
  void fadeIn();
  std::string getDebugData() const;
  // The path routine: a target position that nothing reads.
  void setPath(std::string_view pathName, plat::Vector3 pos);
  static std::string_view getRandomPathName();
  // Rebuilds the round, star and curve tables for the current stage (the curve starts at `p`).
  void updatePath() { updatePath(plat::Vector3{}); }
  void updatePath(plat::Vector3 p);

  // --- state ---
  SpotlightState m_currentState = SpotlightState::Off;
  int m_target = -1;
  SpotlightNetworkObject m_networkObject;
  // The disc (the entity's 3D object); the battle scene gives its material the lit stage texture.
  plat::SceneObject p_sceneProp;
  plat::Vector2 m_offset{};
  plat::SceneObject m_cone;
  FTweener m_tweener{1};
  bool m_active = false;
  bool catchable = false;
  int fadeTween = -1;
  float size = kDefaultSize;
  plat::Vector3 m_previousSpotlightSpawnPosition{};
  bool m_doNotTurnCone = false;
  MusicalChairsMode musicalChairMode = MusicalChairsMode::Default;
  bool isHiddenInPhantomMode = false;
  float stopHidingTime = 0;
  float nextRotationTime = 0;
  int phantomModeRotationsLeft = 0;
  int maxPhantomRotations = 3;
  bool spotPhantomRotationClockwise = false;
  int lastFixedPointIndexAtRotationStart = -1;
  bool runPhantomUpdate = false;

  // The path routine's state (read by nothing in the game).
  plat::Vector3 m_targetPosition{};
  int m_currentMove = 0;
  plat::Vector3 m_swayCenter{};
  std::array<plat::Vector3, kRoundPathSize> m_roundPath{};
  std::array<plat::Vector3, kStarPathSize> m_starPath{};
  std::array<plat::Vector3, kCurvePathSize> m_curvePath{};

  // The disc entity's generation, so a removal never reaches a later occupant of its slot.
  int m_entityGeneration = 0;

 protected:
  // The dormant lights build on this: `baseHide` false leaves the closing hide to the subclass.
  SpotlightLogic(IScene* scene, FEntityEngine* entityEngine, bool baseHide);
  // Whether the disc entity is still ours.
  bool hasEntity() const;
  // The disc and cone colour (the cone's material gets it as given, the disc's premultiplied).
  void setColor(plat::Color color);
  void setRenderersEnabled(bool on);
  // The disc's main texture offset for a light standing at (x, z).
  void setTextureOffset(float x, float z, float factor);
  // Puts the cone on the light and turns it to its bearing from the stage centre.
  void turnConeToBearing(plat::Vector3 at);
  void initialize();
  // Destroys the cone (the disc entity is left alone).
  void destroyCone();
  // A seat's tint for the seats' own lights: 1 on the seat colour's channels and `others` on the rest
  // (seat 0 red, 1 blue, 2 red and green, 3 green); white for any other seat.
  static plat::Color tintFor(int seat, float others);

 private:
  void calculateTextureScale();
  void defaultUpdate();
  void fatLadyUpdate();
  void followHolder(plat::Vector3 holder);
  void phantomUpdate();
  void keepSpotAboveFloor();
  void hidingModeUpdate();
  void enterRotatingMode();
  void randomizeRotationPoint();
  void rotatingModeUpdate();
  void stopPhantomRotatingLight();
  void getNextFixedPoint();
  void caughtByPlayerPhantomMode(int seat);
  // The seat of the tenor whose entity is `entityId`, -1 for none.
  int seatOfEntity(int entityId) const;
  // Where the fat lady's 3D object stands; false while she has none.
  static bool ladyObjectPosition(plat::Vector3& out);

  plat::Vector3 m_fallbackPosition{};  // where the light stands while it has no entity
};
