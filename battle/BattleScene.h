#pragma once
// The battle scene, for now only the part the game root drives: it is made on "TO_INITIALIZE" with the
// root's four sprite engines, becomes the scene manager's scene on "TO_BATTLE", and holds the battle's
// static clock and paused flag that the root's fixed step reads and writes.
//
// The battle itself (asset loading, stage, seats, lobby, scoring, menu) is not built yet: loading this
// scene reaches an empty scene whose steps do nothing.
#include <string>
#include <string_view>

#include "frame/MkEventManager.h"
#include "frame/SceneManager.h"
#include "frame/StateMachine.h"

class FSpriteEngine;

class BattleScene : public IScene, public IStatedObject, public IListenerDispatcher {
 public:
  // The game root's engines, in this order: first UI, second UI, splash, in-game. Unpauses the battle.
  BattleScene(FSpriteEngine* uiSE, FSpriteEngine* uiSE2, FSpriteEngine* splashSE, FSpriteEngine* gameSE);
  ~BattleScene() override;
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  std::string_view name() const override { return m_name; }
  void setName(std::string_view name) override { m_name.assign(name); }
  void load() override;
  void initialize() override {}
  void updateLogic() override {}
  void updateVisuals() override {}
  void destroy() override {}
  void handleEvent(int slot) override { (void)slot; }

  // The root's engines (null until the scene is made).
  static inline FSpriteEngine* p_uiSE = nullptr;
  static inline FSpriteEngine* p_uiSE2 = nullptr;
  static inline FSpriteEngine* p_splashSE = nullptr;
  static inline FSpriteEngine* p_gameSE = nullptr;

  // True from class start until the scene is made; while it is set the root skips the game part of the
  // fixed step.
  static inline bool m_paused = true;
  // The battle clock in seconds, advanced only by unpaused fixed steps, and the length of the last one.
  static inline float m_gameTime = 0;
  static inline float m_gameTimeDelta = 0;
  // Which variant of its category the next collision sound plays (0 to 3, shared by all categories).
  static inline int m_collisionSoundCounter = 0;

 private:
  std::string m_name = "BattleScene";
};
