#pragma once
// Named curves for tweens and effects, kept on the packaged template "QuilloCurveResources": one
// curve object per QuilloCurve value, in the enum's order.
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

// A keyframed float function of time: straight lines between keys, the end values held outside them.
// A curve without keys is 0 everywhere.
class FloatCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };
  FloatCurve() = default;
  FloatCurve(std::initializer_list<Key> keys);
  void addKey(float time, float value);
  float evaluate(float time) const;
  const std::vector<Key>& keys() const { return m_keys; }

 private:
  std::vector<Key> m_keys;  // sorted by time
};

class QuilloCurveObject : public plat::Behaviour {
 public:
  FloatCurve curve;
};

class QuilloCurves : public plat::Behaviour {
 public:
  enum class QuilloCurve {
    slamIn = 0,
    letterBounce = 1,
    punchCurve = 2,
    controllerAttenttion = 3,
    powerupTween = 4,
    EarnCoinVarianceDistribution = 5,
    scoreSlamIn = 6,
  };
  static constexpr int kCurveCount = 7;
  static constexpr std::string_view kTemplatePath = "QuilloCurveResources";

  // Set on the template, indexed by QuilloCurve.
  std::vector<QuilloCurveObject*> curveData;

  // The named curve. A value the template holds no curve for logs an error and gives a flat curve.
  static const FloatCurve& getCurve(QuilloCurve curve);
  static void loadInstance();
  static QuilloCurves* instance() { return s_instance; }

  // Registers the "QuilloCurveResources" template with the game's curves.
  static void registerTemplate();

  void onDestroy() override;

 private:
  static inline QuilloCurves* s_instance = nullptr;
};
