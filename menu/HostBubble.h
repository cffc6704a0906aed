#pragma once
// The host figure's speech bubble on its atlas frame (MenuUIFrames::AnnouncerBoss, 1024 x 712), in the
// frame's pixels from its top left corner: the atlas maker paints it there, and the host's texts (the
// briefing's slides, the host's messages) keep inside it.
struct HostBubble {
  struct Rect {
    float x0, y0, x1, y1;
  };
  static constexpr float kFrameWidth = 1024, kFrameHeight = 712;
  static constexpr Rect kOutline{500, 110, 1010, 650};
  static constexpr float kCornerRadius = 44, kBorder = 5;
  // Where text may go: clear of the border and of the round corners' cut.
  static constexpr Rect inside() {
    const float m = kBorder + kCornerRadius * 0.3f;
    return {kOutline.x0 + m, kOutline.y0 + m, kOutline.x1 - m, kOutline.y1 - m};
  }
};
