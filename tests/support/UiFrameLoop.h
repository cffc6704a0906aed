#pragma once
// What the entry behaviour and the game root do every rendered frame for a screen of touch widgets, in
// the game's order: the touch list, the event bus, the UI entity engine, the font and the sprite engines.
// Put it on a scene object and point it at the engines it should run (a null one is skipped).
#include <vector>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/MkEventManager.h"
#include "platform/core/Object.h"

namespace testsupport {

class UiFrameLoop : public plat::Behaviour {
 public:
  FEntityEngine* ui = nullptr;
  std::vector<FSpriteEngine*> sprites;
  FFontEngine* font = nullptr;
  void update() override {
    FTouchManager::update();
    MkEventManager::update();
    if (ui) ui->update();
    if (font) font->update();
    for (FSpriteEngine* s : sprites) s->update();
  }
};

}  // namespace testsupport
