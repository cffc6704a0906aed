#pragma once
// What the host's message screen shows: the fixed multiplayer reminder, or a text the caller passes
// (the costume switch's "Current mutator: ..." line).
enum class CustomBriefingOptions : int {
  MultiplayerReminder = 2,
  CustomMessage = 3,
};
