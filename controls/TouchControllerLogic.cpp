/*
 * Draws and drives one seat's corner controller: sprites and a score label hang on one UI entity,
 * laid out for the top left corner and turned for the other seats. showController is the gate for
 * phase changes: it refuses while sprites still slide or turn, then hides the old phase, shows the
 * new one and records it. handleTouch reads that phase to decide whether a finger posts a toggle
 * message or switches m_state between CHARGE and IDLE, the state aiPress and aiRelease also set.
 * Flashes run as chains of delayed UIEffect events, while update paces blinking and frees lost
 * fingers.
 */
#include "controls/TouchControllerLogic.h"

#include <cmath>

#include "actors/AIPlayerLogic.h"
#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "engine2d/FTouchManager.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Camera.h"
#include "platform/core/CornerKeys.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using plat::Vector2;
using plat::Vector3;

namespace {

// Where the sliding sprites rest off screen: up and out of the corner (lobby base, lobby button, the
// temporary game base) or sideways out of it (the game base in the computer-player look).
constexpr Vector2 kOffCorner{-200, 200};
// A turn by -90 degrees maps (x, y) to (y, -x), so this point lands on (-200, 200), the very spot
// of kOffCorner. The game base uses it because it slides in and out while the entity is turned.
constexpr Vector2 kOffSide{-200, -200};
// The lobby base and the game base in the corner, the lobby button in the corner.
constexpr Vector2 kBaseInCorner{110, -110};
// Equals kBaseInCorner plus the (-30, 30) offset of m_lobbyButton2: 110 - 30 = 80 and -110 + 30 =
// -80. The lone button and the one on the lobby base therefore share a spot; change these three
// together.
constexpr Vector2 kLobbyButtonInCorner{80, -80};
// The game base of the lobby's computer-player look, before the quarter turn brings it into the corner.
constexpr Vector2 kBaseBeforeTurn{110, 110};
// The label beside the corner: its rest place and its place in a game.
constexpr Vector2 kLabelRest{120, 120};
// The in-game pair is the rest pair after the quarter turn: (120, 120) becomes (120, -120) and -45
// - 90 gives -135. A label seen in the turned look keeps its place when the entity is turned back
// for a game.
constexpr Vector2 kLabelInGame{120, -120};
constexpr float kLabelRestAngle = -45;
constexpr float kLabelInGameAngle = -135;

constexpr float kPressedScale = 0.9f;

const char* const kToggleMessage = "toggle player";
const char* const kResetMessage = "reset controller";

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

TouchControllerLogic::TouchControllerLogic(IScene* scene, ICharacter* parent, FEntityEngine* entityEngine,
                                           int controlledEntity, FSpriteEngine* spriteEngine,
                                           FFontEngine* fontEngine, plat::Color color, int playerId)
    : BasicLogic(scene), m_playerId(playerId), p_uiSE(spriteEngine), p_fontEngine(fontEngine), p_parent(parent) {
  (void)controlledEntity;
  allowTouches = true;
  p_entityEngine = entityEngine;
  // Starting in CHARGE means that activate() shows the button pressed until something releases it.
  m_state = ControllerStates::CHARGE;

  // Made before the early returns below, so a seat without engines or entity still has its
  // computer player for update() to run.
  m_aiLogic = std::make_unique<AIPlayerLogic>(scene, parent, this);
  m_lastPressed = 0;

  if (!p_entityEngine || !p_uiSE) {
    plat::Log::errorF("TouchControllerLogic: seat {0} has no {1}; the controller shows nothing and takes no touches",
                      {playerId, p_entityEngine ? "sprite engine" : "entity engine"});
    return;
  }
  const int id = p_entityEngine->addEntity(EntityType::PlayerController, Vector3{0, 0, 0});
  if (id < 0) {
    plat::Log::errorF("TouchControllerLogic: the UI entity engine is full; seat {0} gets no controller", {playerId});
    return;
  }
  p_entityEngine->initEntityLogic(id, this);
  p_entityEngine->setEntityTouchCircle(id, kTouchRadius, false);

  FEntityEngine& ee = *p_entityEngine;
  FSpriteEngine& se = *p_uiSE;
  auto entitySprite = [&](int frame, Vector2 at) {
    return ee.createEntitySprite(id, &se, Vector3{at.x, at.y, 0}, Frames::getFrame(frame));
  };
  // A sprite hung under `parent` at the offset `at` from it, with the flags rotation, size, colour, alpha.
  auto childSprite = [&](int parent, int frame, Vector2 at, bool r, bool s, bool c, bool a) {
    // A missing parent yields -1 for the child too, so when the engine runs out of room a whole
    // branch drops out and the helpers skip it.
    if (parent < 0) return -1;
    const int sprite = se.addSprite(Vector3{0, 0, 0}, Frames::getFrame(frame));
    if (sprite < 0) return -1;
    se.addChildToSprite(parent, sprite, r, s, c, a);
    // The offset is local to the parent, so it is set once the sprite hangs under it.
    se.setSpritePosition(sprite, Vector3{at.x, at.y, 0}, true);
    return sprite;
  };

  // The sprites, each at its offset from the parent it hangs under.
  m_lobbyBase = entitySprite(Frames::ControllerLobby, kBaseInCorner);
  m_lobbyBaseLit = entitySprite(Frames::ControllerLobbyLit, kBaseInCorner);
  setVisible(m_lobbyBaseLit, false);
  m_gameBase = entitySprite(Frames::ControllerGame, kBaseBeforeTurn);
  setRotationZ(m_gameBase, 90);
  m_gameBaseLit = entitySprite(Frames::ControllerGameLit, kBaseBeforeTurn);
  setRotationZ(m_gameBaseLit, 90);
  setVisible(m_gameBaseLit, false);
  m_tempGameBase = entitySprite(Frames::ControllerGame, kBaseBeforeTurn);
  m_tempGameBaseLit = entitySprite(Frames::ControllerGameLit, kBaseBeforeTurn);
  setVisible(m_tempGameBaseLit, false);
  // The crown, the helmet and the symbols (triangles, arrows, gears) pass false for colour, so the
  // seat colour set further down is not handed on to them by their parent as it is to the buttons.
  m_crown = childSprite(m_gameBase, Frames::ControllerCrown, {50, 50}, true, true, false, true);
  setRotationZ(m_crown, 0);
  setVisible(m_crown, false);
  m_helmet = childSprite(m_gameBase, Frames::ControllerHelmet, {50, 50}, true, true, false, true);
  setRotationZ(m_helmet, 0);
  setVisible(m_helmet, false);
  m_lobbyButton = entitySprite(Frames::ControllerLobbyButton, {-80, 80});
  m_lobbyButtonLit = childSprite(m_lobbyButton, Frames::ControllerLobbyButtonLit, {0, 0}, true, true, true, true);
  setVisible(m_lobbyButtonLit, false);
  m_triangle = childSprite(m_lobbyButton, Frames::ControllerTriangle, {-3, 3}, true, true, false, true);
  m_lobbyButton2 = childSprite(m_lobbyBase, Frames::ControllerLobbyButton, {-30, 30}, true, true, true, true);
  m_lobbyButtonLit2 = childSprite(m_lobbyBase, Frames::ControllerLobbyButtonLit, {-30, 30}, true, true, true, true);
  setVisible(m_lobbyButtonLit2, false);
  m_triangle2 = childSprite(m_lobbyButton2, Frames::ControllerTriangle, {3, -3}, true, true, false, true);
  setRotationZ(m_triangle2, 180);
  m_gameButton = childSprite(m_gameBase, Frames::ControllerGameButton, {-38, -38}, true, true, true, true);
  m_gameButtonLit = childSprite(m_gameButton, Frames::ControllerGameButtonLit, {0, 0}, true, true, true, true);
  setVisible(m_gameButtonLit, false);
  m_attractButton = childSprite(m_gameButton, Frames::ControllerAttractButton, {0, 0}, true, true, true, true);
  setVisible(m_attractButton, false);
  m_arrow = childSprite(m_gameButton, Frames::ControllerArrow, {0, 0}, true, true, false, true);
  m_gear = childSprite(m_gameButton, Frames::ControllerGear, {0, 0}, true, true, false, true);
  setVisible(m_gear, false);
  // The temporary base carries its own copy of button, arrow and gear. It is shown in the unturned
  // corner while a seat goes from IDLE to AI, before the real game base swings in; see
  // quarterTurn.
  m_tempGameButton = childSprite(m_tempGameBase, Frames::ControllerGameButton, {-38, -38}, true, true, true, true);
  m_tempGameButtonLit =
      childSprite(m_tempGameButton, Frames::ControllerGameButtonLit, {0, 0}, true, true, true, true);
  setVisible(m_tempGameButtonLit, false);
  m_arrow2 = childSprite(m_tempGameButton, Frames::ControllerArrow, {0, 0}, true, true, false, true);
  m_gear2 = childSprite(m_tempGameButton, Frames::ControllerGear, {0, 0}, true, true, false, true);
  setVisible(m_gear2, false);

  // Draw order: the bases, then the buttons and marks (with their children), then the symbols on top.
  auto order = [&](int sprite, int value, bool children) {
    if (sprite >= 0) se.setSpriteOrder(sprite, value, children);
  };
  for (int s : {m_lobbyBase, m_lobbyBaseLit, m_gameBase, m_gameBaseLit, m_tempGameBase, m_tempGameBaseLit})
    order(s, 1, false);
  for (int s : {m_lobbyButton, m_lobbyButton2, m_lobbyButtonLit2, m_tempGameButton, m_gameButton, m_attractButton,
                m_crown, m_helmet})
    order(s, 2, true);
  // This pass has to follow the one above: the symbols are children of the buttons, which have
  // just passed order 2 down to them, and would otherwise stay level with the buttons.
  for (int s : {m_gear, m_triangle, m_triangle2, m_arrow, m_gear2, m_arrow2}) order(s, 3, false);

  // Applied before the label is attached; the label then gets its own white.
  ee.setEntityColor(id, color, false);

  // The score label, white, beside the corner; it follows and turns with the controller.
  if (p_fontEngine) {
    m_label = p_fontEngine->createString("&0", Vector3{0, 0, 0}, 0.6f, FAlign::CENTER, FAlign::BOTTOM);
    if (m_label >= 0) {
      FSpriteEngine& fse = p_fontEngine->spriteEngine();
      fse.setSpritePosition(m_label, Vector3{kLabelRest.x, kLabelRest.y, 0}, false);
      p_fontEngine->setStringOrientation(m_label, kLabelRestAngle);
      ee.addEntitySprite(id, m_label, &fse);
      p_fontEngine->setStringColor(m_label, plat::Color::white());
    } else {
      plat::Log::warningF("TouchControllerLogic: the score font has no room; seat {0} shows no score", {playerId});
    }
  }

  setLocal(m_lobbyBase, kOffCorner.x, kOffCorner.y);
  setLocal(m_lobbyBaseLit, kOffCorner.x, kOffCorner.y);
  setLocal(m_tempGameBase, kOffCorner.x, kOffCorner.y);
  setLocal(m_tempGameBaseLit, kOffCorner.x, kOffCorner.y);
  // The temporary base is not turned by 90 degrees as the game base is, so its button takes the
  // offset used in a game: (110, -110) plus (-38, 38) gives (72, -72).
  setLocal(m_tempGameButton, -38, 38);

  // Full size for touches, nothing drawn until the first phase change.
  ee.setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
  // hideStep sets this to 1 when the controller leaves phase NONE.
  ee.setEntityVisualScale(id, 0);

  const float w = RvDeviceInfo::screenWidthUIScaled, h = RvDeviceInfo::screenHeightUIScaled;
  // The layout is written for the top left corner and the entity's rotation carries it to the
  // others. For seat 3, turned by 180 degrees, a base at (110, -110) lands at (-110, 110) from the
  // bottom right corner, again inside the screen.
  switch (playerId) {
    case 0:
      ee.setEntityPosition(id, Vector3{-w / 2, h / 2, 0});
      m_rotation = 0;
      break;
    case 1:
      ee.setEntityPosition(id, Vector3{w / 2, h / 2, 0});
      m_rotation = -90;
      break;
    case 2:
      ee.setEntityPosition(id, Vector3{-w / 2, -h / 2, 0});
      m_rotation = 90;
      break;
    case 3:
      ee.setEntityPosition(id, Vector3{w / 2, -h / 2, 0});
      m_rotation = 180;
      break;
    default:
      plat::Log::warningF("TouchControllerLogic: seat {0} is not 0 to 3; its controller has no corner", {playerId});
      break;
  }
  ee.setEntityRotation(id, Vector3{0, 0, static_cast<float>(m_rotation)});
  // Reads the entity's position and scale and m_rotation, so it has to follow all three.
  placeCornerKey();

  // Reached only with a live entity: the early returns above leave the seat without flash events.
  MkEventManager::addEventListener(this, MkEventType::UIEffect);
}

TouchControllerLogic::~TouchControllerLogic() { destroy(); }

// Can be called by hand and again by the destructor; the flag makes the second call do nothing.
// The listener goes first, so no event is delivered to a controller that is half taken down.
void TouchControllerLogic::destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  MkEventManager::removeEventListeners(this);
  if (p_fontEngine && m_label >= 0) p_fontEngine->removeStringWithAnchor(m_label);
  m_label = -1;
  // The order of the tests matters: the engine may be gone before this controller, so isLiveEngine
  // is asked before anything is called on the engine itself.
  if (p_entityEngine && FEntityEngine::isLiveEngine(p_entityEngine) && m_entityId >= 0 &&
      p_entityEngine->isAlive(m_entityId)) {
    p_entityEngine->removeEntityTweens(m_entityId);
    p_entityEngine->removeEntity(m_entityId);  // its anchors take every sprite with them
  }
  m_entityId = -1;
}

void TouchControllerLogic::placeCornerKey() const {
  if (m_playerId < 0 || m_playerId >= plat::CornerKeys::kSeats || m_entityId < 0) return;
  // The key presses where a thumb would: on the lobby button in the corner, which is also (within a few
  // pixels) where the run button shows in a game.
  const FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)];
  const float a = static_cast<float>(m_rotation) * 3.14159265f / 180.0f;
  // The offset is scaled and then turned like the sprites. For seat 1 at (w/2, h/2), with rotation
  // -90 and scale k, (80k, -80k) becomes (-80k, -80k), which is left and down from the top right
  // corner.
  const float k = e.scale;
  const Vector2 local{kLobbyButtonInCorner.x * k, kLobbyButtonInCorner.y * k};
  const Vector3 world{e.position.x + local.x * std::cos(a) - local.y * std::sin(a),
                      e.position.y + local.x * std::sin(a) + local.y * std::cos(a), e.position.z};
  Vector2 screen{world.x, world.y};
  // Without a camera the world position is passed on unchanged.
  if (const plat::Camera* cam = p_entityEngine->camera()) {
    const Vector3 s = cam->worldToScreenPoint(world);
    screen = Vector2{s.x, s.y};
  }
  plat::CornerKeys::setPosition(m_playerId, screen);
}

// ---------------------------------------------------------------------------------------------------
// Small helpers (every id may be -1: a sprite the engine had no room for)

void TouchControllerLogic::setLocal(int sprite, float x, float y) {
  if (sprite >= 0 && p_uiSE) p_uiSE->setSpritePosition(sprite, Vector3{x, y, 0}, true);
}

// The looks rely on the change staying with this one sprite: pressedLook hides m_gameButton while
// its child m_gameButtonLit has to show.
void TouchControllerLogic::setVisible(int sprite, bool visible) {
  if (sprite >= 0 && p_uiSE) p_uiSE->setSpriteVisibility(sprite, visible, false);
}

void TouchControllerLogic::setRotationZ(int sprite, float degrees) {
  if (sprite >= 0 && p_uiSE) p_uiSE->setSpriteRotation(sprite, Vector3{0, 0, degrees});
}

void TouchControllerLogic::setScale(int sprite, float scale) {
  if (sprite >= 0 && p_uiSE) p_uiSE->setSpriteScale(sprite, scale);
}

// The tween is handed its start point and does not read where the sprite is now, so `from` must be
// the sprite's present rest place or it jumps.
void TouchControllerLogic::slide(int sprite, Vector2 from, Vector2 to, TweenStyle style, float duration, float delay) {
  if (sprite < 0 || !p_uiSE) return;
  p_uiSE->addTweenToSprite(sprite, TweenProperty::position, style, Vector3{from.x, from.y, 0}, Vector3{to.x, to.y, 0},
                           duration, delay);
}

// m_label is an id in this engine, not in p_uiSE, so the sprite helpers above must not be given
// it. Null when the seat has no font engine.
FSpriteEngine* TouchControllerLogic::labelEngine() const {
  return p_fontEngine ? &p_fontEngine->spriteEngine() : nullptr;
}

void TouchControllerLogic::pressedLook() {
  setVisible(m_gameButton, false);
  setVisible(m_gameButtonLit, true);
  setVisible(m_gameBase, false);
  setVisible(m_gameBaseLit, true);
}

void TouchControllerLogic::releasedLook() {
  setVisible(m_gameButton, true);
  setVisible(m_gameButtonLit, false);
  setVisible(m_gameBase, true);
  setVisible(m_gameBaseLit, false);
}

// Switches all four buttons at once, in sight or not, so the same call serves IDLE, JOINED and AI,
// and a base that slides in during the press already has the right look.
void TouchControllerLogic::lobbyPressedLook() {
  for (int s : {m_lobbyButton, m_lobbyButton2, m_tempGameButton, m_gameButton}) setVisible(s, false);
  for (int s : {m_lobbyButtonLit, m_lobbyButtonLit2, m_tempGameButtonLit, m_gameButtonLit}) setVisible(s, true);
  setScale(m_triangle, kPressedScale);
  setScale(m_triangle2, kPressedScale);
}

void TouchControllerLogic::lobbyReleasedLook() {
  for (int s : {m_lobbyButton, m_lobbyButton2, m_tempGameButton, m_gameButton}) setVisible(s, true);
  for (int s : {m_lobbyButtonLit, m_lobbyButtonLit2, m_tempGameButtonLit, m_gameButtonLit}) setVisible(s, false);
  setScale(m_triangle, 1);
  setScale(m_triangle2, 1);
}

// Entries may be -1. The last one, m_label, belongs to the font engine's sprites; the others
// belong to p_uiSE.
std::array<int, TouchControllerLogic::kSpriteIdCount> TouchControllerLogic::getAllMySpriteIDs() const {
  return {m_lobbyBase,       m_lobbyBaseLit,  m_gameBase,        m_gameBaseLit,     m_tempGameBase,
          m_tempGameBaseLit, m_lobbyButton,   m_lobbyButtonLit,  m_lobbyButton2,    m_lobbyButtonLit2,
          m_tempGameButton,  m_tempGameButtonLit, m_gameButton,  m_gameButtonLit,   m_attractButton,
          m_crown,           m_helmet,        m_gear,            m_gear2,           m_triangle,
          m_triangle2,       m_arrow,         m_arrow2,          m_label};
}

// ---------------------------------------------------------------------------------------------------
// Phases

bool TouchControllerLogic::showController(ControllerType newController) { return showController(newController, true); }

// Returns false, with nothing changed, while an earlier change is still moving; the caller has to
// ask again. Asking for the current phase returns true at once, even during a slide. With `hides`
// false the old phase's slides and its reset message are left out, which seatTakeover uses to swap
// in place.
bool TouchControllerLogic::showController(ControllerType newController, bool hides) {
  if (newController == m_activeControllerType) return true;
  if (isControllerAnimating()) return false;
  const ControllerType previous = m_activeControllerType;
  if (hides) hideStep(previous, newController);
  showStep(newController, previous);
  m_activeControllerType = newController;
  return true;
}

void TouchControllerLogic::hideController() {
  // A joined seat that is only hidden (the lobby's "back" and its info card) slides its lobby base out;
  // the row for the phase that follows a JOINED seat into NONE would leave that base standing.
  const ControllerType current = m_activeControllerType;
  // The active phase is not changed here, so touches are still handled as before and
  // showController for that same phase returns true without sliding anything back in.
  hideStep(current, current == ControllerType::JOINED ? ControllerType::IDLE : ControllerType::NONE);
}

bool TouchControllerLogic::isControllerAnimating() const {
  if (p_uiSE) {
    // The lit twins need no test, since each slides together with its unlit base over the same
    // time. The label's slide also starts with the game base's and lasts as long.
    for (int s : {m_lobbyBase, m_lobbyButton, m_gameBase, m_tempGameBase})
      if (s >= 0 && p_uiSE->aliveTweenCount(s) > 0) return true;
  }
  // The quarter turn: a phase change accepted while it runs would leave the controller turned away.
  if (p_entityEngine && m_entityId >= 0 && p_entityEngine->isAlive(m_entityId)) {
    const FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)];
    for (int i = 0; i < e.tweenAmount; ++i) {
      const FEntityTween& link = e.tweens[static_cast<size_t>(i)];
      // A link to a tween is not enough: its id must lie inside the tweener's table before it is
      // used as an index, and the tween found there must still be alive.
      if (link.property != TweenProperty::local_rot || link.tweenId < 0 ||
          link.tweenId >= p_entityEngine->m_tweener.m_maxTweens)
        continue;
      if (p_entityEngine->m_tweener.m_tweens[static_cast<size_t>(link.tweenId)].alive) return true;
    }
  }
  return false;
}

// Plays the leaving half of a phase change; `next` matters only for NONE and JOINED. It moves
// sprites and posts messages but does not record the phase, which lets hideController use it
// alone.
void TouchControllerLogic::hideStep(ControllerType current, ControllerType next) {
  // Posts the reset message for this seat with a delay no shorter than the 0.25 second slide it
  // goes with, so it is not due until the base has had time to leave.
  auto postReset = [this](double delay) {
    MkEventManager::dispatchDelayedEvent(MkEventType::Entity, kResetMessage, m_playerId, -1.0f, Vector3{}, delay);
  };
  auto slideLabelOut = [this] {
    if (FSpriteEngine* le = labelEngine(); le && m_label >= 0)
      le->addTweenToSprite(m_label, TweenProperty::position, TweenStyle::in_quad,
                           Vector3{kBaseInCorner.x, kBaseInCorner.y, 0}, Vector3{kOffCorner.x, kOffCorner.y, 0}, 0.25f,
                           0);
  };
  switch (current) {
    case ControllerType::NONE:
      // Undoes the zero visual scale from the constructor. The entity id test also covers a
      // missing engine.
      if (next != ControllerType::NONE && m_entityId >= 0) p_entityEngine->setEntityVisualScale(m_entityId, 1);
      break;
    case ControllerType::IDLE:
      slide(m_lobbyButton, kLobbyButtonInCorner, kOffCorner, TweenStyle::in_quad, 0.5f, 0);
      break;
    case ControllerType::JOINED:
      // No slide is needed: the GAME row of showStep calls reset(), which puts the lobby base off
      // screen at once.
      if (next == ControllerType::GAME) break;
      if (next == ControllerType::NONE) {
        slide(m_tempGameBase, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.25f, 0);
        slide(m_tempGameBaseLit, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.25f, 0);
        postReset(0.3);
        break;
      }
      slide(m_lobbyBase, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.5f, 0);
      break;
    case ControllerType::AI:
      // The entity is turned here, so these unturned coordinates show on screen as a slide from
      // (110, -110) to (-200, 200).
      slide(m_gameBase, kBaseBeforeTurn, kOffSide, TweenStyle::in_quad, 0.25f, 0);
      slide(m_gameBaseLit, kBaseBeforeTurn, kOffSide, TweenStyle::in_quad, 0.25f, 0);
      postReset(0.3);
      break;
    case ControllerType::GAME:
      slideLabelOut();
      setRotationZ(m_gameBase, 0);
      setRotationZ(m_gameBaseLit, 0);
      slide(m_gameBase, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.25f, 0);
      slide(m_gameBaseLit, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.25f, 0);
      postReset(0.25);
      break;
    case ControllerType::AIGAME:
      slideLabelOut();
      slide(m_gameBase, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.25f, 0);
      slide(m_gameBaseLit, kBaseInCorner, kOffCorner, TweenStyle::in_quad, 0.25f, 0);
      postReset(0.25);
      break;
    case ControllerType::VIRTUAL:
      break;
  }
}

// Plays the arriving half and may assume that nothing was moving when the change was accepted. The
// label is blanked for every phase, so a caller that wants a score has to show it afterwards, as
// seatTakeover does.
void TouchControllerLogic::showStep(ControllerType next, ControllerType previous) {
  // Takes back the 0.25 that an AIGAME seat leaves on the bases.
  setAlphaOfGameBases(1);
  changeLabel("");
  switch (next) {
    case ControllerType::IDLE:
    case ControllerType::JOINED:
      setVisible(m_lobbyButton, true);
      setVisible(m_lobbyButton2, true);
      setVisible(m_lobbyButtonLit, false);
      setVisible(m_lobbyButtonLit2, false);
      if (next == ControllerType::IDLE)
        slide(m_lobbyButton, kOffCorner, kLobbyButtonInCorner, TweenStyle::out_quad, 0.5f, 0.25f);
      else
        slide(m_lobbyBase, kOffCorner, kBaseInCorner, TweenStyle::out_quad, 0.5f, 0.25f);
      break;
    case ControllerType::AI:
      setCrown(false);
      setHelmet(false);
      releasedLook();
      if (FSpriteEngine* le = labelEngine(); le && m_label >= 0)
        le->setSpritePosition(m_label, Vector3{kLabelRest.x, kLabelRest.y, 0}, true);
      setLocal(m_crown, 50, 50);
      setLocal(m_helmet, 50, 50);
      setLocal(m_gameBase, kBaseBeforeTurn.x, kBaseBeforeTurn.y);
      setLocal(m_gameBaseLit, kBaseBeforeTurn.x, kBaseBeforeTurn.y);
      setLocal(m_gameButton, -38, -38);
      setRotationZ(m_gameBase, 90);
      setRotationZ(m_gameBaseLit, 90);
      setVisible(m_gear, true);
      setVisible(m_arrow, false);
      quarterTurn(previous);
      break;
    case ControllerType::GAME:
    case ControllerType::AIGAME: {
      // Must come first: it turns the entity back to m_rotation but also puts the game base, its
      // button and the label in their lobby places, which the lines below overwrite. It stops the
      // computer player as well, so an AIGAME seat needs activateAI() after this call.
      reset();
      setCrown(false);
      setHelmet(false);
      releasedLook();
      if (FSpriteEngine* le = labelEngine(); le && m_label >= 0) {
        le->setSpritePosition(m_label, Vector3{kLabelInGame.x, kLabelInGame.y, 0}, true);
        p_fontEngine->setStringOrientation(m_label, kLabelInGameAngle);
      }
      setLocal(m_crown, 50, -50);
      setLocal(m_helmet, 50, -50);
      setRotationZ(m_gameBase, 0);
      setRotationZ(m_gameBaseLit, 0);
      setLocal(m_gameBase, kBaseInCorner.x, kBaseInCorner.y);
      setLocal(m_gameBaseLit, kBaseInCorner.x, kBaseInCorner.y);
      // With the base at (110, -110) the button sits at (72, -72), 8 units on each axis from the
      // lobby button's (80, -80), so a thumb stays on it.
      setLocal(m_gameButton, -38, 38);
      const bool human = next == ControllerType::GAME;
      setVisible(m_gear, !human);
      setVisible(m_arrow, human);
      if (!human) setAlphaOfGameBases(0.25f);
      break;
    }
    case ControllerType::NONE:
    case ControllerType::VIRTUAL:
      break;
  }
}

// Turns the entity by -90 degrees to swing the game base into the corner: at (110, 110) it lies
// outside the screen, and the turn takes it to (110, -110). The sprite's own 90 degrees cancel the
// turn, so the picture ends upright. m_rotation keeps the unturned angle, from which reset()
// restores the entity.
void TouchControllerLogic::quarterTurn(ControllerType previous) {
  if (m_entityId < 0) return;
  float r = static_cast<float>(m_rotation);
  if (m_rotation == 90 || m_rotation == -90) r = -r;
  // `from` is the seat's present angle and `to` is 90 less. Seat 1 has m_rotation -90, so r is 90
  // and the turn runs from -90 to -180. Seat 3 keeps r at 180 and runs from -180 to -270, where
  // -180 is the same angle as its 180.
  const Vector3 from{0, 0, -r}, to{0, 0, -(r + 90)};
  switch (previous) {
    case ControllerType::NONE:
      // With no earlier picture to swing away, the turn takes a mere 0.01 seconds and is over
      // before the base starts to slide in at 0.15.
      p_entityEngine->addEntityTween(m_entityId, TweenProperty::local_rot, TweenStyle::out_quad, from, to, 0.01f, 0);
      slide(m_gameBase, kOffSide, kBaseBeforeTurn, TweenStyle::in_quad, 0.5f, 0.15f);
      slide(m_gameBaseLit, kOffSide, kBaseBeforeTurn, TweenStyle::in_quad, 0.5f, 0.15f);
      break;
    case ControllerType::IDLE:
      // The temporary base slides in for 0.5 seconds and the turn waits just as long. The turn
      // then carries it from (110, -110) out to (-110, -110) while the game base swings into its
      // place.
      slide(m_tempGameBase, kOffCorner, kBaseInCorner, TweenStyle::in_quad, 0.5f, 0);
      slide(m_tempGameBaseLit, kOffCorner, kBaseInCorner, TweenStyle::in_quad, 0.5f, 0);
      p_entityEngine->addEntityTween(m_entityId, TweenProperty::local_rot, TweenStyle::out_quad, from, to, 0.5f, 0.5f);
      break;
    default:
      p_entityEngine->addEntityTween(m_entityId, TweenProperty::local_rot, TweenStyle::out_quad, from, to, 0.5f, 0);
      break;
  }
}

// Puts sprites, label and entity angle back to their places before a game, at once and without
// slides. It also lifts the flash stop and the out mark that setPlayerIsOut leaves, so a seat can
// play again. m_activeControllerType, m_active and m_pressed are not written here.
void TouchControllerLogic::reset() {
  killFlashes = false;
  m_out = false;
  if (FSpriteEngine* le = labelEngine(); le && m_label >= 0) {
    le->setSpritePosition(m_label, Vector3{kLabelRest.x, kLabelRest.y, 0}, true);
    p_fontEngine->setStringOrientation(m_label, kLabelRestAngle);
  }
  setLocal(m_lobbyBase, kOffCorner.x, kOffCorner.y);
  setLocal(m_lobbyBaseLit, kOffCorner.x, kOffCorner.y);
  setLocal(m_gameBase, kBaseBeforeTurn.x, kBaseBeforeTurn.y);
  setLocal(m_gameBaseLit, kBaseBeforeTurn.x, kBaseBeforeTurn.y);
  setLocal(m_gameButton, -38, -38);
  setLocal(m_tempGameBase, kOffCorner.x, kOffCorner.y);
  setLocal(m_tempGameBaseLit, kOffCorner.x, kOffCorner.y);
  setLocal(m_tempGameButton, -38, 38);
  setLocal(m_lobbyButton, -80, 80);
  setRotationZ(m_gameBase, 90);
  setRotationZ(m_gameBaseLit, 90);
  setVisible(m_gear, false);
  setVisible(m_arrow, true);
  changeLabel("");
  if (m_entityId >= 0) p_entityEngine->setEntityRotation(m_entityId, Vector3{0, 0, static_cast<float>(m_rotation)});
  deactivateAI();
}

void TouchControllerLogic::killTweens() {
  for (int s : getAllMySpriteIDs()) {
    if (s < 0) continue;
    if (s == m_label) {
      if (FSpriteEngine* le = labelEngine()) le->removeTweens(s);
    } else if (p_uiSE) {
      p_uiSE->removeTweens(s);
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Touches and the button

void TouchControllerLogic::update() {
  // Blinks are timed by the battle's game time, not by plat::Time as the toggle cooldown is.
  if (isBlinking && BattleScene::m_gameTime >= nextBlinkTime) blinkOnce();
  recoverLostRelease();
  if (m_aiLogic) m_aiLogic->update();
}

void TouchControllerLogic::recoverLostRelease() {
  // A finger that held the button and ended where the controller never heard of it (a consuming widget
  // above took its release, or it vanished) still lets go: otherwise the tenor would run on and the
  // circle would stay held by a finger that is gone.
  if (m_entityId < 0 || !p_entityEngine) return;
  FEntity& e = p_entityEngine->m_entities[static_cast<size_t>(m_entityId)];
  if (!e.hasTouchData || e.touchData.fingerId == -1) return;
  const int finger = e.touchData.fingerId;
  // Stays true when the finger is not in the touch list at all. A finger that is listed counts as
  // lost only if it is ending and its touch was consumed; an ending touch nobody consumed is left
  // to handleTouch.
  bool lost = true;
  for (int t = 0; t < FTouchManager::m_touchAmount; ++t) {
    const FTouch& touch = FTouchManager::m_touches[static_cast<size_t>(t)];
    if (touch.fingerId != finger) continue;
    const bool ending = touch.phase == plat::TouchPhase::Ended || touch.phase == plat::TouchPhase::Canceled;
    lost = ending && touch.wasConsumed;
    break;
  }
  if (!lost) return;
  // Clearing the finger also ends the recovery: the next update() finds -1 and returns early, so
  // letGo() runs once for each lost finger.
  e.touchData.fingerId = -1;
  e.touchData.contactStartedInside = false;
  e.touchData.wasInside = false;
  letGo();
}

// Lets go without the effects of a completed tap: in the lobby phases only the look returns and no
// toggle is posted. In a game it does nothing unless a press is being held.
void TouchControllerLogic::letGo() {
  switch (m_activeControllerType) {
    case ControllerType::GAME:
      if (m_pressed) release();
      break;
    case ControllerType::IDLE:
    case ControllerType::JOINED:
    case ControllerType::AI:
      lobbyReleasedLook();
      break;
    default:
      break;
  }
}

void TouchControllerLogic::handleTouch(TouchEventType type, bool started, int touchId) {
  (void)touchId;
  const bool ends = type == TouchEventType::release || type == TouchEventType::releaseOutside ||
                    (type == TouchEventType::rollOut && started);
  if (!allowTouches) {
    // Touches are off, but a finger that was already down still lets go.
    if (ends && (type == TouchEventType::release || started)) letGo();
    return;
  }
  switch (m_activeControllerType) {
    case ControllerType::IDLE:
    case ControllerType::JOINED:
    case ControllerType::AI: {
      if (!m_active) return;
      // Applies to every touch event, so during the cooldown the button does not even light up.
      // The clock is set only by a completed tap; a finger that slides off before lifting does not
      // start a cooldown.
      if (!(plat::Time::time() - m_lastPressed > kToggleCooldown)) return;
      switch (type) {
        case TouchEventType::press:
          lobbyPressedLook();
          break;
        case TouchEventType::rollIn:
          if (started) lobbyPressedLook();
          break;
        case TouchEventType::release:
          if (!started) break;
          lobbyReleasedLook();
          MkEventManager::dispatchEvent(MkEventType::State, kToggleMessage, m_playerId);
          m_lastPressed = plat::Time::time();
          break;
        case TouchEventType::releaseOutside:
        case TouchEventType::rollOut:
          if (started) lobbyReleasedLook();
          break;
        case TouchEventType::move:
          break;
      }
      break;
    }
    case ControllerType::GAME:
      switch (type) {
        case TouchEventType::press:
          press();
          break;
        case TouchEventType::rollIn:
          if (started) press();
          break;
        case TouchEventType::release:
          release();
          break;
        case TouchEventType::releaseOutside:
        case TouchEventType::rollOut:
          if (started) release();
          break;
        case TouchEventType::move:
          break;
      }
      break;
    case ControllerType::AIGAME:
      // In debug builds a lifted finger hands a computer seat to a human; in other builds touches
      // on such a seat do nothing.
      if (type == TouchEventType::release && plat::Application::isDebugBuild()) seatTakeover();
      break;
    case ControllerType::NONE:
    case ControllerType::VIRTUAL:
      break;
  }
}

void TouchControllerLogic::press() {
  // A seat that is out of the game no longer drives its tenor.
  if (m_out) return;
  // m_active governs the look alone: an inactive seat that is not out still changes state on a
  // press.
  if (m_active) {
    pressedLook();
    setScale(m_arrow, kPressedScale);
  }
  // While m_trapactivated is set, presses and releases leave m_state alone, though m_pressed still
  // follows the finger.
  if (!m_trapactivated) m_state = ControllerStates::CHARGE;
  m_pressed = true;
}

// Deliberately open to seats that are out or inactive: setPlayerIsOut marks the seat out first and
// then calls this to end a held press.
void TouchControllerLogic::release() {
  releasedLook();
  setScale(m_arrow, 1);
  if (!m_trapactivated) m_state = ControllerStates::IDLE;
  m_pressed = false;
}

// Leaves m_pressed alone, since that tracks a finger; letGo and setPlayerIsOut therefore do not
// take a computer press for a human one.
void TouchControllerLogic::aiPress() {
  pressedLook();
  setScale(m_gear, kPressedScale);
  if (!m_trapactivated) m_state = ControllerStates::CHARGE;
}

void TouchControllerLogic::aiRelease() {
  // The look is touched only while the computer player is active, so a late release cannot undo
  // the look of a human who has taken the seat. The state goes to IDLE either way, unless a trap
  // holds it.
  if (m_aiLogic && m_aiLogic->m_isActive) {
    releasedLook();
    setScale(m_gear, 1);
  }
  if (!m_trapactivated) m_state = ControllerStates::IDLE;
}

void TouchControllerLogic::activate() {
  // Comes before the pressed look because deactivateAI ends with the released look and would wipe
  // it out.
  if (m_aiLogic && m_aiLogic->m_isActive) deactivateAI();
  if (m_state == ControllerStates::CHARGE) {
    pressedLook();
    setScale(m_arrow, kPressedScale);
  }
  m_active = true;
}

void TouchControllerLogic::deactivate() {
  releasedLook();
  m_active = false;
}

// The counterpart of activate(): each first switches the other side off, so finger and computer
// player do not both drive the button's look.
void TouchControllerLogic::activateAI() {
  if (m_active) deactivate();
  if (m_aiLogic) m_aiLogic->activate();
}

void TouchControllerLogic::deactivateAI() {
  releasedLook();
  setScale(m_gear, 1);
  if (m_aiLogic) m_aiLogic->deactivate();
}

// Swaps a computer seat for a human one in the middle of a game. It gives up if showController
// refuses because the controller is still moving. On success reset() has already stopped the
// computer player by way of showStep.
void TouchControllerLogic::seatTakeover() {
  if (!showController(ControllerType::GAME, false)) return;
  // showStep has just blanked the label and hidden both marks, so score, crown and helmet are put
  // back from the game's present values.
  showScore();
  if (p_parent) {
    if (p_parent->getCrown()) setCrown(true);
    if (p_parent->getHelmet()) setHelmet(true);
  }
  // Works only because showController has already recorded GAME; flash() ignores other phases.
  flash(2);
  if (!p_parent) return;
  if (BattleScene::m_gameEE) {
    const Vector3 at = p_parent->getPosition() + Vector3{0, 1.25f, 0};
    ParticleBurst(BattleScene::m_gameEE, BattleScene::m_puffEffectTemplate, at, 1.0f);
  }
  p_parent->setChant(true);
  if (p_parent->isShown()) p_parent->setTexture(true);
  // The seat number indexes the four channel names and m_highlightedArray, so it has to be 0 to 3
  // here.
  if (!BattleScene::isPhantomMode() && m_playerId >= 0 && m_playerId < 4) {
    const bool highlighted = BattleScene::m_highlightedPlayer == m_playerId ||
                             BattleScene::m_highlightedArray[static_cast<size_t>(m_playerId)];
    static constexpr const char* kChannels[4] = {"effect1", "effect2", "effect3", "effect4"};
    AudioManager::play(kChannels[m_playerId], p_parent->getChant(), true, highlighted ? 1.0f : 0.0f);
  }
}

// ---------------------------------------------------------------------------------------------------
// Marks, flashes and blinking

void TouchControllerLogic::setAlphaOfGameBases(float alpha) {
  if (!p_uiSE) return;
  if (m_gameBase >= 0) p_uiSE->setSpriteAlpha(m_gameBase, alpha);
  if (m_gameBaseLit >= 0) p_uiSE->setSpriteAlpha(m_gameBaseLit, alpha);
}

// Writes new text into the existing label, so its id and its tie to the entity stay valid. The
// pulses play for an empty text too, and the crown and helmet pulse along with the label.
void TouchControllerLogic::changeLabel(std::string_view text) {
  if (p_fontEngine && m_label >= 0) {
    p_fontEngine->createString(m_label, text, 0.75f, FAlign::CENTER, FAlign::BOTTOM);
    p_fontEngine->setStringColor(m_label, plat::Color::white());
    FSpriteEngine& le = p_fontEngine->spriteEngine();
    // The label grows to 1.05 in the first 0.15 seconds; the second tween starts at 0.2 and has it
    // back at 1 by 0.45.
    le.addTweenToSprite(m_label, TweenProperty::child_and_local_scale, TweenStyle::in_out_cubic, Vector3{1, 1, 1},
                        Vector3{1.05f, 1.05f, 1.05f}, 0.15f, 0);
    le.addTweenToSprite(m_label, TweenProperty::child_and_local_scale, TweenStyle::out_bounce,
                        Vector3{1.05f, 1.05f, 1.05f}, Vector3{1, 1, 1}, 0.25f, 0.2f);
  }
  if (!p_uiSE) return;
  for (int mark : {m_crown, m_helmet}) {
    if (mark < 0) continue;
    p_uiSE->addTweenToSprite(mark, TweenProperty::child_and_local_scale, TweenStyle::in_out_cubic, Vector3{1, 1, 1},
                             Vector3{1.1f, 1.1f, 1.1f}, 0.15f, 0.15f);
    p_uiSE->addTweenToSprite(mark, TweenProperty::child_and_local_scale, TweenStyle::out_bounce,
                             Vector3{1.1f, 1.1f, 1.1f}, Vector3{1, 1, 1}, 0.25f, 0.2f);
  }
}

void TouchControllerLogic::showScore() { BattleScene::showScore(m_playerId); }

void TouchControllerLogic::setCrown(bool visible) { setVisible(m_crown, visible); }

void TouchControllerLogic::setHelmet(bool visible) { setVisible(m_helmet, visible); }

void TouchControllerLogic::setAIButtonAlpha() { setAlphaOfGameBases(0.25f); }

void TouchControllerLogic::flash(int type) {
  if (m_activeControllerType != ControllerType::GAME) return;
  // Drops the seat's waiting flash steps first, otherwise an old chain would keep switching the
  // same sprites alongside the new one. An unknown type therefore only cancels.
  MkEventManager::removeTimedEvents(MkEventType::UIEffect, m_playerId);
  switch (type) {
    case 0:
      MkEventManager::dispatchEvent(MkEventType::UIEffect, "flash on", m_playerId);
      break;
    case 1:
      MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, "small flash on", m_playerId, 2.0);
      break;
    case 2:
      MkEventManager::dispatchEvent(MkEventType::UIEffect, "flash big once and then small", m_playerId);
      break;
    case 3:
      MkEventManager::dispatchEvent(MkEventType::UIEffect, "flash once", m_playerId);
      break;
    default:
      break;
  }
}

// Each controller listens to the same event type, so the seat number in m_int picks out its own
// events.
void TouchControllerLogic::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_type != MkEventType::UIEffect || e.m_int != m_playerId) return;
  handleEventByMessage(e.m_message.view(), e.m_int);
}

// Each message shows one step and queues the next. "flash on" and "flash off" call each other
// every 0.5 seconds, a full cycle of one second with no end of its own; the small pair does the
// same for the button without the base. Such a chain ends when its waiting event is removed or
// killFlashes is set.
void TouchControllerLogic::handleEventByMessage(std::string_view message, int playerId) {
  // Dropping a message also keeps it from queueing its successor, so one refused step ends the
  // chain until flash() starts a new one.
  if (killFlashes) return;
  auto next = [playerId](const char* msg, double delay) {
    MkEventManager::dispatchDelayedEvent(MkEventType::UIEffect, msg, playerId, -1.0f, Vector3{}, delay);
  };
  auto flashLit = [this] {
    setVisible(m_attractButton, true);
    setVisible(m_gameButton, false);
    setVisible(m_gameBase, false);
    setVisible(m_gameBaseLit, true);
  };
  auto flashDark = [this] {
    setVisible(m_attractButton, false);
    setVisible(m_gameButton, true);
    setVisible(m_gameBase, true);
    setVisible(m_gameBaseLit, false);
  };
  if (message == "flash on") {
    flashLit();
    next("flash off", 0.5);
  } else if (message == "flash off") {
    flashDark();
    next("flash on", 0.5);
  } else if (message == "small flash on") {
    setVisible(m_attractButton, true);
    setVisible(m_gameButton, false);
    next("small flash off", 0.5);
  } else if (message == "small flash off") {
    setVisible(m_attractButton, false);
    setVisible(m_gameButton, true);
    next("small flash on", 0.5);
  } else if (message == "flash once") {
    flashLit();
    next("flash once off", 0.3);
  } else if (message == "flash once off") {
    flashDark();
  } else if (message == "flash big once and then small") {
    flashLit();
    if (m_entityId >= 0) {
      const int tween = p_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::in_out_cubic,
                                                       Vector3{1, 1, 1}, Vector3{1.25f, 1.25f, 1.25f}, 0.25f, 0);
      // The tween id is negative when none was made, and then there is nothing to mirror.
      if (tween >= 0) p_entityEngine->m_tweener.setTweenMirror(tween);
    }
    next("flash off once", 0.5);
  } else if (message == "flash off once") {
    flashDark();
    // The phase may have changed in the half second since the big flash, so it is checked again
    // before the endless small flash begins.
    if (m_activeControllerType == ControllerType::GAME) next("small flash on", 0.5);
  }
}

void TouchControllerLogic::setPlayerIsOut(int playerId) {
  (void)playerId;
  changeLabel("OUT");
  deactivate();
  // Has to run before killFlashes is set, or the message would be dropped and a button caught in
  // the lit half of a flash would stay lit.
  handleEventByMessage("flash once off", m_playerId);
  killFlashes = true;
  m_out = true;
  // A finger still on the button lets go: the seat is out.
  if (m_pressed) release();
}

void TouchControllerLogic::startBlinking() {
  isBlinking = true;
  blinkOnce();
}

// Stops further pulses only; one that is already running plays to its end.
void TouchControllerLogic::stopBlinking() { isBlinking = false; }

// Sets the next due time before it starts the pulse, so update() waits a full
// durationBetweenBlinks from now. The entity jumps to 1.04 and settles back to 1, and without an
// entity only the timer moves on.
void TouchControllerLogic::blinkOnce() {
  nextBlinkTime = BattleScene::m_gameTime + durationBetweenBlinks;
  if (m_entityId >= 0)
    p_entityEngine->addEntityTween(m_entityId, TweenProperty::scale, TweenStyle::out_bounce, Vector3{1.04f, 1.04f, 1.04f},
                                   Vector3{1, 1, 1}, blinkTweenDuration, 0);
}
