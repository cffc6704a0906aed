#pragma once
// Small steps the round states share: a seat's tenor, a puff over a tenor, the camera's state, the
// dormant items cleared, placing and popping the UI buttons, the countdown's and play's two clocks, and
// ending a widget the states own.
#include <optional>

#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "battle/CameraState.h"
#include "controls/ClockButton.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"

namespace GameMode::Shared::support {

inline constexpr float kPuffHeight = 1.25f;
inline constexpr float kPuffSeconds = 0.9f;

// The tenor of a seat 0-3, null for another number or an empty seat.
inline ICharacter* tenor(int seat) {
  return BattleScene::tenorAt(seat);
}

// A puff 1.25 above the tenor, gone after 0.9 s.
inline void puffAbove(const ICharacter& t) {
  if (BattleScene::m_gameEE && BattleScene::m_puffEffectTemplate)
    ParticleBurst(BattleScene::m_gameEE, BattleScene::m_puffEffectTemplate,
                  t.getPosition() + plat::Vector3{0, kPuffHeight, 0}, kPuffSeconds);
}

inline void setCamera(CameraState s) {
  if (BattleScene::m_cameraLogic) BattleScene::m_cameraLogic->m_cameraState = s;
}

inline void effect(const BattleScene::Clip& clip) { AudioManager::playEffect(clip, 1); }

// The dormant items are told to hide and flicker.
inline void clearItems() {
  MkEventManager::dispatchEvent(MkEventType::Item, "hide item");
  MkEventManager::dispatchEvent(MkEventType::Item, "flicker item");
}

// Puts a widget's entity on the UI engine at `position` (UI units, origin at the screen centre) turned
// by `rotation` degrees.
template <class W>
void place(const W& w, plat::Vector3 position, plat::Vector3 rotation) {
  FEntityEngine* ee = BattleScene::m_uiEE;
  if (!ee || !w.hasEntity()) return;
  ee->setEntityPosition(w.m_entityId, position);
  ee->setEntityRotation(w.m_entityId, rotation);
}

// A scale tween of a widget's entity (the clocks', which have no tweens of their own).
template <class W>
void scaleTween(const W& w, float from, float to, TweenStyle style, float duration, float delay) {
  FEntityEngine* ee = BattleScene::m_uiEE;
  if (!ee || !w.hasEntity()) return;
  ee->removeEntityTweensWithProperty(w.m_entityId, TweenProperty::scale);
  ee->addEntityTween(w.m_entityId, TweenProperty::scale, style, plat::Vector3{from, from, from},
                     plat::Vector3{to, to, to}, duration, delay);
}

// The two clocks at the sides of the table, each turned to face its side (nothing without the UI
// engine). Clocks made before are the caller's to remove.
inline void makeClocks(std::optional<ClockButton>& left, std::optional<ClockButton>& right) {
  FEntityEngine* ee = BattleScene::m_uiEE;
  if (!ee) return;
  const FFrame ring = Frames::getFrame(Frames::ButtonRing);
  const float x = BattleParams::SECONDARY_BUTTON_POSITION;
  left.emplace(BattleScene::Instance, ee, BattleScene::p_uiSE, BattleScene::m_fontEngine_Stylish, ring);
  right.emplace(BattleScene::Instance, ee, BattleScene::p_uiSE, BattleScene::m_fontEngine_Stylish, ring);
  place(*left, plat::Vector3{-x, 0, 0}, plat::Vector3{0, 0, -90});
  place(*right, plat::Vector3{x, 0, 0}, plat::Vector3{0, 0, 90});
}

// After a clock tap: the clocks that are there shrink away (1.1 to 0, out_quad, 0.1 s).
inline void shrinkClocks(std::optional<ClockButton>& left, std::optional<ClockButton>& right) {
  for (auto* clock : {&left, &right})
    if (*clock) scaleTween(**clock, 1.1f, 0, TweenStyle::out_quad, 0.1f, 0);
}

// Removes a widget's entity while it is still the one the widget made, then the widget itself.
template <class W>
void removeWidget(std::optional<W>& w) {
  if (!w) return;
  if (w->hasEntity() && w->p_entityEngine) w->p_entityEngine->removeEntity(w->m_entityId, w->m_entityGeneration);
  w.reset();
}

}  // namespace GameMode::Shared::support
