#pragma once
// A numbered pick-up (no play style makes one): a helmet (type 0) that gives the tenor who touches it
// a helmet, or a banana trap (type 1, phantom style only) that holds the tenor who steps on it charging
// and staggering for 25 steps. Hidden at creation; it listens to the Item events "show item" (its id),
// "hide item", "flicker item" and "handle collision" (its id).
//
// The banana's model comes from `bananaTemplate` (set by whoever creates bananas): a child
// "Bananamesh" with the material that fades, and the clips "Appear", "Slip" and "Default Take". The
// tenor is kept as its seat number, never as a pointer.
#include <memory>

#include "actors/CharacterNetworkObject.h"
#include "actors/IItem.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FEntityEngine;
class IScene;
class ICharacter;
namespace plat {
class Animation;
class Material;
class Template;
}  // namespace plat

class ItemLogic : public BasicLogic, public IStatedObject, public IListenerDispatcher, public IItem {
 public:
  static constexpr int kHelmet = 0;
  static constexpr int kBanana = 1;
  static constexpr int kSlideSteps = 25;
  static constexpr int kPushedEvery = 3;
  static constexpr float kHelmetScale = 0.14f;
  static constexpr float kHelmetRadius = 0.3f;
  static constexpr float kBananaRadius = 0.7f;
  static constexpr float kHoverHeight = 0.3f;
  static constexpr float kBurstHeight = 0.55f;
  static constexpr double kCollisionsBackAfter = 1.3;

  // The banana's model; the helmet uses BattleScene::m_helmet_equip.
  static inline std::shared_ptr<plat::Template> bananaTemplate;

  ItemLogic(IScene* scene, FEntityEngine* entityEngine, int id, int type);
  ~ItemLogic() override;

  // --- IItem ---
  void show(plat::Vector3 position, float rotation) override;
  void show() override { show(m_position, m_rotation); }
  // Removes its entity unless already hidden.
  void hide() override;
  void flickStart() override { m_start = true; }
  void setTimer(float timer) override { m_timer = timer; }
  void setRotation(float rotation) override { m_rotation = rotation; }
  void setPosition(plat::Vector3 position) override { m_position = position; }
  int getId() const override { return m_id; }
  int getType() const override { return m_type; }
  float getTimer() const override { return m_timer; }
  plat::Vector3 getPosition() const override { return m_position; }

  void update() override;
  void handleCollision(const FCollision& collision, int separator) override;
  void handleEvent(int slot) override;
  void destroy() override { hide(); }

  // Frees the tenor's controller, ends the slide, hides and draws a new place (height 0.15).
  void resetItem();

  plat::SceneObject m_sceneProp;
  float m_rotation = 0;
  float m_timer = 0;
  plat::Vector3 m_position{};
  int m_id = 0;
  int m_type = kHelmet;
  int m_animationTimer = 0;   // steps of the slide
  int m_collidedWithId = -1;  // the entity that touched it
  int m_animationint = 0;     // steps counted for the pushed clips
  plat::Material* bananaMaterial = nullptr;  // the banana mesh's own material; valid while m_sceneProp lives
  int m_cw = -1;              // the seat of the tenor that touched it
  StateMachine m_stateMachine{this};
  CharacterNetworkObject m_recordHolder;
  bool m_hidden = true;
  bool m_startAnimationTimer = false;  // a slide runs
  bool m_start = false;                // "flicker item" came
  bool m_handleCollision = true;

 private:
  bool hasEntity() const;
  ICharacter* tenor() const;
  void burst(float scale);
  void setBananaAlpha(float a);
  void slideStep();
  plat::Animation* bananaAnimation() const;

  int m_entityGeneration = 0;
  bool m_appearBurstDone = false;
};
