/*
 * Gives a tenor another size for a limited time and takes it back once, whichever way the effect
 * ends. cleanupMethod marks a running effect: startEffectOnPlayer sets it and doCleanup clears it.
 * The timer, a pick-up of either size, the class's list and the destruction of the model all end
 * in that same clean-up.
 */
#include "actors/SizeItemEffect.h"

#include "actors/BigGuyEffect.h"
#include "actors/CharacterLogic.h"
#include "actors/SmallGuyEffect.h"
#include "battle/BattleScene.h"
#include "battle/ChantVoices.h"
#include "frame/AudioManager.h"
#include "frame/Timer.h"

namespace {
CharacterLogic* tenorOf(int seat) { return dynamic_cast<CharacterLogic*>(BattleScene::tenorAt(seat)); }
}  // namespace

// This override and the next stand here because each needs the full definition of the other class.
void BigGuyEffect::endOtherSizeOn(plat::SceneObject model) const {
  if (SmallGuyEffect* other = SmallGuyEffect::runningOn(model)) other->cleanupSelf();
}

void SmallGuyEffect::endOtherSizeOn(plat::SceneObject model) const {
  if (BigGuyEffect* other = BigGuyEffect::runningOn(model)) other->cleanupSelf();
}

void SizeItemEffect::prepareOn(plat::SceneObject model) {
  if (!model.alive()) return;
  keptOn<BigGuyEffect>(model);
  keptOn<SmallGuyEffect>(model);
}

void SizeItemEffect::awake() {
  if (Timer* t = Timer::create()) m_timer = t;
}

void SizeItemEffect::onDestroy() {
  // Goes first because the clean-up still stops the timer that is destroyed below.
  if (cleanupMethod) cleanupMethod(this);
  activeEffects().unsubscribeAll(Callback<void()>(this, &SizeItemEffect::cleanupSelf));
  if (Timer* t = m_timer.get()) t->destroy();
  m_timer.reset();
}

CharacterLogic* SizeItemEffect::playerOnThisModel() const {
  CharacterLogic* t = tenorOf(m_seat);
  return t && t->getSceneProp().alive() && t->getSceneProp() == object() ? t : nullptr;
}

void SizeItemEffect::voiceFor(int seat, PowerItemState size) {
  // For a seat without the light the voice of the new size is left as it is; only the other two
  // are set to 0.
  for (PowerItemState s : {PowerItemState::Negative, PowerItemState::Neutral, PowerItemState::Positive})
    if (s != size) AudioManager::setVolume(ChantVoices::sourceFor(seat, s), 0);
  if (BattleScene::m_highlightedPlayer == seat) AudioManager::setVolume(ChantVoices::sourceFor(seat, size), 1);
}

void SizeItemEffect::startEffectOnPlayer(CharacterLogic* player) {
  if (!player) return;
  // Old effects must end before the new state is set below, since their clean-up puts the size
  // back to Neutral and would undo it.
  cleanupSelf();  // a running one of this size ends first, so the time restarts
  endOtherSizeOn(object());
  activeEffects().subscribe(this, &SizeItemEffect::cleanupSelf);
  cleanupMethod = &doCleanup;
  m_seat = player->getPlayerId();
  player->sizeChangeEffect();
  player->setSizeItemState(sizeState());
  AudioManager::playEffect(sound(), 1);
  voiceFor(m_seat, sizeState());
  if (Timer* t = m_timer.get()) {
    // As a timer just made: following the global pause from now on.
    t->resetClear();
    t->resume();
    t->setTimer(kDuration, Callback<void()>(this, &SizeItemEffect::timeUp), false);
    effectReturnTimer = t;
  }
}

void SizeItemEffect::timeUp() { cleanupSelf(); }

void SizeItemEffect::cleanupSelf() {
  if (cleanupMethod) cleanupMethod(this);
}

void SizeItemEffect::doCleanup(SizeItemEffect* e) {
  // Cleared first, so a cleanupSelf reached from the calls below does nothing.
  e->cleanupMethod = nullptr;
  CharacterLogic* tenor = tenorOf(e->m_seat);
  // Null when the seat's tenor has no live model or is shown on another one; the puff and the
  // voice change are then left out.
  CharacterLogic* onModel = e->playerOnThisModel();
  if (onModel) onModel->sizeChangeEffect();
  if (Timer* t = e->effectReturnTimer.get()) t->resetClear();
  e->effectReturnTimer.reset();
  // A tenor shown again on another model keeps that model's size.
  if (tenor && (onModel || !tenor->getSceneProp().alive())) tenor->setSizeItemState(PowerItemState::Neutral);
  if (onModel) voiceFor(e->m_seat, PowerItemState::Neutral);
  e->activeEffects().unsubscribeAll(Callback<void()>(e, &SizeItemEffect::cleanupSelf));
}
