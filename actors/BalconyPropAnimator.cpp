/*
 * Runs one timed appearance: start takes the shared Instance, begins the clip and the phrase, and
 * update fades the volume until destructionTime. The fade follows engine frame time but the end
 * follows game time, so a change in game speed can cut the phrase short or leave silence after it.
 */
#include "actors/BalconyPropAnimator.h"

#include <algorithm>

#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Device.h"
#include "platform/core/Time.h"

void BalconyPropAnimator::start() {
  // The old balcony has to go before the phrase starts, because its destroySelf stops the channel
  // both use.
  if (BalconyPropAnimator* other = Instance.get(); other && other != this) other->destroySelf();
  Instance = this;
  if (auto* anim = object().getComponent<plat::Animation>()) {
    if (plat::AnimationState* s = anim->state(kSingClip)) s->wrapMode = plat::WrapMode::Loop;
    anim->play(kSingClip);
  }
  currentVolume = kStartVolume;
  AudioManager::play(audioChannel, BattleScene::lady_sing_stage1, false, kStartVolume);
  fadeState = AudioFadeStatus::FadeIn;
  destructionTime = BattleScene::m_gameTime + kStandSeconds;
}

void BalconyPropAnimator::update() {
  if (Instance.get() != this) return;
  // At a target rate of 60, a frame of 1/30 s counts as 2, and the rise moves by 0.06.
  const float frames = static_cast<float>(plat::Time::deltaTime()) * static_cast<float>(plat::Application::targetFrameRate());
  updateAudioFades(frames);
  if (BattleScene::m_gameTime >= destructionTime) destroySelf();
}

void BalconyPropAnimator::updateAudioFades(float frames) {
  switch (fadeState) {
    case AudioFadeStatus::FadeIn: currentVolume += kFadeInStep * frames; break;
    case AudioFadeStatus::FadeOut: currentVolume -= kFadeOutStep * frames; break;
    case AudioFadeStatus::NoFade: break;
  }
  // Passing full volume turns the rise into the fall, and passing zero ends it: 56 steps of 0.018
  // take 1 down to -0.008, which is set to 0.
  if (currentVolume > 1) {
    currentVolume = 1;
    fadeState = AudioFadeStatus::FadeOut;
  } else if (currentVolume < 0) {
    currentVolume = 0;
    fadeState = AudioFadeStatus::NoFade;
  }
  AudioManager::setVolume(audioChannel, currentVolume);
}

void BalconyPropAnimator::destroySelf() {
  currentVolume = 0;
  AudioManager::stop(audioChannel);
  plat::Transform parent = transform().parent();
  plat::SceneObject::destroy(parent ? parent.object() : object());
  if (Instance.get() == this) Instance.reset();
}

void BalconyPropAnimator::onDestroy() {
  // Another balcony may hold Instance by now, and its claim must stay.
  if (Instance.id() == id()) Instance.reset();
}
