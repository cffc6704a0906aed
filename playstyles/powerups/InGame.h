#pragma once
// The Powerups style's root state and its pause state (least forms until the style comes).
#include "frame/StateMachine.h"
#include "playstyles/RootState.h"

namespace GameMode::Powerups {

class InGame : public RootState {};

// The style's pause screen.
class Pause : public State {};

// The style's other inner states (least forms until the style comes; the camera tells them apart).
class Countdown : public State {};
class Play : public State {};
class RoundEnd : public State {};
class GameEnd : public State {};

}  // namespace GameMode::Powerups
