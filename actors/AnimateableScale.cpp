#include "actors/AnimateableScale.h"

#include "battle/BattleLoadState.h"
#include "frame/AudioManager.h"
#include "frame/Timer.h"

void AnimateableScale::awake() {
  if (!sound) sound = BattleLoadState::assetSource().loadClip("Sounds/__beep");
  initialScale = transform().localScale();
  myTimer = Timer::create();
  AudioManager::playEffectWithPitch(sound, 1);
  enterStep(0);
}

void AnimateableScale::takeInitialScale() { initialScale = transform().localScale(); }

void AnimateableScale::enterStep(int i) {
  m_step = i;
  if (auto* anim = object().getComponent<plat::Animation>())
    if (plat::AnimationState* s = anim->state(kPulseClip)) s->speed = kSteps[i].pulseSpeed;
  if (m_beeps) plat::Routines::stop(m_beeps);
  m_beeps = plat::Routines::start(object(), beeps(kSteps[i].beepWait));
  Timer* t = myTimer.get();
  if (!t) return;
  if (i + 1 < static_cast<int>(std::size(kSteps)))
    t->setTimer(kStepSeconds, Callback<void()>(this, &AnimateableScale::nextStep), false);
  else
    t->resetClear();
}

void AnimateableScale::nextStep() { enterStep(m_step + 1); }

plat::Routine AnimateableScale::beeps(double wait) {
  while (true) {
    co_await plat::WaitSeconds{wait};
    AudioManager::playEffectWithPitch(sound, 1);
  }
}

void AnimateableScale::update() { transform().setLocalScale(initialScale * localScale); }

void AnimateableScale::onDestroy() {
  if (Timer* t = myTimer.get()) t->destroy();
  myTimer.reset();
}
