#pragma once
// The screen-wide "continue" button of the host's briefing and the credits page: made at each opening,
// the back key taps it too; at the screen's exit its entity goes and the back key lets go of it (the
// object itself stays until the next opening replaces it).
#include <memory>

class FEntityEngine;
class IScene;
class InvisibleButton;

class ContinueButton {
 public:
  ContinueButton() = delete;

  // A new button on `ee`, tapped by the back key.
  static void make(std::unique_ptr<InvisibleButton>& button, IScene* scene, FEntityEngine* ee);
  // Its entity removed while it is still alive, the back key let go; nothing without a button.
  static void remove(InvisibleButton* button, FEntityEngine* ee);
  // The back key lets go of it (the owner's destructor); nothing without a button.
  static void release(InvisibleButton* button);
};
