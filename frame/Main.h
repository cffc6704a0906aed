#pragma once
// The entry behaviour through which the engine drives the whole game. It owns the game root and the
// audio manager for the whole run.
//
//   at creation   usage statistics' start, device metrics (attached to its own object), game root,
//                 audio manager, 60 frames per second
//   at start      the audio sources, then the root's start-up
//   every frame   touch manager, event bus (due delayed events), game root
//   fixed step    game root
//   app paused    Application "application pause" / "application resume" on the bus
#include <memory>

#include "frame/AudioManager.h"
#include "frame/RompGame.h"
#include "platform/core/Object.h"

class Main : public plat::Behaviour {
 public:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  RompGame* game() const { return m_game.get(); }
  AudioManager* audioManager() const { return m_audioManager.get(); }

  std::unique_ptr<RompGame> m_game;
  std::unique_ptr<AudioManager> m_audioManager;
};
