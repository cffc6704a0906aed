#pragma once
// The game's code-built templates: the tenor (and his low-end twin), the fat lady, the stage and its
// props, the spotlight and its cone, the audience, the moon and stars, the phantom, the balcony, the
// helmet and power-up pick-ups, the carried bomb, the tackle dummy, the particle effects, the glass
// crack and the snowfall. registerGameTemplates() puts them all into the resource catalogue under the
// paths the game loads them by; their textures are PNG files the texture maker wrote (tools/textures).
//
// Game behaviours. Several templates carry behaviours of the game (the phantom's peek, the pick-ups,
// the bomb, the balcony, the dummy, the crack). The templates name them in behaviourSlots(); a copy gets
// them from the maker installed with setBehaviourMaker, which the game sets once its factories exist.
// Without a maker the copies carry none, and nothing is logged.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace game_assets {

// A behaviour a template carries: the template, the node it sits on (a path below the root, "" for the
// root), its factory name and its settings as "key=value" words ("" for none).
struct BehaviourSlot {
  std::string_view templatePath;
  std::string_view node;
  std::string_view name;
  std::string_view settings;
};
const std::vector<BehaviourSlot>& behaviourSlots();

using BehaviourMaker = std::function<void(plat::SceneObject node, const BehaviourSlot& slot)>;
// Called for every slot of a template on each new copy, once the copy's whole tree exists. An empty
// function removes the maker.
void setBehaviourMaker(BehaviourMaker maker);

// Registers every template of the catalogue (again after Resources::clearForTests).
void registerGameTemplates();

// The paths registerGameTemplates() registers.
const std::vector<std::string_view>& templatePaths();

// The layer named "Powerups", on which the pick-ups' triggers lie; it is given its name on first use
// when no layer has it yet.
int powerupsLayer();
// The layer of the interface camera, on which the glass cracks are drawn.
constexpr int kUiLayer = 8;

}  // namespace game_assets
