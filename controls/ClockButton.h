#pragma once
// The in-game pause button: a ring with the act's remaining seconds in the middle and the act's name set
// round it. A completed tap posts Level "pause" at once and clicks; the play styles call tapped() from
// their back-key handler as well. It holds no bus registration; the play styles remove its entity
// themselves (which takes the ring and both labels with it).
#include <string_view>

#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"

class FEntityEngine;
class FSpriteEngine;
class FFontEngine;

class ClockButton : public BasicLogic {
 public:
  static constexpr float kLabelSize = 0.75f;
  static constexpr float kCaptionSize = 0.5f;
  static constexpr float kCaptionRadius = 70;

  ClockButton(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine, FFontEngine* fontEngine,
              const FFrame& frame);

  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;

  // The seconds label, laid out again in place (centred both ways).
  void changeLabel1(std::string_view text);
  // The act caption, laid out again with its radial settings.
  void changeLabel2(std::string_view text);
  // A quick grow to 2 and back (out_quad, 0.1 s each way); running tweens stay.
  void pulse();
  // Level "pause" and the click; nothing without an entity.
  void tapped();

  // The act caption for the current mode and act: "Final Act" in last man standing, else by act number
  // ("Act I", "Act II", "Final Act", empty for any other).
  static std::string_view actCaption();

  bool hasEntity() const;

  FSpriteEngine* p_uiSE = nullptr;
  FFontEngine* p_fontEngine = nullptr;
  int m_base = -1;
  int m_label1 = -1;
  int m_label2 = -1;
  int m_entityGeneration = 0;
};
