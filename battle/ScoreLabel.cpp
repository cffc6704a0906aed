#include "battle/ScoreLabel.h"

#include <charconv>
#include <cmath>

int ScoreLabel::valueOf(int points) {
  // Single precision on purpose: the label rounds the float product, ties to even (the default mode).
  const float thousands = static_cast<float>(points) * 0.001f;
  const float rounded = std::nearbyint(thousands);
  return static_cast<int>(rounded);  // -0.0 becomes 0
}

ScoreLabel::ScoreLabel(int points) : m_value(valueOf(points)) {
  char* out = m_text.data();
  char* const end = m_text.data() + m_text.size();
  *out++ = '&';
  out = std::to_chars(out, end - 2, m_value).ptr;
  *out++ = ' ';
  *out++ = ' ';
  m_length = static_cast<std::size_t>(out - m_text.data());
}
