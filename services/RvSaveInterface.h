#pragma once
// The typed facade over the persistent key-value store. A truth value is stored as the int 1 or 0 and
// reads as true when the stored int is above 0; a key "exists" when it holds an int of 0 or more.
//
// The app attaches the run's store once at start-up. Without one, reads give their defaults and writes
// are lost (said once in the log). The facade never flushes.
#include <string_view>

namespace plat {
class KeyValueStore;
}

class RvSaveInterface {
 public:
  RvSaveInterface() = delete;

  static void attachStore(plat::KeyValueStore* store);
  static plat::KeyValueStore* store() { return s_store; }

  // The key holds an int of 0 or more (read with the default -1).
  static bool keyExistsBool(std::string_view key);
  // The stored int is above 0; false when absent.
  static bool loadValueBool(std::string_view key);
  // The stored int; 0 when absent.
  static int loadValueInt(std::string_view key);
  static void saveValue(std::string_view key, int value);
  // Stored as the int 1 or 0.
  static void saveValue(std::string_view key, bool value);

 private:
  static inline plat::KeyValueStore* s_store = nullptr;
};
