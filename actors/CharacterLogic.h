#pragma once
// One tenor. The battle scene makes four at start-up, one per seat, and keeps them for the whole run.
// Each tenor owns its seat's corner controller, whose pressed or released state it reads every fixed
// step: held, he runs the way he faces; released, he spins on the spot, the other way after every press.
//
// A tenor has an entity in the game entity engine and a 3D model only while shown: show() makes them,
// hide() removes them. While shown the entity engine runs update() once per fixed step and the physics
// step reports contacts through handleCollision(). His state machine holds a global state (Alive while
// he plays, Invul for one step after perform(), Dead from a fall to his respawn) and a current state
// (Idle, Charge, Stunned, Perform, PhantomSing, Tossed, Falling); see TenorStates.h.
//
// The entity record is the truth for position, heading and velocity: every step copies them into the
// kinematic record (m_networkObject.clientState), and every velocity change is written to both.
//
// Looks and voice (CharacterLogicAppearance.cpp): the costume parts and flags, the body texture by seat
// and player kind, the chants, the crown with its puff, glimmer and signature, the helmet and the size
// states, the brightness of the model and the clip speeds.
//
// Times are game seconds (BattleScene::m_gameTime), which advance only in unpaused fixed steps.
#include <memory>
#include <optional>
#include <string>

#include "actors/CharacterNetworkObject.h"
#include "actors/CharacterStates.h"
#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "actors/TenorStates.h"
#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "frame/CallbackList.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
struct FEntity;
class TouchControllerLogic;
class IScene;

namespace plat {
class Animation;
class AudioClip;
class Texture;
}  // namespace plat

class CharacterLogic : public BasicLogic, public IStatedObject, public IListenerDispatcher, public ICharacter {
 public:
  // Initial scale of the model, scale of the shadow sprite, seconds between two crown signatures.
  static constexpr float characterScenePropInitialScale = 0.14f;
  static constexpr float SHADOW_SCALE = 1.75f;
  static constexpr float minimumSecondsBetweenSignatures = 1;

  // Collision sphere of the entity and the trigger capsule of the model (model units).
  static constexpr float kCollisionRadius = 0.7f;

  // --- model node paths; the costume mutators point the helmet, crown and scarf at other nodes ---
  static inline std::string PATH_SPINE = "Spine";
  static inline std::string PATH_WINDUP_KEY = "Spine/Spine1/Spine2/veto/avain";
  static inline std::string PATH_HELMET = "Spine/Spine1/Spine2/Neck/Head/helmet/default";
  static inline std::string PATH_CROWN = "Spine/Spine1/Spine2/Neck/Head/crown/default";
  static inline std::string PATH_SCARF = "Spine/Spine1/Spine2/Neck/Head/penguin_huivi";
  static inline std::string PATH_FACE_MASK = "Spine/Spine1/Spine2/Neck/Head/penguin_nose";
  static inline std::string PATH_PANTS = "Spine/Spine1/sumo_pants";
  static inline const std::string PATH_HEAD = "Spine/Spine1/Spine2/Neck/Head";

  // --- costume flags; the model follows at the next show (the helmet at the next setHelmet/visible) ---
  static inline bool useScarves = false;
  static inline bool useHelmetColoring = false;
  static inline bool useBullTenor = true;
  static inline bool useMasks = false;
  static inline bool usePants = false;
  static void enableScarfVisuals() { useScarves = true; }
  static void disableScarfVisuals() { useScarves = false; }
  static void enableHelmetColoring() { useHelmetColoring = true; }
  static void disableHelmetColoring() { useHelmetColoring = false; }
  static void enableBullTenors() { useBullTenor = true; }
  static void disableBullTenors() { useBullTenor = false; }
  static void enableMaskVisuals() { useMasks = true; }
  static void disableMaskVisuals() { useMasks = false; }
  static void enablePantsVisual() { usePants = true; }
  static void disablePantsVisual() { usePants = false; }
  // Puts every path and flag back to its start value.
  static void resetCostumeDefaults();

  // The seat colour (seats 0 to 3, and 4); (0, 0, 0, 0) for any other.
  static plat::Color seatColor(int playerId);

  // Makes the ten states, the tweener, the machine, the record and the seat's controller, and listens
  // to UserInput and Entity events. `entityEngine` is the game entity engine.
  CharacterLogic(IScene* scene, FEntityEngine* entityEngine, int playerId);
  ~CharacterLogic() override;
  CharacterLogic(const CharacterLogic&) = delete;
  CharacterLogic& operator=(const CharacterLogic&) = delete;

  // --- entity logic ---
  // Once per fixed step while shown: button edges, record, brightness, states, glimmer, phantom override,
  // and the seat's highlight flag cleared.
  void update() override;
  // A contact from the physics step: with another tenor or the fat lady (ignored while frozen, and for
  // any other kind of entity). See handleCharacterCollision.
  void handleCollision(const FCollision& collision, int separator) override;
  // "reset controller", "bounce character" (for this seat) and the broadcast "reset TossedState".
  void handleEvent(int slot) override;

  // --- ICharacter ---
  bool isDead() const override;
  bool isHuman() const override;
  plat::Vector3 getPosition() const override { return m_networkObject.clientState.position; }
  void setPosition(plat::Vector3 position) override;
  plat::Vector3 getRotation() const override { return m_networkObject.clientState.rotation; }
  void setRotation(plat::Vector3 rotation) override;
  void shadowVisible(bool visible) override;
  int getImpactCategory() const override { return m_impactCategory; }
  CharacterStates getState() const override;
  void setState(CharacterStates state) override;
  IController* getController() override;
  void setAIAccuracy(float accuracy) override;
  void lockAITarget(int target) override;
  int getPlayerId() const override { return m_playerId; }
  CharacterType getCharacterType() const override { return CharacterType::TENOR; }
  void show(plat::Vector3 position, float rotation) override;
  void hide() override;
  void enlight(float level) override;
  void reset() override;
  void setCrown(bool visible, bool sounds) override;
  void setHelmet(bool visible) override;
  bool getCrown() const override { return m_hasCrown; }
  bool getHelmet() const override { return isBullTenor; }
  void perform(AnimationType type) override;
  void freeze() override;
  void unfreeze() override;
  void fade(float level) override;
  void sing() override;
  void stopSing(CharacterStates state) override;
  void dimmflash() override;
  void dimm() override;
  void setTexture(bool human) override;
  void setChant(bool human) override;
  std::shared_ptr<plat::AudioClip> getChant() const override { return m_sound_chant; }
  std::shared_ptr<plat::AudioClip> getHighChant() const override { return m_sound_chant_high; }
  std::shared_ptr<plat::AudioClip> getLowChant() const override { return m_sound_chant_low; }
  std::shared_ptr<plat::AudioClip> getCrownSignature() const override { return m_sound_crown_signature; }
  std::shared_ptr<plat::AudioClip> getEndingSignature() const override { return m_sound_ending_signature; }
  int getPoints() const override { return m_score; }
  void awardPoints(int points) override { m_score += points; }
  void setPoints(int points) override { m_score = points; }
  ControllerType getLastControllerType() const override { return m_lastControllerType; }
  void setLastControllerType(ControllerType type) override { m_lastControllerType = type; }
  bool isShown() const override { return m_visible; }
  void stopAnimation() override;

  // --- other operations ---
  int getEntityId() const { return m_entityId; }
  plat::SceneObject getSceneProp() const { return p_sceneProp; }
  TouchControllerLogic* controller() const { return m_controller.get(); }
  StateMachine& stateMachine() { return m_stateMachine; }
  CharacterNetworkState& record() { return m_networkObject.clientState; }
  const CharacterNetworkState& record() const { return m_networkObject.clientState; }

  PowerItemState sizeItemState() const { return m_sizeItemState; }
  void setSizeItemState(PowerItemState s);
  BullState bullState() const { return m_bullState; }
  void setBullState(BullState s);
  int getSizeState() const { return static_cast<int>(m_bullState) + static_cast<int>(m_sizeItemState); }

  // Off the stage: the record's position (y included) lies beyond the stage radius and no entity tween
  // (a jump) carries him.
  bool isCharacterOffStage() const;
  // Braking: takes brakingForce() x TIMESCALE off the speed, or stops him below a speed of 0.05.
  void updateVelocity();
  // Adds `change` to the entity's velocity and the record's.
  void addVelocity(plat::Vector3 change);
  // Multiplies both velocities by `factor`.
  void scaleVelocity(float factor);
  // Sets both velocities to zero.
  void zeroVelocity();
  // Turns the entity (and with the next step the record) to the heading `heading` degrees.
  void setHeading(float heading);

  // --- collisions, falls ---
  // The strength of a contact from this tenor's share of the velocity change: 0 (0.06 or less) to 4
  // (above 0.18).
  static int impactCategoryOf(float impulse);
  // The least shove a contact gives along its normal.
  static constexpr float kMinimumImpulse = 0.075f;
  // The hurt burst of a contact: height above the tenor and seconds; the puffs' seconds; the scream.
  static constexpr float kHurtEffectHeight = 1.25f;
  static constexpr float kHurtEffectSeconds = 0.4f;
  static constexpr float kPuffSeconds = 0.9f;
  static constexpr float kScreamVolume = 0.35f;
  // A tenor meets a tenor: impact category, the side he was hit from with its pushed animation, one
  // collision sound per contact (from the second party's handler), an extra shove along the normal
  // (x2 between two chargers, x2.5 from a charger into a tenor who is not charging, x1 otherwise; at
  // least kMinimumImpulse), the collision memory, a hurt burst, and both tenors stunned.
  void handleCharacterCollision(const FCollision& collision, int separator);
  // A tenor meets the fat lady: the same, with her category for the sound, a plain shove, no side memory.
  void handleFatLadyCollision(const FCollision& collision, int separator);
  // The side of a hit by motion `v` and contact normal `n` (pointing towards this tenor), with its
  // pushed animation; None (and no animation) when the two are exactly at right angles.
  ImpactFromDirection hitSide(plat::Vector3 v, plat::Vector3 n);

  // Off the stage: with the speed twist the audience reacts (and rarely a scream); then the global
  // state becomes Dead and the current one Falling.
  void fallOffStage();
  // The bomb's result: a scream, the fall's states, the model hidden and a puff.
  void dieInstantly();
  // The tenor's Shout (Entity "bounce character" for his seat).
  void handleBounceCharacterEvent();

  void setCharacterStateByController();
  void phantomModeUpdate();
  void resetTossedState();
  // The model alone: the body renderer's enabled flag, and switching body, crown, helmet and shadow.
  bool isVisible() const;
  void visible(bool visible);

  // Cross-fades the model's animation to `clip` (nothing without a model).
  void crossFade(std::string_view clip, float seconds);
  plat::Animation* animation() const;
  // The node of the model at `path` (empty without a model or when the path is missing).
  plat::SceneObject node(std::string_view path) const;

  // --- looks and voice ---
  std::shared_ptr<plat::Texture> getDefaultPlayerTexture() const;
  void refreshSize();
  void sizeChangeEffect();
  void createSmokePuff();
  void playCrownSignature();
  void updateCharacterGlimmer(bool allowed);
  void enableHelmetVisual();
  void disableHelmetVisual();
  void setHelmetVisual(bool visible) { visible ? enableHelmetVisual() : disableHelmetVisual(); }
  void toggleMaskByHelmet(bool helmetOn);
  void enableFaceMask();
  void disableFaceMask();
  void enableScarf();
  void disableScarf();
  void enablePants();
  void disablePants();
  void enableBullTenor() {}
  void disableBullTenor() {}
  void setupAnimations();
  // The grey level `level` on the body, helmet, crown and (unless low-end) the wind-up key.
  void applyBrightness(float level);

  // --- fields, in the order the game keeps them ---
  CallbackList<void(CharacterLogic*), 4> beingDestroyedEvent;
  int m_playerId = -1;
  plat::SceneObject p_sceneProp;
  FTweener m_tweener{10};
  int m_tween = -1;
  StateMachine m_stateMachine;
  CharacterNetworkObject m_networkObject;
  Tenor::ChargeState m_chargeState;
  Tenor::IdleState m_idleState;
  Tenor::StunnedState m_stunnedState;
  Tenor::PerformState m_performState;
  Tenor::FallingState m_fallingState;
  Tenor::AliveState m_aliveState;
  Tenor::DeadState m_deadState;
  Tenor::InvulState m_invulState;
  Tenor::TossedState tossedState;
  Tenor::PhantomSingState phantomSingState;
  int m_rotateDirection = 1;
  int m_lastRotateDirection = 1;
  bool m_frozen = false;
  int m_impactCategory = 0;
  int m_lastCollidedCharacter = -1;
  float m_lastCollisionTime = 0;
  int m_shadowSprite = -1;
  bool isBullTenor = false;
  bool m_hasCrown = false;
  std::optional<ParticleBurst> m_glimmer;
  bool m_performOnSpawn = false;
  AnimationType m_performType = AnimationType::STANDING;
  std::shared_ptr<plat::AudioClip> m_sound_chant, m_sound_chant_high, m_sound_chant_low;
  std::shared_ptr<plat::AudioClip> m_sound_crown_signature, m_sound_ending_signature;
  float m_idleEntered = 0;
  plat::Color m_color;
  bool m_visible = false;
  int m_score = 0;
  std::unique_ptr<TouchControllerLogic> m_controller;
  ControllerStates m_lastControllerState = ControllerStates::IDLE;
  ControllerType m_lastControllerType = ControllerType::IDLE;
  plat::Vector3 origScale;
  plat::Vector3 bullTenorScale;
  float nextMayPlaySignatureTime = 0;
  int m_lastPlayedAudience = 0;
  PowerItemState m_sizeItemState = PowerItemState::Neutral;
  BullState m_bullState = BullState::Disabled;
  ImpactFromDirection lastImpactDirection = ImpactFromDirection::None;

 private:
  // The entity still holds this tenor (the table exists, the id is live and carries this logic).
  bool hasEntity() const;
  FEntity* entity() const;
  void puffAboveCrown(const std::shared_ptr<plat::Template>& effect);
};
