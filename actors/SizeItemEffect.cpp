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

void BigGuyEffect::endOtherSizeOn(plat::SceneObject model) const {
  if (SmallGuyEffect* other = SmallGuyEffect::runningOn(model)) other->cleanupSelf();
}

void SmallGuyEffect::endOtherSizeOn(plat::SceneObject model) const {
  if (BigGuyEffect* other = BigGuyEffect::runningOn(model)) other->cleanupSelf();
}

void SizeItemEffect::awake() {
  endOtherSizeOn(object());
  activeEffects().subscribe(this, &SizeItemEffect::cleanupSelf);
}

void SizeItemEffect::onDestroy() {
  activeEffects().unsubscribeAll(Callback<void()>(this, &SizeItemEffect::cleanupSelf));
  m_inOnDestroy = true;
  if (cleanupMethod) cleanupMethod(this);
}

CharacterLogic* SizeItemEffect::playerOnThisModel() const {
  CharacterLogic* t = tenorOf(m_seat);
  return t && t->getSceneProp().alive() && t->getSceneProp() == object() ? t : nullptr;
}

void SizeItemEffect::voiceFor(int seat, PowerItemState size) {
  for (PowerItemState s : {PowerItemState::Negative, PowerItemState::Neutral, PowerItemState::Positive})
    if (s != size) AudioManager::setVolume(ChantVoices::sourceFor(seat, s), 0);
  if (BattleScene::m_highlightedPlayer == seat) AudioManager::setVolume(ChantVoices::sourceFor(seat, size), 1);
}

void SizeItemEffect::startEffectOnPlayer(CharacterLogic* player) {
  if (!player) return;
  m_seat = player->getPlayerId();
  player->sizeChangeEffect();
  player->setSizeItemState(sizeState());
  AudioManager::playEffect(sound(), 1);
  voiceFor(m_seat, sizeState());
  const plat::ComponentHandle<SizeItemEffect> self(this);
  if (Timer* t = Timer::doThisAndSelfDestruct(kDuration, [self] {
        if (SizeItemEffect* e = self.get()) e->timeUp();
      }))
    effectReturnTimer = t;
}

void SizeItemEffect::timeUp() {
  // The timer destroys itself once this returns.
  effectReturnTimer.reset();
  if (CharacterLogic* t = tenorOf(m_seat)) {
    if (playerOnThisModel() || !t->getSceneProp().alive()) t->setSizeItemState(PowerItemState::Neutral);
  }
  object().removeComponent(this);
}

void SizeItemEffect::cleanupSelf() {
  if (cleanupMethod) cleanupMethod(this);
}

void SizeItemEffect::doCleanup(SizeItemEffect* e) {
  CharacterLogic* tenor = tenorOf(e->m_seat);
  CharacterLogic* onModel = e->playerOnThisModel();
  if (onModel) onModel->sizeChangeEffect();
  if (Timer* t = e->effectReturnTimer.get()) t->destroy();
  e->effectReturnTimer.reset();
  // A tenor shown again on another model keeps that model's size.
  if (tenor && (onModel || !tenor->getSceneProp().alive())) tenor->setSizeItemState(PowerItemState::Neutral);
  if (onModel) voiceFor(e->m_seat, PowerItemState::Neutral);
  e->cleanupMethod = nullptr;
  if (!e->m_inOnDestroy) e->object().removeComponent(e);
}
