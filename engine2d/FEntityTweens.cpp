// Entity tweens: links from an entity to slots of its engine's tweener, applied by every update pass.
#include "engine2d/FEntityEngine.h"
#include "platform/core/Log.h"

using plat::Color;
using plat::Vector3;

namespace {
size_t idx(int i) { return static_cast<size_t>(i); }
}  // namespace

int FEntityEngine::addEntityTween(int id, TweenProperty property, TweenStyle tweenStyle, Vector3 startValue,
                                  Vector3 endValue, float duration, float delay) {
  if (!checkEntity(id, "addEntityTween")) return -1;
  const int tweenId = m_tweener.addTween(tweenStyle, startValue, endValue, duration, delay);
  if (tweenId < 0) return -1;
  FEntity& e = at(id);
  if (e.tweenAmount >= static_cast<int>(e.tweens.size())) e.tweens.resize(e.tweens.size() + idx(tweenListStep));
  e.tweens[idx(e.tweenAmount++)] = FEntityTween{tweenId, property};
  return tweenId;
}

void FEntityEngine::removeEntityTweens(int id) {
  if (!checkEntity(id, "removeEntityTweens")) return;
  removeEntityTweensImpl(id);
}

void FEntityEngine::removeEntityTweensImpl(int id) {
  FEntity& e = at(id);
  for (int i = 0; i < e.tweenAmount; ++i) {
    FEntityTween& link = e.tweens[idx(i)];
    if (link.tweenId >= 0 && link.tweenId < m_tweener.m_maxTweens) m_tweener.removeTween(link.tweenId);
    link.tweenId = -1;
  }
  e.tweenAmount = 0;
}

void FEntityEngine::removeEntityTweensWithProperty(int id, TweenProperty property) {
  if (!checkEntity(id, "removeEntityTweensWithProperty")) return;
  FEntity& e = at(id);
  int i = 0;
  while (i < e.tweenAmount) {
    const FEntityTween link = e.tweens[idx(i)];
    if (link.tweenId >= 0 && link.property == property) {
      removeEntityTweenImpl(id, link.tweenId);  // the next link moves into place i
      continue;
    }
    ++i;
  }
}

void FEntityEngine::removeEntityTween(int id, int tweenId) {
  if (!checkEntity(id, "removeEntityTween")) return;
  removeEntityTweenImpl(id, tweenId);
}

void FEntityEngine::removeEntityTweenImpl(int id, int tweenId) {
  FEntity& e = at(id);
  if (tweenId < 0) return;
  // The link is found first: a slot id that is not this entity's (a stale one, which another entity
  // may hold by now) stops nothing.
  for (int i = 0; i < e.tweenAmount; ++i) {
    if (e.tweens[idx(i)].tweenId != tweenId) continue;
    if (tweenId < m_tweener.m_maxTweens) m_tweener.removeTween(tweenId);
    for (int j = i + 1; j < e.tweenAmount; ++j) e.tweens[idx(j - 1)] = e.tweens[idx(j)];
    --e.tweenAmount;
    e.tweens[idx(e.tweenAmount)].tweenId = -1;
    return;
  }
}

void FEntityEngine::getTweenedValues(int id) {
  if (!checkEntity(id, "getTweenedValues")) return;
  getTweenedValuesImpl(id);
}

void FEntityEngine::getTweenedValuesImpl(int id) {
  FEntity& e = at(id);
  const int count = e.tweenAmount;
  // Each link once, in link order, so the later of two links on one property wins; an ended tween's
  // link is dropped and the one that moves into its place is handled next.
  for (int i = 0, handled = 0; handled < count && i < e.tweenAmount; ++handled) {
    const FEntityTween link = e.tweens[idx(i)];
    if (link.tweenId < 0 || link.tweenId >= m_tweener.m_maxTweens) {
      ++i;
      continue;
    }
    const FTween& tween = m_tweener.m_tweens[idx(link.tweenId)];
    const Vector3 v = tween.currentVal;
    switch (link.property) {
      case TweenProperty::position:
        e.position = v;
        break;
      case TweenProperty::scale:
        setEntityVisualScaleImpl(id, v.x);  // the physical scale (and the touch area) stays
        break;
      case TweenProperty::rgb:
        e.visualData.colorSet = true;
        setEntityColorImpl(id, Color{v.x, v.y, v.z, 1}, false);
        break;
      case TweenProperty::alpha: {
        const Color& c = e.visualData.color;
        setEntityColorImpl(id, Color{c.r, c.g, c.b, v.x}, true);
        break;
      }
      case TweenProperty::local_rot:
        setEntityRotationImpl(id, v);
        break;
      default:
        break;  // runs in the tweener, changes nothing on an entity
    }
    if (!tween.alive) {
      removeEntityTweenImpl(id, link.tweenId);
      continue;
    }
    ++i;
  }
}
