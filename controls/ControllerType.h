#pragma once
// The phase of a corner controller: what it shows and how it answers touches.
enum class ControllerType : int {
  NONE = 0,     // nothing shown (a new controller starts so); touches ignored
  IDLE = 1,     // a free seat in the lobby: the join button slid into the corner
  JOINED = 2,   // a human in the lobby: the lobby base
  AI = 3,       // a computer player in the lobby: the game base with the gear, turned a quarter turn
  GAME = 4,     // a human in a game: the run button with the arrow and the score label
  AIGAME = 5,   // a computer player in a game: the run button with the gear, bases at alpha 0.25
  VIRTUAL = 6,  // nothing shown; nobody sets it
};
