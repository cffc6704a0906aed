#pragma once
// One tween a widget describes for its entity: what it drives, the curve, from and to, how long and
// after what delay.
#include "engine2d/FTweener.h"
#include "platform/core/Math.h"

struct UITween {
  TweenProperty propertyToTween = TweenProperty::additivePosition;
  TweenStyle style = TweenStyle::ease_in_back;
  plat::Vector3 startValue{};
  plat::Vector3 endValue{};
  float duration = 0;
  float delay = 0;

  // The blank description: an additive move from zero to zero, no time.
  static const UITween empty;
};

inline const UITween UITween::empty{TweenProperty::additivePosition, TweenStyle::ease_in_back, {}, {}, 0, 0};
