#pragma once
// The computer players' skill.
enum class Difficulty : int { EASY = 0, NORMAL = 1, HARD = 2 };
