#pragma once
// The FatLady style's root state and its pause state (least forms until the style comes).
#include "frame/StateMachine.h"
#include "playstyles/RootState.h"

namespace GameMode::FatLady {

class InGame : public RootState {};

// The style's pause screen.
class Pause : public State {};

}  // namespace GameMode::FatLady
