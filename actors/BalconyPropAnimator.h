#pragma once
// The fat lady on her balcony, in the lobby of her play style: the behaviour on the balcony's model. At
// its first frame it takes over from any balcony still singing (that one goes at once), loops the model's
// "BalconySing" clip and plays her first stage phrase on the channel "effect6", rising from 0.1 to full
// and falling silent again; two seconds of game time later the whole balcony (the model's parent) goes.
//
// The fade moves by its per-frame steps at the target frame rate: a frame that lasts longer moves it by
// as many steps as target-rate frames fit in it, so at any frame rate the phrase rises in 0.5 s and falls
// in about 0.93 s. The volume stays within [0, 1], and once faded out stays silent.
#include "battle/BattleScene.h"  // AudioFadeStatus
#include "platform/core/Object.h"

class BalconyPropAnimator : public plat::Behaviour {
 public:
  static constexpr const char* audioChannel = "effect6";
  static constexpr const char* kSingClip = "BalconySing";
  static constexpr float kStartVolume = 0.1f;
  static constexpr float kFadeInStep = 0.03f;    // per frame at the target frame rate
  static constexpr float kFadeOutStep = 0.018f;  // per frame at the target frame rate
  static constexpr float kStandSeconds = 2;

  // The balcony that plays now (empty for none).
  static plat::ComponentHandle<BalconyPropAnimator> Instance;

  void start() override;
  void update() override;
  void onDestroy() override;

  // One frame of the fade over `frames` target-rate frames; the channel gets the new volume.
  void updateAudioFades(float frames);
  // Silences the channel and removes the whole balcony.
  void destroySelf();

  float currentVolume = 0;
  AudioFadeStatus fadeState = AudioFadeStatus::NoFade;
  float destructionTime = 0;  // game seconds
};

inline plat::ComponentHandle<BalconyPropAnimator> BalconyPropAnimator::Instance;
