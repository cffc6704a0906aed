/*
 * Assembles a round button from sprites and circular text on one touch entity, picking pictures
 * and wording from the button's type, the act and the current mode. The constructor builds
 * everything hidden; show() and hide() then switch scale and touch circle, while update() turns
 * the layers and text each frame. A finished touch goes from handleTouch() to tapped(), which
 * starts exit() and posts the events. m_isVisible and m_exiting together decide whether a tap
 * counts.
 */
#include "controls/PlayButtonCluster.h"

#include <algorithm>

#include "actors/SoundBites.h"
#include "battle/BattleScene.h"
#include "battle/Modes.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "frame/TextStrings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using plat::Vector3;
using T = PlayButtonClusterType;

namespace {

// The resting size while shown. show() ends here, and hide() and the touch feedback start from or
// return to it, so the tweens join without a jump.
constexpr float kShownScale = 0.9f;
constexpr float kPressedScale = 0.99f;  // the shown scale grown by a tenth

// Limits both directions, since the turns used here are negative: -63 becomes -60.
float capTurn(float v) {
  return std::clamp(v, -PlayButtonCluster::kMaxTurnPerFrame, PlayButtonCluster::kMaxTurnPerFrame);
}

}  // namespace

PlayButtonCluster::PlayButtonCluster(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                                     PlayButtonClusterType type, int round_)
    : BasicLogic(scene), m_buttonType(type) {
  (void)spriteEngine;
  p_entityEngine = entityEngine;
  round = round_;
  // build() picks the pictures and text by m_buttonType and round, so both must be set before this
  // call.
  build();
}

bool PlayButtonCluster::hasEntity() const { return widget::owns(p_entityEngine, m_entityId, m_entityGeneration); }

// The rows are tried from the top and the first match wins, so special cases must stay above the
// general act rows. Fat Lady has its own art in act 1 only and takes the common art in act 2. The
// Last Man Standing rows do not look at the act, and an act 3 game end must come before the plain
// act 3 row. An act such as 0 may match nothing and gets the empty Art.
PlayButtonCluster::Art PlayButtonCluster::artFor(PlayButtonClusterType type, int act) {
  const Modes mode = BattleScene::m_currentMode;
  if (act == 1 && BattleScene::isPhantomMode())
    return {Frames::ButtonEdgePhantom, Frames::ButtonImagePhantom, Frames::ButtonBackgroundInvisibleEmptyFrame};
  if (act == 1 && mode == Modes::FatLady)
    return {Frames::ButtonEdgeFatLady, Frames::ButtonImageFatLady, Frames::ButtonBackgroundInvisibleEmptyFrame};
  if (act == 1 && mode == Modes::RoyalRumble)
    return {Frames::ButtonEdgeYellowNotes, Frames::ButtonImageRoyalRumble, Frames::ButtonBackgroundBlueAudience};
  if (mode == Modes::LastManStanding && type == T::BattleModeStart)
    return {Frames::ButtonEdgeYellowNotes, Frames::ButtonImageLastManStanding, Frames::ButtonBackgroundStarsOnCyan};
  if (mode == Modes::LastManStanding && type == T::BattleModeGameEnd)
    return {Frames::ButtonEdgeRoses, Frames::ButtonImageSmileyTenor, Frames::ButtonBackgroundGradientSphere};
  if (act == 3 && type == T::BattleModeGameEnd)
    return {Frames::ButtonEdgeRoses, Frames::ButtonImageSmileyTenor, Frames::ButtonBackgroundGradientSphere};
  if (act == 3) return {Frames::ButtonEdgeStars, Frames::ButtonImageBullTenor, Frames::ButtonBackgroundStarsAndMoon};
  if (act == 2)
    return {Frames::ButtonEdgeBlackNotes, Frames::ButtonImageMaestroWithEdge,
            Frames::ButtonBackgroundTrippyInstrumentsPink};
  if (act == 1)
    return {Frames::ButtonEdgeYellowNotes, Frames::ButtonImageYellowTenorInSpotlight,
            Frames::ButtonBackgroundBlueAudience};
  return {};
}

// Gives the line that starts at angle 0. The resume text alone is aligned left. A type without
// wording returns an empty Line, for which build() makes no string.
PlayButtonCluster::Line PlayButtonCluster::mainLineFor(PlayButtonClusterType type) {
  const Modes mode = BattleScene::m_currentMode;
  switch (type) {
    case T::BattleModePause:
      return {TextStrings::BUTTON_RESUME, 0, 2, FAlign::LEFT};
    case T::BattleModeStart:
      return {mode == Modes::LastManStanding ? TextStrings::BUTTON_START_FINAL_ACT : TextStrings::BUTTON_START_ACT_ONE,
              0, 0, FAlign::CENTER};
    case T::BattleModeRound2:
      return {TextStrings::BUTTON_CONTINUE_ACT_TWO, 0, 0, FAlign::CENTER};
    case T::BattleModeRound3:
      return {TextStrings::BUTTON_CONTINUE_FINAL_ACT, 0, 0, FAlign::CENTER};
    case T::BattleModeGameEnd:
      if (mode == Modes::Tutorial) return {TextStrings::BUTTON_FINISH_TUTORIAL, 0, 0, FAlign::CENTER};
      return {TextStrings::BUTTON_PLAY_AGAIN, 0, 3, FAlign::CENTER};
    case T::BattleModeTag:
      break;
  }
  return {};
}

// The second line starts at 180 degrees, opposite the main one. The pause button and a game end
// outside the tutorial have none, so their infoLine text is empty.
PlayButtonCluster::Line PlayButtonCluster::infoLineFor(PlayButtonClusterType type) {
  const Modes mode = BattleScene::m_currentMode;
  switch (type) {
    case T::BattleModeStart: {
      // The common wording, kept when no mode below has its own.
      std::string_view text = TextStrings::BUTTON_STEAL_SPOTLIGHT;
      if (BattleScene::isPhantomMode())
        text = TextStrings::BUTTON_CATCH_SPOTLIGHT;
      else if (mode == Modes::FatLady)
        text = TextStrings::BUTTON_STEAL_SPOTLIGHT_FATLADY;
      else if (mode == Modes::RoyalRumble)
        text = TextStrings::BUTTON_INFO_DEATHMATCH;
      else if (mode == Modes::LastManStanding)
        text = TextStrings::BUTTON_INFO_LASTMANSTANDING;
      return {text, 180, 0, FAlign::CENTER};
    }
    case T::BattleModeRound2:
      return {TextStrings::BUTTON_AGAIN_MORE_FEELING, 180, 0, FAlign::CENTER};
    case T::BattleModeRound3:
      return {TextStrings::BUTTON_LAST_NOT_LEAST, 180, 0, FAlign::CENTER};
    case T::BattleModeGameEnd:
      if (mode == Modes::Tutorial) return {TextStrings::BUTTON_FINISH_TUTORIAL2, 180, 0, FAlign::CENTER};
      break;
    case T::BattleModePause:
    case T::BattleModeTag:
      break;
  }
  return {};
}

// The entity comes first because sprites and text are attached to its id, and without one nothing
// else is made. Missing sprite or font engines are tolerated: the ids concerned stay -1 and the
// later steps skip them.
void PlayButtonCluster::build() {
  FEntityEngine* ee = p_entityEngine;
  const int id = widget::addTouchEntity(ee, EntityType::Button, this, kTouchRadius, &m_entityGeneration);
  if (id < 0) {
    plat::Log::warning("PlayButtonCluster: no room in the entity engine; the cluster has no entity");
    return;
  }
  ee->setEntityoldRadius(id);

  // The three layers on the splash engine.
  FSpriteEngine* splash = BattleScene::p_splashSE;
  const Art art = artFor(m_buttonType, round);
  // Testing the edge is enough, as each row of artFor() fills all three ids and the empty Art
  // none. It also keeps -1 from being looked up as a frame.
  if (splash && art.edge >= 0) {
    background = splash->addSprite(Vector3{0, 0, 0}, Frames::getFrame(art.background));
    image = splash->addSprite(Vector3{0, 0, 0}, Frames::getFrame(art.image));
    edge = splash->addSprite(Vector3{0, 0, 0}, Frames::getFrame(art.edge));
    if (background >= 0) {
      // Depth and orders 0, 1 and 2 stack the layers: background behind, image between, edge in
      // front.
      splash->setSpritePosition(background, Vector3{0, 0, -10}, false);
      splash->setSpriteOrder(background, 0, false);
    }
    if (image >= 0) splash->setSpriteOrder(image, 1, false);
    if (edge >= 0) splash->setSpriteOrder(edge, 2, false);
  } else if (!splash) {
    plat::Log::warning("PlayButtonCluster: no splash sprite engine; the cluster has no pictures");
  }

  // The text lines round the circle.
  FFontEngine* font = BattleScene::m_fontEngine_Basic;
  if (font) {
    const Line mainLine = mainLineFor(m_buttonType);
    const Line infoLine = infoLineFor(m_buttonType);
    if (!mainLine.text.empty())
      m_mainAnchor = font->createRadialString(mainLine.text, Vector3{0, 0, 0}, kTextSize, kTextRadius,
                                              mainLine.startAngle, mainLine.mirrors, true, mainLine.align);
    if (!infoLine.text.empty())
      m_infoAnchor = font->createRadialString(infoLine.text, Vector3{0, 0, 0}, kTextSize, kTextRadius,
                                              infoLine.startAngle, infoLine.mirrors, true, infoLine.align);
  }

  if (splash) {
    // Attached to the entity so that they scale and leave with it. The text goes in a separate
    // loop because its anchors live on the font's own sprite engine, not on the splash engine.
    for (int sprite : {background, image, edge})
      if (sprite >= 0) ee->addEntitySprite(id, sprite, splash);
  }
  if (font) {
    for (int anchor : {m_mainAnchor, m_infoAnchor})
      if (anchor >= 0) ee->addEntitySprite(id, anchor, &font->spriteEngine());
  }

  ee->setEntityVisualScale(id, 0);
  // The resume button shows just image and edge. The background sprite still exists and is still
  // turned by update().
  if (m_buttonType == T::BattleModePause && splash && background >= 0) splash->setSpriteVisibility(background, false, false);
  ee->setEntityPhysicalScale(id, RvDeviceInfo::uiScale);
  ee->setEntityTouchCircle(id, 0, false);
}

void PlayButtonCluster::update() {
  if (m_exiting && m_buttonType == T::BattleModePause) {
    // The leaving resume button speeds up by a factor that grows with frame time. At 0.02 s a
    // frame f is 1.07, so the edge's turn goes from -0.5 to -0.535, then to about -0.572, until
    // capTurn() holds it at -60.
    const float f = 1 + 3.5f * static_cast<float>(plat::Time::deltaTime());
    background_rotate = Vector3{0, 0, capTurn(background_rotate.z * f)};
    m_startC_rotate = Vector3{0, 0, capTurn(m_startC_rotate.z * f)};
    m_string_rotate = capTurn(m_string_rotate * f);
  }
  // Both engines are fetched from BattleScene anew each frame and checked for null, so no pointer
  // is kept across frames.
  if (FFontEngine* font = BattleScene::m_fontEngine_Basic) {
    if (m_mainAnchor >= 0) font->rotateString(m_mainAnchor, m_string_rotate);
    if (m_infoAnchor >= 0) font->rotateString(m_infoAnchor, m_string_rotate);
  }
  if (FSpriteEngine* splash = BattleScene::p_splashSE) {
    if (background >= 0) splash->rotateSprite(background, background_rotate);
    // The image shares the background's turn, while the edge has its own, faster one.
    if (image >= 0) splash->rotateSprite(image, background_rotate);
    if (edge >= 0) splash->rotateSprite(edge, m_startC_rotate);
  }
}

// Does nothing while m_isVisible is set. exit() leaves that flag on, so a cluster that has left
// needs hide() before it can be shown again.
void PlayButtonCluster::show() {
  if (m_isVisible || !hasEntity()) return;
  m_isVisible = true;
  FEntityEngine& ee = *p_entityEngine;
  ee.removeEntityTweens(m_entityId);
  widget::scaleTween(ee, m_entityId, 0, kShownScale, TweenStyle::out_elastic, 1);
  m_exiting = false;
  // Through the touch-circle operation again, so it ends at the size it had at construction.
  ee.setEntityTouchCircle(m_entityId, kTouchRadius, true);
}

void PlayButtonCluster::hide() {
  if (!m_isVisible || !hasEntity()) return;
  m_isVisible = false;
  FEntityEngine& ee = *p_entityEngine;
  // A pop-in still running is dropped first, or two tweens would drive the same scale.
  ee.removeEntityTweens(m_entityId);
  widget::scaleTween(ee, m_entityId, kShownScale, 0, TweenStyle::ease_in_back, 0.2f, 0.1f);
  ee.setEntityTouchCircle(m_entityId, 0, false);
}

// Starts from the pressed scale because a tap has just grown the button to it. The resume button
// first settles from 0.99 back to 0.9 and then shrinks to 0; the others shrink directly.
void PlayButtonCluster::exit() {
  if (hasEntity()) {
    FEntityEngine& ee = *p_entityEngine;
    ee.removeEntityTweens(m_entityId);
    if (m_buttonType != T::BattleModePause) {
      widget::scaleTween(ee, m_entityId, kPressedScale, 0, TweenStyle::in_out_cubic, 0.25f);
    } else {
      widget::scaleTween(ee, m_entityId, kPressedScale, kShownScale, TweenStyle::out_elastic, 0.25f);
      widget::scaleTween(ee, m_entityId, kShownScale, 0, TweenStyle::in_quad, 0.5f, 1);
    }
  }
  // Set even without an entity; from here on tapped() refuses further taps.
  m_exiting = true;
}

void PlayButtonCluster::tapped() {
  if (!m_isVisible || m_exiting) return;
  // Runs before any event goes out, so a listener that calls tapped() again finds m_exiting set
  // and cannot post twice.
  exit();
  if (m_buttonType == T::BattleModeGameEnd && BattleScene::m_currentMode == Modes::Tutorial) {
    for (MkEventType type : {MkEventType::State, MkEventType::Level, MkEventType::Scene})
      MkEventManager::dispatchDelayedEvent(type, "end", 1, -1.0f, Vector3{0, 0, 0}, 0.2);
    // The finished tutorial posts "end" alone, without a "play" after it.
    return;
  }
  if (round == 1 && BattleScene::m_currentMode == Modes::Tutorial) SoundBites::playAudio(SpeechID::StealSpotlight);
  MkEventManager::dispatchEvent(MkEventType::State, "play");
  // This second post reads no member, so it does not depend on what a State listener did with the
  // cluster.
  MkEventManager::dispatchEvent(MkEventType::Level, "play");
}

void PlayButtonCluster::handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) {
  (void)touchId;
  if (!hasEntity()) return;
  if (!m_isVisible || m_exiting) {
    p_entityEngine->removeEntityTweensWithProperty(m_entityId, TweenProperty::scale);
    return;
  }
  // True just for a completed tap; other events merely move the scale between 0.9 and 0.99.
  if (widget::pressFeedback(*p_entityEngine, m_entityId, eventType, touchStartedFromInside, kPressedScale,
                            kShownScale, TweenStyle::out_elastic, 0.25f))
    tapped();
}
