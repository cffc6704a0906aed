/*
 * Keeps the catalogue of templates built in code and attaches game behaviours to their copies.
 * registerTemplate() wraps a tree builder in a callback for the resource catalogue; when the
 * callback runs on a new root, it builds the tree and then hands the template's slots to the
 * installed maker. The maker and the path list are function-local statics shared by the functions
 * here. The other build helpers make materials, child objects and renderers for such trees.
 */
#include "content/GameAssets.h"

#include <string>

#include "content/Build.h"
#include "platform/core/Camera.h"
#include "platform/core/Resources.h"

namespace game_assets {

namespace {

BehaviourMaker& maker() {
  static BehaviourMaker m;
  return m;
}

// Holds views, not copies, so the text behind a registered path must outlive this list, as a
// string literal does.
std::vector<std::string_view>& registered() {
  static std::vector<std::string_view> paths;
  return paths;
}

}  // namespace

// Slots of one template are applied in table order: a CarriedBomb copy gets CarriedTransferrable
// on its root, then AnimateableScale and BombAnimation on BombModel. Paths are compared exactly,
// including case.
const std::vector<BehaviourSlot>& behaviourSlots() {
  static const std::vector<BehaviourSlot> slots = {
      {"Levels/Opera/BalconyProp", "BalconyModel", "BalconyPropAnimator", ""},
      {"Levels/Opera/phantom", "", "PhantomComponent", ""},
      {"Effects/GlassCrack", "", "GlassCrackEffect", ""},
      {"Powerups/MegaMushroom", "", "PowerupItem", "effectWhenTriggered=MegaSize"},
      {"Powerups/MiniMushroom", "", "PowerupItem", "effectWhenTriggered=MiniSize"},
      {"Powerups/Shout", "", "PowerupItem", "effectWhenTriggered=Shout"},
      {"Powerups/Bomb", "", "PowerupItem", "effectWhenTriggered=Bomb"},
      {"Levels/Opera/CarriedBomb", "", "CarriedTransferrable", ""},
      {"Levels/Opera/CarriedBomb", "BombModel", "AnimateableScale", ""},
      {"Levels/Opera/CarriedBomb", "BombModel", "BombAnimation", ""},
      {"Objects/TackleDummy", "", "ObstacleBounceAnimator", ""},
  };
  return slots;
}

void setBehaviourMaker(BehaviourMaker m) { maker() = std::move(m); }

const std::vector<std::string_view>& templatePaths() { return registered(); }

// Falls back to layer 0 when no layer has the name and 10 to 31 are all taken.
int powerupsLayer() {
  constexpr std::string_view kName = "Powerups";
  int layer = plat::Layers::nameToLayer(kName);
  if (layer >= 0) return layer;
  // The game draws on 8 (interface) and 9 (stage); the first free name from 10 on.
  for (int i = 10; i < 32; ++i)
    if (plat::Layers::layerToName(i).empty()) {
      plat::Layers::setName(i, kName);
      return i;
    }
  return 0;
}

void registerGameTemplates() {
  // Emptied first, so that a second run does not list paths twice.
  registered().clear();
  powerupsLayer();
  build::registerTenors();
  build::registerFatLady();
  build::registerStage();
  build::registerProps();
  build::registerEffects();
}

namespace build {

std::shared_ptr<plat::Material> material(std::string name, Shade shade, Blend blend, bool vertexColors,
                                         std::string_view texture) {
  auto m = std::make_shared<plat::Material>();
  m->name = std::move(name);
  m->lit = shade == Shade::Lit;
  m->transparent = blend == Blend::Transparent;
  m->vertexColors = vertexColors;
  if (!texture.empty()) m->mainTexture = plat::Resources::load<plat::Texture>(texture);
  return m;
}

// The layer is read from the parent at this moment, so give a parent its layer before adding
// children to it.
plat::SceneObject child(plat::SceneObject parent, std::string_view name, plat::Vector3 position, plat::Vector3 euler) {
  plat::SceneObject obj = plat::SceneObject::create(name);
  obj.setLayer(parent.layer());
  obj.transform().setParent(parent.transform(), false);
  obj.transform().setLocalPosition(position);
  obj.transform().setLocalEulerAngles(euler);
  return obj;
}

// Returns null when the component could not be added, so callers must check before using the
// result.
plat::MeshRenderer* addRenderer(plat::SceneObject obj, std::shared_ptr<plat::Mesh> mesh,
                                std::shared_ptr<plat::Material> mat, bool enabled) {
  auto* r = obj.addComponent<plat::MeshRenderer>();
  if (!r) return nullptr;
  r->mesh = std::move(mesh);
  r->setSharedMaterial(std::move(mat));
  r->enabled = enabled;
  return r;
}

void registerTemplate(std::string_view path, std::function<void(plat::SceneObject root)> buildTree) {
  // The slots of this template, found once.
  std::vector<const BehaviourSlot*> slots;
  // The pointers lead into the static const table, so the callback can keep them for as long as it
  // lives.
  for (const BehaviourSlot& s : behaviourSlots())
    if (s.templatePath == path) slots.push_back(&s);
  plat::Resources::registerTemplate(std::string(path), [buildTree = std::move(buildTree), slots](plat::SceneObject root) {
    buildTree(root);
    // Read when a copy is made, not at registration, so a maker installed later also serves
    // templates registered earlier.
    const BehaviourMaker& m = maker();
    if (!m) return;
    for (const BehaviourSlot* s : slots) {
      // A slot whose node is not found in the built tree is skipped.
      plat::Transform node = s->node.empty() ? root.transform() : root.transform().find(s->node);
      if (node) m(node.object(), *s);
    }
  });
  registered().push_back(path);
}

}  // namespace build
}  // namespace game_assets
