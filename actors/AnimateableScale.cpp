/*
 * Steps a model through three stages of faster pulsing and beeping. awake makes the timer and the
 * beep routine once, restart enters stage 0, and the timer's callback enters each following stage.
 * The routine runs on its own and reads the stage, the due time and the beeping flag afresh each
 * frame, so enterStep and park steer it just by writing those fields.
 */
#include "actors/AnimateableScale.h"

#include "battle/BattleLoadState.h"
#include "frame/AudioManager.h"
#include "frame/Timer.h"
#include "platform/core/Time.h"

void AnimateableScale::awake() {
  if (!sound) sound = BattleLoadState::assetSource().loadClip("Sounds/__beep");
  m_madeScale = initialScale = transform().localScale();
  myTimer = Timer::create();
  m_beeps = plat::Routines::start(object(), beeps(plat::handleOf(this)));
  if (object().activeInHierarchy()) restart();
}

void AnimateableScale::takeInitialScale() { initialScale = transform().localScale(); }

void AnimateableScale::restart() {
  if (Timer* t = myTimer.get()) {
    // Following the global pause again, as a timer just made does.
    t->resetClear();
    t->resume();
  }
  AudioManager::playEffectWithPitch(sound, 1);
  enterStep(0);
}

void AnimateableScale::park() {
  m_beeping = false;
  if (Timer* t = myTimer.get()) t->resetClear();
  localScale = 1;
  initialScale = m_madeScale;
  transform().setLocalScale(m_madeScale);
}

void AnimateableScale::enterStep(int i) {
  m_step = i;
  if (auto* anim = object().getComponent<plat::Animation>())
    if (plat::AnimationState* s = anim->state(kPulseClip)) s->speed = kSteps[i].pulseSpeed;
  m_beeping = true;
  m_nextBeep = plat::Time::time() + kSteps[i].beepWait;
  m_waitingSince = plat::Time::frameCount();
  Timer* t = myTimer.get();
  if (!t) return;
  // Only stages 0 and 1 set the timer; the last one clears it, so nextStep can't index past
  // kSteps.
  if (i + 1 < static_cast<int>(std::size(kSteps)))
    t->setTimer(kStepSeconds, Callback<void()>(this, &AnimateableScale::nextStep), false);
  else
    t->resetClear();
}

void AnimateableScale::nextStep() { enterStep(m_step + 1); }

plat::Routine AnimateableScale::beeps(plat::ComponentHandle<AnimateableScale> self) {
  while (true) {
    co_await plat::NextFrame{};
    // Looked up again after every wait, because the component may have been destroyed meanwhile;
    // the routine then ends.
    AnimateableScale* p = self.get();
    if (!p) co_return;
    // The clocks are sums of frame lengths.
    if (!p->m_beeping || plat::Time::frameCount() <= p->m_waitingSince || plat::Time::time() < p->m_nextBeep - 1e-9)
      continue;
    AudioManager::playEffectWithPitch(sound, 1);
    // Counted from now and not from the missed due time, so a long frame costs one late beep and
    // not a burst of them.
    p->m_nextBeep = plat::Time::time() + kSteps[p->m_step].beepWait;
    p->m_waitingSince = plat::Time::frameCount();
  }
}

void AnimateableScale::update() { transform().setLocalScale(initialScale * localScale); }

void AnimateableScale::onDestroy() {
  if (Timer* t = myTimer.get()) t->destroy();
  myTimer.reset();
}
