#include "playstyles/tutorial/TutorialData.h"

#include "platform/services/KeyValueStore.h"
#include "services/RvSaveInterface.h"

bool TutorialData::isTutorialCompleted() {
  if (m_isTutorialCompleted) return *m_isTutorialCompleted;
  bool completed = false;
  plat::KeyValueStore* store = RvSaveInterface::store();
  if (store && store->hasKey(IS_COMPLETED_SAVE_KEY)) {
    completed = RvSaveInterface::loadValueInt(IS_COMPLETED_SAVE_KEY) != 0;
  } else {
    completed = RvSaveInterface::loadValueInt(kOldLaunchKey) == 1;
    RvSaveInterface::saveValue(IS_COMPLETED_SAVE_KEY, completed ? 1 : 0);
  }
  m_isTutorialCompleted = completed;
  return completed;
}

void TutorialData::setTutorialCompleted(bool value) {
  // The carousel sets it at every entry: only a change goes to the disk (a write on the main thread).
  if (isTutorialCompleted() == value) return;
  m_isTutorialCompleted = value;
  RvSaveInterface::saveValue(IS_COMPLETED_SAVE_KEY, value ? 1 : 0);
  // Without a store the facade has said so and the flag lasts this run. A failed flush warns and is
  // tried again with the next one.
  if (plat::KeyValueStore* store = RvSaveInterface::store()) store->flush();
}
