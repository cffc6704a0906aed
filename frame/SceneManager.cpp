#include "frame/SceneManager.h"

#include "platform/core/Resources.h"

void SceneManager::updateLogic(bool isLastTick) {
  if (m_currentScene && !m_sceneChanged) m_currentScene->updateLogic();
  if (!isLastTick || !m_changeToScene) return;
  if (m_currentScene) {
    m_currentScene->destroy();
    plat::Resources::unloadUnusedAssets();
  }
  m_currentScene = m_changeToScene;
  m_currentScene->load();
  // Set after load: a change requested inside load is dropped, and the new scene gets neither logic nor
  // visual steps until the next rendered frame has passed.
  m_sceneChanged = true;
  m_changeToScene = nullptr;
}

void SceneManager::updateVisuals() {
  if (m_currentScene && !m_sceneChanged) m_currentScene->updateVisuals();
  m_sceneChanged = false;
}

void SceneManager::destroyScene(IScene* scene) {
  (void)scene;
  if (m_currentScene) m_currentScene->destroy();
  m_currentScene = nullptr;
}
