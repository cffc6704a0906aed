#include "battle/BattleBehaviours.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/GlassCrackEffect.h"
#include "battle/PhantomComponent.h"
#include "content/GameAssets.h"

namespace {
std::vector<std::string>& names() {
  static std::vector<std::string> n;
  return n;
}
}  // namespace

void BattleBehaviours::add(std::string name, plat::Resources::Factory factory) {
  plat::Resources::registerFactory(name, std::move(factory));
  if (!has(name)) names().push_back(std::move(name));
}

bool BattleBehaviours::has(std::string_view name) {
  const auto& n = names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

void BattleBehaviours::install() {
  add("PhantomComponent", [] { return std::make_unique<PhantomComponent>(); });
  add("GlassCrackEffect", [] { return std::make_unique<GlassCrackEffect>(); });
  game_assets::setBehaviourMaker([](plat::SceneObject node, const game_assets::BehaviourSlot& slot) {
    if (has(slot.name)) plat::Resources::addBehaviour(node, slot.name, slot.settings);
  });
}

void BattleBehaviours::uninstall() {
  game_assets::setBehaviourMaker({});
  names().clear();
}
