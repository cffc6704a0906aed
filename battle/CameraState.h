#pragma once
// The stage camera's states. The lobby and the play styles set them as their phases begin; the camera
// sets the two blast-zoom states, the hold and what follows a blast zoom itself.
enum class CameraState : int {
  Attract = 0,
  Setup = 1,
  Countdown = 2,
  Ingame = 3,
  RoundEnd = 4,
  Pause = 5,
  GameEnd = 6,
  ZoomedIntoWinner = 7,
  BlastZoomingIn = 8,
  BlastZoomingOut = 9,
  PausedState = 10,
};
