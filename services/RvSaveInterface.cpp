#include "services/RvSaveInterface.h"

#include "platform/core/Log.h"
#include "platform/services/KeyValueStore.h"

namespace {
bool g_warned = false;

plat::KeyValueStore* storeOrWarn() {
  plat::KeyValueStore* s = RvSaveInterface::store();
  if (!s && !g_warned) {
    g_warned = true;
    plat::Log::warning("RvSaveInterface: no key-value store attached; settings read as defaults and are not kept");
  }
  return s;
}
}  // namespace

void RvSaveInterface::attachStore(plat::KeyValueStore* store) {
  s_store = store;
  g_warned = false;
}

bool RvSaveInterface::keyExistsBool(std::string_view key) {
  plat::KeyValueStore* s = storeOrWarn();
  return s && s->getInt(key, -1) >= 0;
}

bool RvSaveInterface::loadValueBool(std::string_view key) { return loadValueInt(key) > 0; }

int RvSaveInterface::loadValueInt(std::string_view key) {
  plat::KeyValueStore* s = storeOrWarn();
  return s ? s->getInt(key, 0) : 0;
}

void RvSaveInterface::saveValue(std::string_view key, int value) {
  if (plat::KeyValueStore* s = storeOrWarn()) s->set(key, static_cast<int32_t>(value));
}

void RvSaveInterface::saveValue(std::string_view key, bool value) { saveValue(key, value ? 1 : 0); }
