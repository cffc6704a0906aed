#pragma once
// A fixed pool of tweens without callbacks. Owners keep the id that addTween returns and poll the slot
// (m_tweens[id].alive, currentVal), or let a sprite or entity engine apply the value for them.
//
// A tween eases three floats from startVal to endVal over `duration` seconds, after `delay` seconds,
// along one of ten curves, optionally repeating and optionally going back and forth. The pool advances
// only when its owner calls update(), by the engine's scaled delta time of the step it is called in:
// fixed-step time when the owner updates it in the fixed step, frame time when per rendered frame.
#include <vector>

#include "platform/core/Math.h"

// The easing curves (Penner's equations).
enum class TweenStyle : int {
  linear = 0,
  in_out_quad = 1,
  in_quad = 2,
  out_quad = 3,
  in_out_cubic = 4,
  out_bounce = 5,
  ease_in_back = 6,
  ease_out_back = 7,
  ease_in_out_back = 8,
  out_elastic = 9,
};

// What a tween's value drives; the tweener itself only eases the three floats, the engine that applies
// the value reads this.
enum class TweenProperty : int {
  position = 0,               // a position
  additivePosition = 1,       // an offset added to the position the object has in that update
  scale = 2,                  // x: a uniform scale
  child_rot = 3,              // Euler angles given to the object's children's offsets
  rgb = 4,                    // red, green, blue; alpha untouched
  alpha = 5,                  // x: the alpha
  child_scale = 6,            // x: the scale of the children's offsets
  local_rot = 7,              // Euler angles of the object's own rotation
  child_and_local_rot = 8,    // both of the above rotations
  child_and_local_scale = 9,  // both scales
};

struct FTween {
  bool alive = false;
  bool mirrored = false;     // start and end swap at every restart
  int repeatTimes = 0;       // runs still to go, this one included; negative: forever
  TweenStyle tweenStyle = TweenStyle::linear;
  plat::Vector3 startVal;
  plat::Vector3 endVal;
  plat::Vector3 currentVal;  // value computed by the last update
  float delay = 0;           // seconds still to wait before the first run
  float duration = 0;        // seconds of one run
  float time = 0;            // seconds elapsed in the current run
};

class FTweener {
 public:
  explicit FTweener(int maxTweens);

  // Takes the lowest free slot; -1 when every slot runs. One run, no mirror.
  int addTween(TweenStyle tweenStyle, plat::Vector3 startValue, plat::Vector3 endValue, float duration,
               float delay);
  int addTween(TweenStyle tweenStyle, float startValue, float endValue, float duration, float delay);

  // Advances every running tween once (by m_timeStep when m_useFixedTimeStep, else plat::Time::deltaTime()).
  void update();
  // The same with an explicit step.
  void update(float dt);

  // The slot's currentVal. A free slot still holds the last value of its last tween (the end value, or
  // the value at removal), so polling after the end is fine.
  plat::Vector3 getTweenValue(int id) const;
  // Stops a running tween; nothing when the slot has already ended.
  void removeTween(int id);
  // Every slot free, all values zero.
  void removeAllTweens();
  // Runs to go; doubled for a mirrored tween when repeats > 0. Negative: forever.
  void setTweenRepeatTimes(int id, int repeats);
  // Go back and forth: doubles the runs to go (1 becomes 2, -1 becomes -2) once.
  void setTweenMirror(int id);
  int getFreeTweenId() const;
  void setTweenerTimestep(float step) { m_timeStep = step; }
  float limitBetween(float value, float min, float max) const;

  // The value of `style` at `time` into a run of `duration` from `start` to `end` (duration > 0).
  // Returns false, leaving `out` alone, for a style outside the ten.
  static bool evaluate(TweenStyle style, plat::Vector3 start, plat::Vector3 end, float time, float duration,
                       plat::Vector3& out);

  int maxTweens() const { return m_maxTweens; }

  // Read directly by owners.
  int m_maxTweens = 0;
  std::vector<FTween> m_tweens;
  std::vector<int> m_aliveList;  // running ids in order of creation; entries past m_tweensAlive are -1
  int m_tweensAlive = 0;
  bool m_useFixedTimeStep = false;
  float m_timeStep = 0.016666668f;

 private:
  bool checkRunning(int id, const char* operation) const;
  bool inRange(int id) const { return id >= 0 && id < m_maxTweens; }
  void stepTween(int id, float dt);
};
