/*
 * Runs a pick-up from its arrival on the stage to its parking or removal. Both awake and place
 * lead to arrive, which announces the kind over itemSpawned and then joins the two static lists; a
 * touch goes through onTriggerEnter to giveTo, and destroy takes the item off the lists and parks
 * it in s_parked. The pool must be open for parking, so fillPool comes before play and emptyPool
 * after it. m_gone marks an item that is parked or going, and the handlers ignore such an item.
 */
#include "actors/PowerupItem.h"

#include <algorithm>
#include <iterator>

#include "actors/AnimateableScale.h"
#include "actors/BigGuyEffect.h"
#include "actors/CarriedTransferrable.h"
#include "actors/CarryTag.h"
#include "actors/CharacterLogic.h"
#include "actors/CharacterLogicComponent.h"
#include "actors/PowerupSpawner.h"
#include "actors/SmallGuyEffect.h"
#include "battle/BattleLoadState.h"
#include "frame/AudioManager.h"
#include "frame/MiscTools.h"
#include "frame/MkEventManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

std::shared_ptr<plat::Template> templateAt(std::string_view path) {
  return BattleLoadState::assetSource().loadTemplate(path);
}

// The model's own effect of the size (made at the game's start), restarted when it runs already.
template <class Effect>
void startSize(CharacterLogic* tenor, plat::SceneObject model) {
  if (Effect* e = SizeItemEffect::keptOn<Effect>(model)) e->startEffectOnPlayer(tenor);
}

}  // namespace

std::string_view PowerupItem::kindName(Powerups kind) {
  switch (kind) {
    case Powerups::MegaSize: return "MegaSize";
    case Powerups::MiniSize: return "MiniSize";
    case Powerups::Shout: return "Shout";
    case Powerups::Bomb: return "Bomb";
  }
  return "?";
}

// Searches through kindName, so the two directions share one table of words. On an unknown word
// `out` keeps its old value.
bool PowerupItem::kindNamed(std::string_view name, Powerups& out) {
  for (Powerups k : {Powerups::MegaSize, Powerups::MiniSize, Powerups::Shout, Powerups::Bomb})
    if (kindName(k) == name) {
      out = k;
      return true;
    }
  return false;
}

// The kind has to be set before awake runs, because awake announces the item, or picks its pool
// slot, by that kind.
bool PowerupItem::setField(std::string_view key, std::string_view value) {
  return key == "effectWhenTriggered" && kindNamed(value, effectWhenTriggered);
}

namespace {
size_t kindIndex(Powerups k) { return static_cast<size_t>(k); }
}  // namespace

// The pool is opened before the first copy is made: each copy's awake calls destroy, which parks
// only while s_poolOpen is set and would otherwise remove the copy.
void PowerupItem::fillPool(const std::array<std::shared_ptr<plat::Template>, 4>& templates) {
  s_poolOpen = true;
  s_filling = true;
  for (size_t k = 0; k < templates.size(); ++k)
    for (int i = parkedCount(static_cast<Powerups>(k)); templates[k] && i < kPoolPerKind; ++i) {
      plat::SceneObject item = plat::SceneObject::instantiate(templates[k]);  // its awake parks it
      // Its clips bound to the model's nodes now rather than at its first step in play.
      if (auto* anim = item.getComponentInChildren<plat::Animation>()) anim->sample();
    }
  s_filling = false;
}

// Closing the pool first means that a pick-up still lying on the stage is removed when it goes,
// not parked again.
void PowerupItem::emptyPool() {
  s_poolOpen = false;
  for (auto& kind : s_parked)
    for (auto& h : kind) {
      if (PowerupItem* item = h.get()) plat::SceneObject::destroy(item->object());
      h.reset();
    }
}

int PowerupItem::parkedCount(Powerups kind) {
  int n = 0;
  for (const auto& h : s_parked[kindIndex(kind)]) n += h.alive();
  return n;
}

PowerupItem* PowerupItem::place(Powerups kind, plat::Vector3 at, const std::shared_ptr<plat::Template>& tmpl) {
  for (auto& h : s_parked[kindIndex(kind)]) {
    PowerupItem* item = h.get();
    if (!item) continue;
    // The slot is freed before the item arrives, so the pool never holds an item that is in play.
    h.reset();
    // Moved before it is switched on, so it does not become active at the spot where it was
    // parked.
    item->transform().setPosition(at);
    item->object().setActive(true);
    item->m_gone = false;
    item->arrive();
    return item;
  }
  if (!tmpl) return nullptr;
  plat::SceneObject o = plat::SceneObject::instantiate(tmpl);
  // Here awake has already run inside instantiate, so the arrival was announced before the item
  // got its position.
  o.transform().setPosition(at);
  return o.getComponent<PowerupItem>();
}

void PowerupItem::awake() {
  // Loaded before the pool check, so filling the pool brings the clip in and no bomb has to load
  // it when it goes off.
  if (!bombSound) bombSound = BattleLoadState::assetSource().loadClip("Sounds/powerup_bomb");
  if (s_filling) {
    destroy();  // parked
    return;
  }
  arrive();
}

// The announcement comes before the subscription, so a new Shout reaches the older ones but not
// itself; the other way round it would replace itself at once.
void PowerupItem::arrive() {
  itemSpawned.invoke(effectWhenTriggered);
  destroyAllItemsEvent.subscribe(this, &PowerupItem::destroy);
  itemSpawned.subscribe(this, &PowerupItem::checkForDuplicate);
}

void PowerupItem::leaveLists() {
  destroyAllItemsEvent.unsubscribeAll(Callback<void()>(this, &PowerupItem::destroy));
  itemSpawned.unsubscribeAll(Callback<void(Powerups)>(this, &PowerupItem::checkForDuplicate));
}

// Covers an object removed by other means than destroy: it leaves the lists and any pool slot, so
// neither keeps a reference to it.
void PowerupItem::onDestroy() {
  m_gone = true;
  leaveLists();
  for (auto& h : s_parked[kindIndex(effectWhenTriggered)])
    if (h.get() == this) h.reset();
}

void PowerupItem::destroy() {
  if (m_gone) return;
  m_gone = true;
  // A parked item must not stay subscribed: it would answer later announcements, and arrive would
  // add it to the lists a second time.
  leaveLists();
  // Takes the first empty slot of its kind. With all 5 taken, or the pool closed, the loop ends
  // without parking and the object is destroyed below.
  for (auto& h : s_parked[kindIndex(effectWhenTriggered)]) {
    if (!s_poolOpen) break;
    if (h.alive()) continue;
    h = this;
    object().setActive(false);
    return;
  }
  plat::SceneObject::destroy(object());
}

void PowerupItem::checkForDuplicate(Powerups spawnedType) {
  if (m_gone || spawnedType != Powerups::Shout || effectWhenTriggered != Powerups::Shout) return;
  // Read before destroy, since the replacement has to lie on the same spot.
  const plat::Vector3 at = transform().position();
  destroy();
  const char* path = MiscTools::getRandomValueFromArray(kReplacementPaths);
  Powerups kind = Powerups::MegaSize;
  // Turns the drawn path back into its kind by its place among the spawner's templates; a path not
  // found there counts as MegaSize. None of the replacement paths is meant to be a Shout, so the
  // nested announcement in place ends at the check above.
  for (size_t k = 0; k < std::size(PowerupSpawner::kTemplatePaths); ++k)
    if (std::string_view(PowerupSpawner::kTemplatePaths[k]) == path) kind = static_cast<Powerups>(k);
  const auto& loaded = PowerupSpawner::templates[kindIndex(kind)];
  place(kind, at, loaded ? loaded : templateAt(path));
}

void PowerupItem::onTriggerEnter(plat::Component* other) {
  if (m_gone || !other) return;
  plat::SceneObject model = other->object();
  auto* link = model.getComponent<CharacterLogicComponent>();
  if (!link || !link->reference) return;
  // A refused pick-up stays on the stage with its subscriptions, ready for the next tenor to
  // enter.
  if (giveTo(link->reference, model)) destroy();
}

bool PowerupItem::giveTo(CharacterLogic* tenor, plat::SceneObject model) {
  switch (effectWhenTriggered) {
    case Powerups::MegaSize:
      startSize<BigGuyEffect>(tenor, model);
      return true;
    case Powerups::MiniSize:
      startSize<SmallGuyEffect>(tenor, model);
      return true;
    case Powerups::Shout:
      MkEventManager::dispatchEvent(MkEventType::Spotlight, "bounce spotlight");
      MkEventManager::dispatchEvent(MkEventType::Entity, "bounce character", tenor->getPlayerId());
      return true;
    case Powerups::Bomb: {
      if (model.getComponentInChildren<CarryTag>()) return false;
      const auto& pooled = CarriedTransferrable::pooledTemplate;
      CarriedTransferrable* carried =
          CarriedTransferrable::lend(model.transform().position() + plat::Vector3{0, kBombDropHeight, 0},
                                     pooled ? pooled : templateAt(kCarriedBombPath));
      if (!carried) return true;
      // The callback is given the carrier at the time the fuse ends, so a bomb passed on within
      // its 7 seconds hits the new holder and not the tenor who picked it up.
      carried->setResult(kBombFuseSeconds, &PowerupItem::bombGoesOff);
      carried->setCarrier(model.transform());
      if (auto* pulse = carried->object().getComponentInChildren<AnimateableScale>()) pulse->takeInitialScale();
      return true;
    }
  }
  return false;
}

void PowerupItem::bombGoesOff(CharacterLogic* carrier) {
  // The mixer would clamp it to unity anyway, with a line in the log.
  AudioManager::playEffect(bombSound, std::min(kBombVolume, 1.0f));
  if (carrier) carrier->dieInstantly();
}
