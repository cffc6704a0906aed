#pragma once
// The seat colours, by seat id.
enum class PlayerColor : int { Red = 0, Blue = 1, Orange = 2, Green = 3 };
