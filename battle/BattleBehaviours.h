#pragma once
// The game behaviours that the packaged templates carry (the phantom's peek, and later the pick-ups,
// the bomb, the balcony, the dummy, the crack): each is made by name through the engine's factory
// registry, and the templates' copies get theirs through the one behaviour maker installed here.
//
// A slot whose behaviour the game does not have yet gets nothing, so a template can name a behaviour
// before its code exists; the first copy that misses a name logs one warning for it.
#include <string>
#include <string_view>

#include "platform/core/Resources.h"

class BattleBehaviours {
 public:
  BattleBehaviours() = delete;

  // Registers the factory with the engine and marks the name as one the templates' copies receive.
  static void add(std::string name, plat::Resources::Factory factory);
  static bool has(std::string_view name);
  // Registers the battle's own behaviours (again after the engine's resources were cleared) and installs
  // the template maker. Runs at the start of the battle's asset loading; repeating it is harmless.
  static void install();
  // Removes the maker and forgets the names and the warnings given (tests).
  static void uninstall();
};
