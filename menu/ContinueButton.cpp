/*
 * Makes a button that the back key taps as well, and undoes that link before the button goes away.
 */
#include "menu/ContinueButton.h"

#include "controls/InvisibleButton.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AndroidBackButton.h"

void ContinueButton::make(std::unique_ptr<InvisibleButton>& button, IScene* scene, FEntityEngine* ee) {
  // The previous button is deleted here, so remove or release must already have run for it;
  // otherwise the back key would keep a callback to a dead object.
  button = std::make_unique<InvisibleButton>(scene, ee, "continue");
  const Callback<void()> tap(button.get(), &InvisibleButton::tapped);
  AndroidBackButton::pressedEvent.unsubscribe(tap);
  AndroidBackButton::pressedEvent.subscribe(tap);
}

void ContinueButton::remove(InvisibleButton* button, FEntityEngine* ee) {
  if (!button) return;
  const int id = button->m_entityId;
  if (ee && id >= 0 && ee->isAlive(id)) ee->removeEntity(id);
  release(button);
  button->m_entityId = -1;
}

void ContinueButton::release(InvisibleButton* button) {
  if (button) AndroidBackButton::pressedEvent.unsubscribeAll(Callback<void()>(button, &InvisibleButton::tapped));
}
