#include "frame/Main.h"

#include "engine2d/FTouchManager.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Device.h"
#include "services/ExtraStatistics.h"

void Main::awake() {
  ExtraStatistics::init();
  // Its creation step measures the device at once, before anything below reads a metric.
  object().addComponent<RvDeviceInfo>();
  m_game = std::make_unique<RompGame>();
  m_audioManager = std::make_unique<AudioManager>(object());
  plat::Application::setTargetFrameRate(60);
}

void Main::start() {
  // (This engine has no immediate-mode GUI layout pass to switch off.)
  if (m_audioManager) m_audioManager->initialize();
  if (m_game) m_game->initialize();
}

void Main::update() {
  FTouchManager::update();
  MkEventManager::update();
  if (m_game) m_game->update();
}

void Main::fixedUpdate() {
  if (m_game) m_game->fixedUpdate();
}

void Main::onApplicationPause(bool paused) {
  MkEventManager::dispatchEvent(MkEventType::Application, paused ? "application pause" : "application resume", -1,
                                -1.0f, plat::Vector3{});
}

void Main::onDestroy() {
  // The root's engines and scene go while the engine still stands.
  m_game.reset();
  m_audioManager.reset();
}
