/*
 * Keeps the list of behaviour names that template copies may receive and the maker that attaches
 * them. Adding a behaviour hands its factory to the engine's registry and records its name here;
 * the maker checks that record before it asks the engine to build anything. Install must therefore
 * run before templates are copied.
 */
#include "battle/BattleBehaviours.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/BalconyPropAnimator.h"
#include "actors/ObstacleLogic.h"
#include "actors/AnimateableScale.h"
#include "actors/BombAnimation.h"
#include "actors/CarriedTransferrable.h"
#include "actors/PowerupItem.h"
#include "actors/GlassCrackEffect.h"
#include "battle/PhantomComponent.h"
#include "content/GameAssets.h"
#include "platform/core/Log.h"

namespace {
std::vector<std::string>& names() {
  static std::vector<std::string> n;
  return n;
}
// The behaviour names a template asked for that nothing had registered, each reported once.
std::vector<std::string>& reportedMissing() {
  static std::vector<std::string> n;
  return n;
}
}  // namespace

void BattleBehaviours::add(std::string name, plat::Resources::Factory factory) {
  plat::Resources::registerFactory(name, std::move(factory));
  // Installing again passes the factory to the engine once more but must not list the name twice.
  // The name is moved from here, so nothing may read it afterwards.
  if (!has(name)) names().push_back(std::move(name));
}

bool BattleBehaviours::has(std::string_view name) {
  const auto& n = names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

void BattleBehaviours::install() {
  add("PhantomComponent", [] { return std::make_unique<PhantomComponent>(); });
  add("BalconyPropAnimator", [] { return std::make_unique<BalconyPropAnimator>(); });
  add("ObstacleBounceAnimator", [] { return std::make_unique<ObstacleBounceAnimator>(); });
  // The power-up style's pick-ups and the bomb they hand out.
  add("PowerupItem", [] { return std::make_unique<PowerupItem>(); });
  add("CarriedTransferrable", [] { return std::make_unique<CarriedTransferrable>(); });
  add("AnimateableScale", [] { return std::make_unique<AnimateableScale>(); });
  add("BombAnimation", [] { return std::make_unique<BombAnimation>(); });
  add("GlassCrackEffect", [] { return std::make_unique<GlassCrackEffect>(); });
  game_assets::setBehaviourMaker([](plat::SceneObject node, const game_assets::BehaviourSlot& slot) {
    if (has(slot.name)) {
      plat::Resources::addBehaviour(node, slot.name, slot.settings);
      return;
    }
    // The copy goes on without it; once per name, so a registration that a new style forgot shows.
    auto& reported = reportedMissing();
    // The key is the behaviour's name alone: if two templates name the same unknown behaviour, the
    // warning shows the path of the first one met and the second stays silent.
    if (std::find(reported.begin(), reported.end(), slot.name) != reported.end()) return;
    reported.emplace_back(slot.name);
    plat::Log::warningF("BattleBehaviours: the template \"{0}\" names the behaviour \"{1}\", which nothing registers; "
                        "its copies go without it",
                        {slot.templatePath, slot.name});
  });
}

// The factories stay in the engine's registry; what goes is this class's own record, so has() is
// false for every name until the next add.
void BattleBehaviours::uninstall() {
  game_assets::setBehaviourMaker({});
  names().clear();
  reportedMissing().clear();
}
