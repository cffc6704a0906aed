#pragma once
// Small steps the round states share: a seat's tenor, a puff over a tenor, the camera's state, placing
// and popping the UI buttons, and ending a widget the states own.
#include <optional>

#include "actors/ICharacter.h"
#include "actors/ParticleBurst.h"
#include "battle/BattleScene.h"
#include "battle/CameraLogic.h"
#include "battle/CameraState.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "platform/core/Math.h"

namespace GameMode::Shared::support {

inline constexpr float kPuffHeight = 1.25f;
inline constexpr float kPuffSeconds = 0.9f;

// The tenor of a seat 0-3, null for another number or an empty seat.
inline ICharacter* tenor(int seat) {
  return seat >= 0 && seat < BattleScene::kSeats ? BattleScene::m_players[static_cast<size_t>(seat)] : nullptr;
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

// Removes a widget's entity while it is still the one the widget made, then the widget itself.
template <class W>
void removeWidget(std::optional<W>& w) {
  if (!w) return;
  if (w->hasEntity() && w->p_entityEngine) w->p_entityEngine->removeEntity(w->m_entityId, w->m_entityGeneration);
  w.reset();
}

}  // namespace GameMode::Shared::support
