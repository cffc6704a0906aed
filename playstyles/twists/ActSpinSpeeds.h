#pragma once
// The spin speeds of the three acts, which the default, the speed and the tag twist write into the
// battle's tuning at the start of every act. Speeds are degrees per 1/30 s of full-speed time.
//
// The tenors spin faster from the second act on; in the third, helmeted tenors get a set of their own.
class ActSpinSpeeds {
 public:
  static constexpr float ROUND1_TARGET_ANGULAR_VELOCITY = 6;
  static constexpr float ROUND1_INITIAL_ANGULAR_VELOCITY = 10;
  static constexpr float ROUND2_TARGET_ANGULAR_VELOCITY = 8;
  static constexpr float ROUND2_INITIAL_ANGULAR_VELOCITY = 12;
  static constexpr float ROUND3_TARGET_ANGULAR_VELOCITY = 8;
  static constexpr float ROUND3_INITIAL_ANGULAR_VELOCITY = 12;
  static constexpr float ROUND3_TARGET_ANGULAR_VELOCITY_WITH_HELMET = 10;
  static constexpr float ROUND3_INITIAL_ANGULAR_VELOCITY_WITH_HELMET = 10;

  // Writes the act's speeds and the two times derived from each pair: acts 1 and 2 their own pair
  // (the helmet set keeps what it had), any other act the third pair and the helmet set.
  static void applyForRound(int round);
};
