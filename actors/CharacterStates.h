#pragma once
// The small kinds of the tenor: what he is doing, what his model plays when he performs, what kind of
// character he is, and the two size inputs (power-up size and helmet) whose sum sets his weight and size.

// What a tenor is doing, as the interface reports it.
enum class CharacterStates : int {
  IDLE = 0,
  PERFORM = 1,
  STUNNED = 2,
  FALLING = 3,
  CHARGE = 4,
  UNKNOWN = 5,
  TOSSED = 6,
  SINGINGINPHANTOM = 7,
};

// The kind of performance a frozen tenor gives.
enum class AnimationType : int { STANDING = 0, AIMING = 1, SINGING = 2, PUSHED = 3, ARIA = 4 };

enum class CharacterType : int { TENOR = 0, FATLADY = 1 };

// The power-up size of a tenor: shrunk, normal, grown.
enum class PowerItemState : int { Negative = -1, Neutral = 0, Positive = 1 };

// Whether a tenor wears the bull helmet at its size.
enum class BullState : int { Disabled = 0, Enabled = 1 };

// The side from which a tenor was last hit.
enum class ImpactFromDirection : int { None = 0, Back = 1, Front = 2, Left = 3, Right = 4 };
