#include "menu/BriefingStateLayout.h"

#include <algorithm>

#include "engine2d/FFontEngine.h"
#include "menu/HostBubble.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"

plat::Vector4 BriefingStateLayout::bubbleInside() {
  // The figure's sprite sits in the host's engine (at the briefing card's place, scaled by the UI factor)
  // at its start place scaled by the figure's scale under the risen entity; its quad is its frame's size.
  const float m = BattleParams::SCREENSIZE_MULTIPLIER, k = bossScale();
  const plat::Vector3 centre = MenuUILayout::briefingCardPosition + (bossTweenBonus + (bossStartPosition + bossAdjustment()) * k) * m;
  const FFrame f = MenuUIFrames::getFrame(MenuUIFrames::AnnouncerBoss);
  const float w = static_cast<float>(f.width) * k * m, h = static_cast<float>(f.height) * k * m;
  const float left = centre.x - w / 2, top = centre.y + h / 2;
  const HostBubble::Rect r = HostBubble::inside();
  return {left + w * r.x0 / HostBubble::kFrameWidth, top - h * r.y1 / HostBubble::kFrameHeight,
          left + w * r.x1 / HostBubble::kFrameWidth, top - h * r.y0 / HostBubble::kFrameHeight};
}

float BriefingStateLayout::fittedTextSize(const FFontEngine& font, std::string_view text, float size) {
  const plat::Vector2 block = font.measure(text, size);
  if (block.x <= 0 || block.y <= 0) return size;
  const plat::Vector4 in = bubbleInside();
  const plat::Vector3 at = briefingPosition() + textAdjustment();
  // Centred on its anchor, so the nearer side of the bubble bounds it; it runs down from the anchor.
  const float room = 2 * std::min(at.x - in.x, in.z - at.x), depth = at.y - in.y;
  // A little less than the advances give: a glyph's image may reach past its advance.
  constexpr float kSlack = 0.96f;
  const float fit = std::min({1.0f, kSlack * room / block.x, kSlack * depth / block.y});
  return fit > 0 ? size * fit : size;
}
