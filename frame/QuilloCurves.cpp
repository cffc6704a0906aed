/*
 * Looks up tween curves by enum value on one shared instance, loaded from a template on first use.
 * registerTemplate supplies the builder for that template, which makes a child object per curve
 * and lists it in curveData. getCurve loads the instance if needed and indexes that list.
 * Evaluation interpolates linearly between keys kept in time order.
 */
#include "frame/QuilloCurves.h"

#include <algorithm>

#include "frame/ResourcesHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

FloatCurve::FloatCurve(std::initializer_list<Key> keys) {
  for (const Key& k : keys) addKey(k.time, k.value);
}

void FloatCurve::addKey(float time, float value) {
  // upper_bound places a key after those with the same time, so the list stays sorted whatever
  // order the keys arrive in, as evaluate requires.
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  m_keys.insert(it, Key{time, value});
}

float FloatCurve::evaluate(float time) const {
  if (m_keys.empty()) return 0;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;
  // With the ends handled above, hi is the first key later than time and lo the one before it. For
  // slamIn at 0.7, lo is (0.6, 1.15) and hi is (0.8, 0.95), so u is 0.5 and the result 1.05.
  auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float u = span > 0 ? (time - lo->time) / span : 1.0f;
  return lo->value + (hi->value - lo->value) * u;
}

void QuilloCurves::loadInstance() {
  if (!s_instance) s_instance = ResourcesHelper::Load<QuilloCurves>(kTemplatePath);
}

const FloatCurve& QuilloCurves::getCurve(QuilloCurve curve) {
  static const FloatCurve flat;
  loadInstance();
  const int index = static_cast<int>(curve);
  if (!s_instance || index < 0 || index >= static_cast<int>(s_instance->curveData.size()) ||
      !s_instance->curveData[static_cast<size_t>(index)]) {
    plat::Log::errorF("QuilloCurves.getCurve: no curve {0} in \"QuilloCurveResources\"; a flat curve is used", {index});
    return flat;
  }
  return s_instance->curveData[static_cast<size_t>(index)]->curve;
}

void QuilloCurves::onDestroy() {
  // Forgetting the destroyed instance lets the next getCurve load again instead of reading a dead
  // object.
  if (s_instance == this) s_instance = nullptr;
}

void QuilloCurves::registerTemplate() {
  plat::Resources::registerTemplate(std::string(kTemplatePath), [](plat::SceneObject root) {
    QuilloCurves* holder = root.addComponent<QuilloCurves>();
    if (!holder) return;
    // In the enum's order.
    const FloatCurve shapes[kCurveCount] = {
        {{0, 0}, {0.6f, 1.15f}, {0.8f, 0.95f}, {1, 1}},             // slamIn: overshoot and settle
        {{0, 0}, {0.3f, 1}, {0.5f, 0.6f}, {0.7f, 1}, {1, 1}},       // letterBounce
        {{0, 0}, {0.2f, 1}, {0.5f, -0.3f}, {0.8f, 0.1f}, {1, 0}},   // punchCurve: out and back
        {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}, {0.75f, 1.2f}, {1, 1}},  // controllerAttenttion: two pulses
        {{0, 0}, {0.5f, 1.3f}, {1, 1}},                             // powerupTween
        {{0, 0}, {0.5f, 0.25f}, {0.9f, 0.75f}, {1, 1}},             // EarnCoinVarianceDistribution
        {{0, 3}, {0.4f, 0.9f}, {0.6f, 1.05f}, {1, 1}},              // scoreSlamIn: from large to size
    };
    // Names, shapes and enum values share one index, so a new curve needs its place in all three
    // and a higher kCurveCount. A shape left out would be an empty curve, 0 everywhere.
    const char* names[kCurveCount] = {"slamIn", "letterBounce", "punchCurve", "controllerAttenttion",
                                      "powerupTween", "EarnCoinVarianceDistribution", "scoreSlamIn"};
    for (int i = 0; i < kCurveCount; ++i) {
      plat::SceneObject child = plat::SceneObject::create(names[i]);
      child.transform().setParent(root.transform(), false);
      QuilloCurveObject* c = child.addComponent<QuilloCurveObject>();
      if (!c) continue;
      c->curve = shapes[i];
      holder->curveData.push_back(c);
    }
  });
}
