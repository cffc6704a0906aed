/*
 * Declares pure virtual calls and holds no data, so callers can drive a tenor without knowing the
 * class behind it. Objects that need more, such as the items, cast the pointer or its controller
 * to the concrete class and must cope with a null result.
 */
#pragma once
// The interface through which the battle scene, the corner controllers, the computer-player brain, the
// spotlight, the power-ups and the play styles drive a tenor. CharacterLogic is its one implementation.
#include <memory>

#include "actors/CharacterStates.h"
#include "controls/ControllerStates.h"
#include "controls/ControllerType.h"
#include "controls/IController.h"
#include "platform/core/Math.h"

namespace plat {
// A declaration is enough here, as the clips appear only inside shared_ptr return types.
class AudioClip;
}

class ICharacter {
 public:
  // Virtual, so deleting through an ICharacter pointer runs the destructor of the real class.
  virtual ~ICharacter() = default;

  virtual bool isDead() const = 0;
  virtual bool isHuman() const = 0;
  virtual plat::Vector3 getPosition() const = 0;
  virtual void setPosition(plat::Vector3 position) = 0;
  virtual plat::Vector3 getRotation() const = 0;
  virtual void setRotation(plat::Vector3 rotation) = 0;
  virtual void shadowVisible(bool visible) = 0;
  virtual int getImpactCategory() const = 0;
  // A banana slide reads this at each step and ends as soon as it finds FALLING.
  virtual CharacterStates getState() const = 0;
  virtual void setState(CharacterStates state) = 0;
  // The kind of controller varies: items cast it to TouchControllerLogic and skip the steering
  // when that fails.
  virtual IController* getController() = 0;
  virtual void setAIAccuracy(float accuracy) = 0;
  virtual void lockAITarget(int target) = 0;
  // Items keep this number and not the pointer, then look the tenor up again through
  // BattleScene::tenorAt.
  virtual int getPlayerId() const = 0;
  virtual CharacterType getCharacterType() const = 0;
  // Puts the tenor on the stage at `position`, facing the heading `rotation` (degrees).
  virtual void show(plat::Vector3 position, float rotation) = 0;
  virtual void hide() = 0;
  virtual void enlight(float level) = 0;
  virtual void reset() = 0;
  virtual void setCrown(bool visible, bool sounds) = 0;
  virtual void setHelmet(bool visible) = 0;
  virtual bool getCrown() const = 0;
  // A helmet protects from bananas and also keeps the tenor from picking up a second one.
  virtual bool getHelmet() const = 0;
  virtual void perform(AnimationType type) = 0;
  virtual void freeze() = 0;
  virtual void unfreeze() = 0;
  virtual void fade(float level) = 0;
  virtual void sing() = 0;
  virtual void stopSing(CharacterStates state) = 0;
  virtual void dimmflash() = 0;
  virtual void dimm() = 0;
  virtual void setTexture(bool human) = 0;
  virtual void setChant(bool human) = 0;
  virtual std::shared_ptr<plat::AudioClip> getChant() const = 0;
  virtual std::shared_ptr<plat::AudioClip> getHighChant() const = 0;
  virtual std::shared_ptr<plat::AudioClip> getLowChant() const = 0;
  virtual std::shared_ptr<plat::AudioClip> getCrownSignature() const = 0;
  virtual std::shared_ptr<plat::AudioClip> getEndingSignature() const = 0;
  virtual int getPoints() const = 0;
  virtual void awardPoints(int points) = 0;
  virtual void setPoints(int points) = 0;
  virtual ControllerType getLastControllerType() const = 0;
  virtual void setLastControllerType(ControllerType type) = 0;
  // A slide is abandoned once this turns false.
  virtual bool isShown() const = 0;
  virtual void stopAnimation() = 0;
};
