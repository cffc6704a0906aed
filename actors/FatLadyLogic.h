#pragma once
// The fat lady, the enemy diva of the fat-lady style. The style's root state makes one at start-up and
// keeps her for the whole run; the same object serves every appearance.
//
// She has an entity in the game entity engine and shows her 3D model only from spawn() (called by her
// entrance, LadyFallLogic) until hide(): she lands with a centre blast, takes the light and sings,
// turning on the spot and cracking the screen's glass, until the tenors push her, heavy as she is, over
// the edge. A fall hands the light to the tenor who touched her last, when that was less than 3 s
// before, or lights it at a new spot; 1.5 s later she is gone and the style may send the next one. For
// the light and the computer players she is holder number 4. Her one model is made once and rests,
// switched off, between her appearances.
//
// Her state machine holds a global state (Alive, then Dead after a fall) and a current state (Entry,
// Perform, Stunned, Idle, Falling); see FatLadyStates.h. A removal by the style (unspawn) takes her
// entity away and leaves both states as they are, so the next spawn's changes exit them.
//
// Times are game seconds (BattleScene::m_gameTime); per-step factors carry BattleParams::TIMESCALE.
#include <string>
#include <string_view>

#include "actors/CharacterStates.h"
#include "actors/FatLadyStates.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
class IScene;
namespace plat {
class Animation;
}

class FatLadyLogic : public BasicLogic, public IStatedObject, public IListenerDispatcher {
 public:
  // Her number as the light's holder.
  static constexpr int LADY_FAKE_PLAYER_ID = 4;
  static constexpr float SHADOW_SCALE = 4;
  static constexpr float SHADOW_HEIGHT = 0.2f;
  static constexpr float kInitialScale = 0.14f;
  static constexpr float kCollisionRadius = 0.7f;
  // A fall this soon after a tenor's contact gives him the light.
  static constexpr float kPushCreditSeconds = 3;
  static constexpr float kHurtHeight = 1.25f;
  static constexpr float kHurtSeconds = 0.4f;
  static constexpr float kUnspawnPuffSeconds = 0.9f;
  static constexpr float kMinimumImpulse = 0.075f;
  static constexpr float kChargeShove = 2.5f;
  static constexpr float kClipFade = 0.1f;

  static inline const std::string PATH_SPINE = "Spine";
  static inline const std::string PATH_HELMET = "Spine/Spine1/Spine2/Neck/Head/helmet";
  static inline const std::string PATH_CROWN = "Spine/Spine1/Spine2/Neck/Head/crown";
  static constexpr std::string_view kEntryClip = "FatLadyEntry";
  static constexpr std::string_view kSingClip = "StageSing";
  static constexpr std::string_view kIdleClip = "Idle1";

  // The channel of her sung line while she holds the light.
  static constexpr std::string_view chantEffectChannel() { return "effect5"; }

  // Makes the machine and the seven states; she has no entity yet. `entityEngine` is the game's.
  explicit FatLadyLogic(IScene* scene = nullptr, FEntityEngine* entityEngine = nullptr);
  ~FatLadyLogic() override;
  FatLadyLogic(const FatLadyLogic&) = delete;
  FatLadyLogic& operator=(const FatLadyLogic&) = delete;

  // She lands at the stage centre: a fresh entity and model, Alive and Entry.
  void spawn();
  // The style takes her away: her entity goes (a puff where she stood); her states stay.
  void unspawn();
  // Removes her entity (with her model and shadow) when she has one.
  void hide();

  // --- entity logic ---
  void update() override { stateMachine.update(); }
  // Only contacts with a tenor are handled.
  void handleCollision(const FCollision& collision, int separator) override;
  // Item events: heard and ignored.
  void handleEvent(int slot) override { (void)slot; }

  // IDLE, STUNNED and FALLING choose her current state; any other value is ignored.
  void setState(CharacterStates state);
  int getImpactCategory() const { return m_impactCategory; }
  // Beyond the stage's radius and carried by no tween.
  bool isOffStage() const;
  void fallOffStage();
  void addShadow();
  void playPushedSound();
  void playFallScream();
  // The grey level `l` on her body, helmet and crown.
  void enlight(float l);
  // Her clips stop (the pause screen); her song loops again if she was singing.
  void pauseAnimation();
  void resumeAnimation();
  std::string getDebugData() const;

  bool hasEntity() const;
  // Her model shows (from her spawn until her entity goes); it rests, switched off, in between.
  bool hasModel() const;
  // Her one model, made once from the battle's lady template (its helmet and crown off) and switched
  // off until she spawns, so her appearances allocate nothing.
  void prepareModel();
  plat::SceneObject sceneProp() const { return m_sceneProp; }
  plat::Animation* animation() const;
  void crossFade(std::string_view clip, float seconds);
  plat::SceneObject node(std::string_view path) const;
  // Her entity's velocity (zero without one); adds to it.
  plat::Vector3 velocity() const;
  void addVelocity(plat::Vector3 change);
  void scaleVelocity(float factor);
  // Releasing the light as she leaves the stage: to her last pusher within 3 s, else a new spot.
  void releaseHighlight();

  StateMachine& getStateMachine() { return stateMachine; }
  const StateMachine& getStateMachine() const { return stateMachine; }
  FatLady::AliveState& getAliveState() { return aliveState; }
  FatLady::DeadState& getDeadState() { return deadState; }
  FatLady::FallingState& getFallingState() { return fallingState; }
  FatLady::IdleState& getIdleState() { return idleState; }
  FatLady::StunnedState& getStunnedState() { return stunnedState; }
  FatLady::PerformState& getPerformState() { return performState; }
  FatLady::EntryState& getEntryState() { return entryState; }

  plat::SceneObject m_sceneProp;
  StateMachine stateMachine;
  FatLady::AliveState aliveState;
  FatLady::DeadState deadState;
  FatLady::FallingState fallingState;
  FatLady::IdleState idleState;
  FatLady::StunnedState stunnedState;
  FatLady::PerformState performState;
  FatLady::EntryState entryState;
  int m_impactCategory = 0;
  int m_lastCollidedCharacter = -1;
  float m_lastCollisionTime = 0;
  int ladyRealShadow = -1;

 private:
  void collideWithCharacter(const FCollision& collision, int separator);
  void attachModel(int id);
  // The way she moves: her velocity, or her model's facing when she is nearly still.
  plat::Vector3 directionOfMotion() const;
};
