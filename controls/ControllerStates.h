#pragma once
// The button state a tenor reads from its controller every fixed step.
enum class ControllerStates : int {
  CHARGE = 0,   // held: the tenor runs the way it faces
  IDLE = 1,     // released: the tenor spins on the spot
  UNKNOWN = 2,  // never set by a controller
};
