#pragma once
// Scenes and the scene manager, which swaps scenes only at the end of an unpaused fixed step. The manager
// holds plain references; the game keeps its scenes for the whole run.
#include <string_view>

class IScene {
 public:
  virtual ~IScene() = default;
  virtual std::string_view name() const = 0;
  virtual void setName(std::string_view name) = 0;
  // Called by the scene manager when the scene becomes current.
  virtual void load() = 0;
  // The scene's own set-up; the scene manager never calls it.
  virtual void initialize() = 0;
  virtual void updateLogic() = 0;    // one fixed step
  virtual void updateVisuals() = 0;  // one rendered frame
  // Called by the scene manager when the scene is replaced.
  virtual void destroy() = 0;
};

class SceneManager {
 public:
  // Records the scene to change to at the end of the next unpaused fixed step; a later request before
  // then replaces this one.
  void changeScene(IScene* scene) { m_changeToScene = scene; }
  // At the end of every unpaused fixed step: the scene's logic, then a pending swap.
  void updateLogic() { updateLogic(true); }
  void updateLogic(bool isLastTick);
  // Every rendered frame: the scene's visuals (skipped in the first frame after a swap).
  void updateVisuals();

  IScene* getCurrentScene() const { return m_currentScene; }
  IScene* getPendingScene() const { return m_changeToScene; }
  bool sceneChanged() const { return m_sceneChanged; }
  // Destroys the current scene (the argument is not looked at) without unloading resources.
  void destroyScene(IScene* scene);

 private:
  IScene* m_currentScene = nullptr;
  IScene* m_changeToScene = nullptr;
  bool m_sceneChanged = false;
};
