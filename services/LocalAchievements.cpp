/*
 * Keeps one LocalAchievements reachable through a handle that only awake fills and onDestroy
 * empties.
 */
#include "services/LocalAchievements.h"

namespace {
plat::ComponentHandle<LocalAchievements> m_instance;
}

LocalAchievements* LocalAchievements::existing() { return m_instance.get(); }

LocalAchievements* LocalAchievements::Instance() {
  if (LocalAchievements* a = m_instance.get()) return a;
  plat::SceneObject obj = plat::SceneObject::create("LocalAchievements");
  if (!obj) return nullptr;
  plat::SceneObject::dontDestroyOnLoad(obj);
  // The return below relies on awake having run during this call, since nothing else sets
  // m_instance.
  obj.addComponent<LocalAchievements>();
  return m_instance.get();
}

void LocalAchievements::awake() {
  if (m_instance.get() && m_instance.get() != this) {
    plat::SceneObject::destroy(object());
    return;
  }
  m_instance = this;
}

void LocalAchievements::onDestroy() {
  // A duplicate being destroyed must not clear the handle to the real instance.
  if (m_instance.get() == this) m_instance.reset();
}

void LocalAchievements::destroyChildren() {
  plat::Transform t = transform();
  // Counts down so that a child leaving the list does not shift those still to visit.
  for (int i = t.childCount() - 1; i >= 0; --i) plat::SceneObject::destroy(t.child(i).object());
}
