#include "playstyles/tutorial/TutorialData.h"

#include "platform/services/KeyValueStore.h"
#include "services/RvSaveInterface.h"

bool TutorialData::isTutorialCompleted() {
  if (s_cached) return s_completed;
  plat::KeyValueStore* store = RvSaveInterface::store();
  if (store && store->hasKey(kKey)) {
    s_completed = RvSaveInterface::loadValueBool(kKey);
  } else {
    s_completed = RvSaveInterface::loadValueInt(kOldLaunchKey) == 1;
    RvSaveInterface::saveValue(kKey, s_completed);
  }
  s_cached = true;
  return s_completed;
}
