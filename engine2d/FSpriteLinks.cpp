// Sprite links (parent-child trees) and sprite tweens of FSpriteEngine.
#include <algorithm>

#include "engine2d/FSpriteEngine.h"
#include "platform/core/Log.h"

using plat::Color;
using plat::Quaternion;
using plat::Vector3;

namespace {
size_t idx(int i) { return static_cast<size_t>(i); }
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Links

bool FSpriteEngine::isInSubtreeOf(int id, int ancestor) const {
  const FSprite& a = m_sprites[idx(ancestor)];
  for (int i = 0; i < a.childAmount; ++i) {
    const int cid = a.children[idx(i)];
    if (!inTable(cid)) continue;
    if (cid == id || isInSubtreeOf(id, cid)) return true;
  }
  return false;
}

void FSpriteEngine::setRootOfSubtree(int id, int root) {
  FSprite& s = at(id);
  for (int i = 0; i < s.childAmount; ++i) {
    const int cid = s.children[idx(i)];
    if (!isAlive(cid)) continue;
    at(cid).firstParent = root;
    setRootOfSubtree(cid, root);
  }
}

void FSpriteEngine::addChildToSprite(int id, int childId) {
  // A sprite that found no room (-1) is simply not linked.
  if (id < 0 || childId < 0) return;
  addChildToSprite(id, childId, true, true, true, true);
}

void FSpriteEngine::addChildToSprite(int id, int childId, bool inheritParentLocalRotation, bool inheritParentSize,
                                     bool inheritParentColor, bool inheritParentAlpha) {
  if (!checkSprite(id, "addChildToSprite") || !checkSprite(childId, "addChildToSprite")) return;
  if (id == childId || isInSubtreeOf(id, childId)) {
    if (id == childId)
      plat::Log::errorF("FSpriteEngine.addChildToSprite: sprite {0} cannot be its own child", {id});
    else
      plat::Log::errorF("FSpriteEngine.addChildToSprite: sprite {0} cannot become a child of its own descendant {1}",
                        {childId, id});
    return;
  }
  FSprite& p = at(id);
  FSprite& c = at(childId);
  for (int i = 0; i < p.childAmount; ++i)
    if (p.children[idx(i)] == childId) return;  // already linked

  // A child has one parent: leave the previous one first.
  if (c.parent >= 0 && c.parent != id && isAlive(c.parent)) removeChildFromSpriteImpl(c.parent, childId);

  if (p.childAmount >= static_cast<int>(p.children.size()))
    p.children.resize(p.children.size() + idx(initialChildSpace), -1);

  c.parent = id;
  setSpritePositionImpl(childId, c.globalPos - p.globalPos, true);
  c.p_inheritParentScale = inheritParentSize;
  c.p_inheritParentColor = inheritParentColor;
  c.p_inheritParentAlpha = inheritParentAlpha;
  c.p_inheritParentRotation = inheritParentLocalRotation;
  c.billboard = p.billboard;
  const int root = p.parent == -1 ? id : p.firstParent;
  c.firstParent = root;
  setRootOfSubtree(childId, root);  // the child's own subtree moves to the new root too
  // The child takes the parent's whole colour now, whatever its flags.
  const Color parentColor = p.color;
  setSpriteColorImpl(childId, parentColor, false, true);
  setSpriteAlphaImpl(childId, parentColor.a);

  p.children[idx(p.childAmount++)] = childId;
  setGeometryUpdateFlagImpl(id);
  p.updateRotations = true;  // the whole tree gets its axes at the next update
}

void FSpriteEngine::removeChildFromSprite(int id, int childId) {
  if (!checkSprite(id, "removeChildFromSprite")) return;
  removeChildFromSpriteImpl(id, childId);
}

void FSpriteEngine::removeChildFromSpriteImpl(int id, int childId) {
  FSprite& p = at(id);
  for (int i = 0; i < p.childAmount; ++i) {
    if (p.children[idx(i)] != childId) continue;
    for (int j = i + 1; j < p.childAmount; ++j) p.children[idx(j - 1)] = p.children[idx(j)];
    --p.childAmount;
    p.children[idx(p.childAmount)] = -1;
    return;
  }
}

void FSpriteEngine::removeAndDeleteAllChildrenFromSprite(int id) {
  if (!checkSprite(id, "removeAndDeleteAllChildrenFromSprite")) return;
  FSprite& p = at(id);
  for (int i = 0; i < p.childAmount; ++i) {
    const int cid = p.children[idx(i)];
    if (!inTable(cid)) continue;
    at(cid).parent = -1;  // so it does not unlink itself from this list while the list is walked
    removeSpriteImpl(cid);
  }
  std::fill(p.children.begin(), p.children.end(), -1);
  p.childAmount = 0;
}

void FSpriteEngine::setSpriteChildRotation(int id, Vector3 eulerDegrees) {
  if (!checkSprite(id, "setSpriteChildRotation")) return;
  setSpriteChildRotationImpl(id, eulerDegrees);
}

void FSpriteEngine::setSpriteChildRotationImpl(int id, Vector3 eulerDegrees) {
  FSprite& s = at(id);
  if (m_2dMode) s.childAngle = eulerDegrees.z;
  else s.childRotation = Quaternion::euler(eulerDegrees);
  setGeometryUpdateFlagImpl(id);
}

void FSpriteEngine::setSpriteChildScale(int id, float scale) {
  if (!checkSprite(id, "setSpriteChildScale")) return;
  setSpriteChildScaleImpl(id, scale);
}

void FSpriteEngine::setSpriteChildScaleImpl(int id, float scale) {
  at(id).childScale = scale;
  setGeometryUpdateFlagImpl(id);
}

// ---------------------------------------------------------------------------------------------------
// Tweens

int FSpriteEngine::addTweenToSprite(int id, TweenProperty property, TweenStyle tweenStyle, Vector3 startValue,
                                    Vector3 endValue, float duration, float delay, bool removeAfterTween) {
  if (!checkSprite(id, "addTweenToSprite")) return -1;
  if (!m_tweener) {
    plat::Log::errorF("FSpriteEngine.addTweenToSprite: the engine \"{0}\" has no tweener", {m_materialPath});
    return -1;
  }
  const int tweenId = m_tweener->addTween(tweenStyle, startValue, endValue, duration, delay);
  if (tweenId < 0) return -1;
  FSprite& s = at(id);
  if (s.tweenAmount >= static_cast<int>(s.tweens.size())) s.tweens.resize(s.tweens.size() + idx(tweenListStep));
  s.tweens[idx(s.tweenAmount++)] = FSpriteTween{tweenId, property, removeAfterTween};
  ++m_tweenLinks;
  return tweenId;
}

void FSpriteEngine::removeTweens(int id) {
  if (!checkSprite(id, "removeTweens")) return;
  removeTweensImpl(id);
}

void FSpriteEngine::removeTweensImpl(int id) {
  FSprite& s = at(id);
  for (int i = 0; i < s.tweenAmount; ++i) {
    FSpriteTween& link = s.tweens[idx(i)];
    if (m_tweener && link.tweenId >= 0 && link.tweenId < m_tweener->m_maxTweens) m_tweener->removeTween(link.tweenId);
    link.tweenId = -1;
  }
  m_tweenLinks -= s.tweenAmount;
  s.tweenAmount = 0;
}

void FSpriteEngine::removeTweenFromSprite(int id, int tweenId) {
  if (!checkSprite(id, "removeTweenFromSprite")) return;
  // The link is found first: a tween id that is not this sprite's (a stale one, whose slot another owner
  // may hold by now) stops nothing.
  const FSprite& s = at(id);
  for (int i = 0; i < s.tweenAmount; ++i) {
    if (tweenId >= 0 && s.tweens[idx(i)].tweenId == tweenId) {
      dropTweenLink(id, i);
      return;
    }
  }
  plat::Log::errorF("FSpriteEngine.removeTweenFromSprite: tween {0} is not linked to sprite {1}", {tweenId, id});
}

void FSpriteEngine::dropTweenLink(int id, int linkIndex) {
  FSprite& s = at(id);
  const FSpriteTween link = s.tweens[idx(linkIndex)];
  if (m_tweener && link.tweenId >= 0 && link.tweenId < m_tweener->m_maxTweens) m_tweener->removeTween(link.tweenId);
  for (int j = linkIndex + 1; j < s.tweenAmount; ++j) s.tweens[idx(j - 1)] = s.tweens[idx(j)];
  --s.tweenAmount;
  --m_tweenLinks;
  s.tweens[idx(s.tweenAmount)].tweenId = -1;
  if (link.removeSpriteAfterTween) removeSpriteImpl(id);
}

int FSpriteEngine::aliveTweenCount(int id) const {
  if (!checkSprite(id, "aliveTweenCount")) return 0;
  if (!m_tweener) return 0;
  const FSprite& s = m_sprites[idx(id)];
  int n = 0;
  for (int i = 0; i < s.tweenAmount; ++i) {
    const int t = s.tweens[idx(i)].tweenId;
    if (t >= 0 && t < m_tweener->m_maxTweens && m_tweener->m_tweens[idx(t)].alive) ++n;
  }
  return n;
}

void FSpriteEngine::getTweenedValues(int id) {
  if (!checkSprite(id, "getTweenedValues")) return;
  getTweenedValuesImpl(id);
}

void FSpriteEngine::getTweenedValuesImpl(int id) {
  if (!m_tweener) return;
  FSprite& s = at(id);
  int i = 0;
  // Each link once, in order; a dropped link's successor moves into its place. Dropping a
  // remove-after-tween link removes the sprite and with it every other link.
  while (s.alive && i < s.tweenAmount) {
    const FSpriteTween link = s.tweens[idx(i)];
    if (link.tweenId < 0 || link.tweenId >= m_tweener->m_maxTweens) {
      ++i;
      continue;
    }
    const FTween& tween = m_tweener->m_tweens[idx(link.tweenId)];
    const Vector3 v = tween.currentVal;
    const bool hasParent = s.parent != -1;
    switch (link.property) {
      case TweenProperty::position:
        setSpritePositionImpl(id, v, hasParent);
        break;
      case TweenProperty::additivePosition:
        // Added to where earlier links of this update put the sprite: for a child that is its offset from
        // its parent (adding the world position to the offset would send the child off each update).
        setSpritePositionImpl(id, v + (hasParent ? s.localPos : s.globalPos), hasParent);
        break;
      case TweenProperty::scale:
        setSpriteScaleImpl(id, v.x);
        break;
      case TweenProperty::child_rot:
        setSpriteChildRotationImpl(id, v);
        break;
      case TweenProperty::rgb:
        setSpriteColorImpl(id, Color{v.x, v.y, v.z, 1}, false, true);
        break;
      case TweenProperty::alpha:
        setSpriteAlphaImpl(id, v.x);
        break;
      case TweenProperty::child_scale:
        setSpriteChildScaleImpl(id, v.x);
        break;
      case TweenProperty::local_rot:
        setSpriteRotationImpl(id, v);
        break;
      case TweenProperty::child_and_local_rot:
        setSpriteChildRotationImpl(id, v);
        setSpriteRotationImpl(id, v);
        break;
      case TweenProperty::child_and_local_scale:
        setSpriteChildScaleImpl(id, v.x);
        setSpriteScaleImpl(id, v.x);
        break;
    }
    if (!tween.alive) {
      // It ended in this update's tweener step, after delivering its end value.
      dropTweenLink(id, i);
      continue;
    }
    ++i;
  }
}
