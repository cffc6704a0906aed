#pragma once
// The sprite button of the costume selection screen: one picture that pops in, grows a little under a
// finger and, on a completed tap, posts its name with its payload as the int on State, then Level (at
// once, no click). Hidden at visual scale 0 until tweenIn(); ended by destroy().
#include <string>
#include <string_view>

#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"

class FEntityEngine;
class FSpriteEngine;

class SpriteButton : public BasicLogic {
 public:
  static constexpr float kTouchRadius = 64;
  static constexpr float kEnlarged = 1.1f;

  // With a sprite from `frame` on `spriteEngine` (none when it is null).
  SpriteButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, const FFrame& frame,
               std::string_view name, int payload);
  // Without a sprite, payload -1.
  SpriteButton(IScene* scene, FEntityEngine* entityEngine, const FFrame& frame, std::string_view name);

  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;
  // Removes the entity and forgets the engines and the scene; a second call does nothing.
  void destroy() override;

  void setButtonPosition(plat::Vector3 position);
  void setRotation(plat::Vector3 eulerDegrees);
  // Red, green and blue only; the entity's alpha stays.
  void setColor(plat::Color color);
  void setPhysicalScale(float scale);
  void setTouchCircle(float radius);
  void setTouchRectangle(float width, float height);
  // Pops in: 0 to 1, ease_out_back, over tweenInDuration.
  void tweenIn();
  // Shrinks away: 1 to 0, out_bounce, over tweenOutDuration.
  void tweenOut();

  bool hasEntity() const;

  std::string m_name;
  int buttonData = -1;
  FSpriteEngine* mySpriteEngine = nullptr;
  float tweenInDuration = 0.7f;
  float tweenOutDuration = 0.3f;
  int m_entityGeneration = 0;

 private:
  void build(const FFrame& frame);
};
