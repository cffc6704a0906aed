#pragma once
// A seat's corner controller: the one-button control in that seat's corner of the screen. In the lobby
// a completed tap sends State "toggle player" (the lobby answers by changing the phase); in a game the
// button's pressed or released state is what the seat's tenor reads every fixed step, and a computer
// brain drives the same state through IController. It also shows the seat's score label, the crown and
// helmet marks, the flashes of the run button and the lobby blink.
//
// It is an entity logic on the battle's UI entity engine (entity type PlayerController, a touch circle
// of radius 220 that does not consume touches), drawn with 23 sprites of the UI sprite engine and one
// string of the score font engine. Every sprite and the label are made once, in the constructor; phase
// changes only move, show, hide, rotate and tween them and post pooled delayed events.
//
// Layout. The entity stands on its corner and is turned by m_rotation (seat 0 top left 0, 1 top right
// -90, 2 bottom left 90, 3 bottom right 180), so local (+1, -1) points from the corner into the screen
// for every seat. Sprite offsets are relative to the parent each sprite is hung under (the entity's
// anchor, a base, or a button), as the sprite table in the .cpp lists them.
//
// Ownership: the seat's tenor creates the controller and keeps it for the whole run; the controller
// owns the seat's computer brain. The tenor is the controller's owner and outlives it, so the
// back-pointer to it is safe; nothing else is held across frames but ids.
#include <array>
#include <memory>
#include <string_view>

#include "controls/ControllerStates.h"
#include "controls/ControllerType.h"
#include "controls/IController.h"
#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"

class AIPlayerLogic;
class FEntityEngine;
class FFontEngine;
class FSpriteEngine;
class ICharacter;
class IScene;

class TouchControllerLogic : public BasicLogic, public IListenerDispatcher, public IController {
 public:
  // Time between two lobby blink pulses and the length of one pulse, seconds of game time.
  static constexpr float durationBetweenBlinks = 0.8f;
  static constexpr float blinkTweenDuration = 0.6f;
  // Lobby touches within this long (engine clock) after a toggle are ignored.
  static constexpr double kToggleCooldown = 0.25;
  static constexpr float kTouchRadius = 220;
  static constexpr int kSpriteIdCount = 24;  // the 23 sprites and the label

  // `parent` the seat's tenor (may be null in tests), `entityEngine` the UI entity engine,
  // `controlledEntity` not kept, `spriteEngine` the UI sprite engine, `fontEngine` the score font
  // engine, `color` the seat colour, `playerId` the seat 0 to 3 (any other id: no corner, rotation 0).
  TouchControllerLogic(IScene* scene, ICharacter* parent, FEntityEngine* entityEngine, int controlledEntity,
                       FSpriteEngine* spriteEngine, FFontEngine* fontEngine, plat::Color color, int playerId);
  ~TouchControllerLogic() override;
  TouchControllerLogic(const TouchControllerLogic&) = delete;
  TouchControllerLogic& operator=(const TouchControllerLogic&) = delete;

  // --- entity logic ---
  // Every rendered frame (the UI entity engine's pass): the blink test, then the brain's update.
  void update() override;
  // A routed touch of the controller's circle.
  void handleTouch(TouchEventType type, bool started, int touchId) override;
  // Removes the entity's tweens, the entity (with its sprites) and the label, and leaves the bus.
  // A second call does nothing.
  void destroy() override;

  // --- phases ---
  // showController(type, true).
  bool showController(ControllerType newController);
  // Plays the current phase's hide (unless `hides` is false) and the new phase's show. True at once when
  // the phase is already `newController`; false, changing nothing, while isControllerAnimating().
  bool showController(ControllerType newController, bool hides);
  // The hide animation of the current phase; the phase stays.
  void hideController();
  // A sprite tween lives on the lobby base, the lobby button, the game base or the temporary game base,
  // or the controller's quarter turn is still running (the blink and flash swells do not count: they
  // run all through the lobby and would refuse every join).
  bool isControllerAnimating() const;
  // The rest layout (lobby positions, rotations, empty label, brain off); phase and visual scale stay.
  void reset();
  // Removes every sprite tween of the controller's sprites and label (entity tweens stay).
  void killTweens();
  // The sprite ids in a fixed order, the label last; -1 for a sprite the engine had no room for.
  std::array<int, kSpriteIdCount> getAllMySpriteIDs() const;

  // --- the button ---
  // The human button (handleTouch calls them).
  void press();
  void release();
  // IController.
  void aiPress() override;
  void aiRelease() override;
  void activate() override;
  void deactivate() override;
  void activateAI() override;
  void deactivateAI() override;
  ControllerStates getState() const override { return m_state; }
  // Writes the state with no change of look, trapped or not.
  void setState(ControllerStates state) { m_state = state; }
  void disableTouches() { allowTouches = false; }
  void enableTouches() { allowTouches = true; }

  // --- marks, flashes, blinking ---
  // Shows `text` in the label (size 0.75, white) and pops the label, the crown and the helmet.
  void changeLabel(std::string_view text);
  // Not used by the game: does nothing.
  void changeLabel2(std::string_view text) { (void)text; }
  // Asks the battle scene to refresh this seat's label.
  void showScore();
  void setCrown(bool visible);
  void setHelmet(bool visible);
  // flash(0): the big flash, repeating every second.
  void flash() { flash(0); }
  // Only in GAME: cancels this seat's pending flash steps, then starts kind 0 (big loop), 1 (small loop
  // after 2 s), 2 (one big flash with a swell, then the small loop) or 3 (one big flash).
  void flash(int type);
  void highlight() { flash(2); }
  void highlight2() { flash(3); }
  // "OUT" in the label, the button off and dark, and every later flash step ignored until reset().
  void setPlayerIsOut(int playerId);
  void startBlinking();
  void stopBlinking();
  void blinkOnce();
  // Not used by the game: the game bases at alpha 0.25.
  void setAIButtonAlpha();
  // UIEffect events of this seat only.
  void handleEvent(int slot) override;
  // One step of a flash chain.
  void handleEventByMessage(std::string_view message, int playerId);

  // --- state read (and some written) by the tenor, the lobby and the play styles ---
  ControllerType m_activeControllerType = ControllerType::NONE;  // the lobby also writes it
  int m_playerId = -1;
  FSpriteEngine* p_uiSE = nullptr;
  FFontEngine* p_fontEngine = nullptr;
  std::unique_ptr<AIPlayerLogic> m_aiLogic;  // the seat's brain, owned for the whole run
  ICharacter* p_parent = nullptr;            // the seat's tenor, the controller's owner

  int m_lobbyBase = -1, m_lobbyBaseLit = -1;
  int m_gameBase = -1, m_gameBaseLit = -1;
  int m_tempGameBase = -1, m_tempGameBaseLit = -1;
  int m_crown = -1, m_helmet = -1;
  int m_lobbyButton = -1, m_lobbyButtonLit = -1, m_triangle = -1;
  int m_lobbyButton2 = -1, m_lobbyButtonLit2 = -1, m_triangle2 = -1;
  int m_gameButton = -1, m_gameButtonLit = -1, m_attractButton = -1, m_arrow = -1, m_gear = -1;
  int m_tempGameButton = -1, m_tempGameButtonLit = -1, m_arrow2 = -1, m_gear2 = -1;
  int m_label = -1;  // anchor of the score label in p_fontEngine

  double m_lastPressed = 0;  // engine clock of the last lobby toggle
  bool m_active = false;     // the human button is live
  bool m_pressed = false;    // a finger holds the button
  bool m_trapactivated = false;  // freezes m_state against press, release, aiPress and aiRelease
  volatile ControllerStates m_state = ControllerStates::CHARGE;
  int m_rotation = 0;  // corner rotation, degrees
  bool killFlashes = false;
  bool isBlinking = false;
  float nextBlinkTime = 0;  // seconds of BattleScene::m_gameTime
  bool allowTouches = true;
  bool m_out = false;  // marked "OUT": presses in a game no longer move the tenor

 private:
  void pressedLook();
  void releasedLook();
  void lobbyPressedLook();
  void lobbyReleasedLook();
  void hideStep(ControllerType current, ControllerType next);
  void showStep(ControllerType next, ControllerType previous);
  void quarterTurn(ControllerType previous);
  void seatTakeover();
  void setAlphaOfGameBases(float alpha);
  // A finger that held the button but whose end the controller never heard of still lets go.
  void recoverLostRelease();
  // The end of a press, by phase: the released button in a game, the released lobby look.
  void letGo();
  // Helpers that skip a -1 id.
  void setLocal(int sprite, float x, float y);
  void setVisible(int sprite, bool visible);
  void setRotationZ(int sprite, float degrees);
  void setScale(int sprite, float scale);
  void slide(int sprite, plat::Vector2 from, plat::Vector2 to, TweenStyle style, float duration, float delay);
  FSpriteEngine* labelEngine() const;
  // The corner-key press point of this seat, in screen pixels.
  void placeCornerKey() const;
  bool m_destroyed = false;
};
