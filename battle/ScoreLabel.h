#pragma once
// The score a corner controller shows: thousands of points, computed in single precision and rounded
// half to even (2500 points show 2, 3500 show 4, 10500 show 11 because 10500 x 0.001 lies just above
// 10.5 in single precision), written as the score font's "&" glyph, the number and two blanks. A value
// that rounds to minus zero reads 0. Built in place: making one allocates nothing.
#include <array>
#include <string_view>

class ScoreLabel {
 public:
  explicit ScoreLabel(int points);

  // The points in thousands, rounded half to even.
  static int valueOf(int points);

  int value() const { return m_value; }
  // "&" + value + two blanks, e.g. "&12  " for 12000 points.
  std::string_view text() const { return {m_text.data(), m_length}; }

 private:
  int m_value = 0;
  std::array<char, 16> m_text{};
  std::size_t m_length = 0;
};
