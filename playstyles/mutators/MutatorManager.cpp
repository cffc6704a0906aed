/*
 * Swaps costumes by writing static values that other classes read. A switch takes back the
 * outgoing costume's extras, moves the list index, copies the new costume's row of the look table
 * into CharacterLogic and BattleScene, adds the new extras and announces the name. The extras go
 * first because they are picked by the index that is about to move. The set and remove functions
 * leave the index alone, so calling one directly does not change which costume counts as current.
 */
#include "playstyles/mutators/MutatorManager.h"

#include <cmath>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/ObstacleManager.h"
#include "battle/BattleLoadState.h"
#include "battle/BattleScene.h"
#include "frame/EasyDebug.h"
#include "menu/CustomBriefingOptions.h"
#include "menu/MenuScene.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Particles.h"
#include "platform/core/Resources.h"

namespace {

// Ends in a slash because dress() appends the look's helmet or crown to it, giving for example
// Spine/Spine1/Spine2/Neck/Head/helmet/penguin.
constexpr std::string_view kHead = "Spine/Spine1/Spine2/Neck/Head/";
constexpr std::string_view kShoulderPads = "Spine/Spine1/Spine2/futis_panssari";
constexpr std::string_view kScarf = "Spine/Spine1/Spine2/Neck/Head/penguin_huivi";

using Look = MutatorManager::CostumeLook;
using Sound = MutatorManager::TimeUpSound;

// The index is the seat: red, blue, orange, green, the same order in which dress() lists the
// battle scene's textures.
constexpr std::array<std::string_view, 4> kPlainHumans{"tenor_diffuse_red", "tenor_diffuse_blue", "tenor_diffuse_orange",
                                                       "tenor_diffuse_green"};
constexpr std::array<std::string_view, 4> kPlainRobots{"robot_brass_diffuse_red", "robot_brass_diffuse_blue",
                                                       "robot_brass_diffuse_orange", "robot_brass_diffuse_green"};
constexpr std::array<std::string_view, 4> kSanta{"tenor_diffuse_santaclaus", "tenor_diffuse_santaclaus",
                                                 "tenor_diffuse_santaclaus", "tenor_diffuse_santaclaus"};
constexpr std::array<std::string_view, 4> kPenguin{"tenor_diffuse_red_penguin", "tenor_diffuse_blue_penguin",
                                                   "tenor_diffuse_orange_penguin", "tenor_diffuse_green_penguin"};
constexpr std::array<std::string_view, 4> kSumo{"tenor_diffuse_red_sumo", "tenor_diffuse_blue_sumo",
                                                "tenor_diffuse_orange_sumo", "tenor_diffuse_green_sumo"};

// By the costume's value: None, Santa, Penguin, WrestleRush, SpringPlate.
constexpr std::array<Look, 5> kLooks{{
    {Sound::Default, "helmet/default", "crown/default", kPlainHumans, kPlainRobots},
    {Sound::Santa, "helmet/christmas", "crown/christmas", kSanta, kSanta},
    {Sound::Default, "helmet/penguin", "crown/penguin", kPenguin, kPenguin},
    {Sound::Sumo, "helmet/sumo", "crown/sumo", kSumo, kSumo},
    {Sound::Default, "helmet/futis", "crown/futis", kPlainHumans, kPlainRobots},
}};

BattleScene::Tex seatTexture(std::string_view name) {
  return BattleLoadState::assetSource().loadTexture(std::string(MutatorManager::TEXTURE_FOLDER) + std::string(name));
}

// Gives an empty transform when there is no main camera; the callers test for it before they use
// it.
plat::Transform stageCamera() {
  plat::Camera* camera = plat::Camera::main();
  return camera ? camera->transform() : plat::Transform{};
}

}  // namespace

// The list index is turned back into the costume's value, because the rows of kLooks follow the
// enum's values and not the list order. Penguin: index 2, value 2, third row; an unlisted value:
// index -1, so row 0, None.
const MutatorManager::CostumeLook& MutatorManager::look(GameModeMutator mutator) {
  const int i = indexOf(mutator);
  return kLooks[static_cast<size_t>(i < 0 ? 0 : static_cast<int>(availableMutators[static_cast<size_t>(i)]))];
}

int MutatorManager::indexOf(GameModeMutator mutator) {
  for (int i = 0; i <= maxIndex; ++i)
    if (availableMutators[static_cast<size_t>(i)] == mutator) return i;
  return -1;
}

void MutatorManager::setCurrentMutator(GameModeMutator mutator) {
  const int i = indexOf(mutator);
  // The -1 of an unlisted value must not be stored, as currentMutator() uses the index on the
  // array without a check.
  s_currentIndex = i < 0 ? 0 : i;
}

// --- switching ---------------------------------------------------------------------------------------

void MutatorManager::switchMutator(GameModeMutator selected) {
  // An unlisted value never equals the current costume, so it gets past this test even while None
  // is worn: None is then dressed and announced again.
  if (selected == currentMutator()) return;
  removeExtras(currentMutator());
  // The lowest list index holding the value; a value the list does not hold is None.
  setCurrentMutator(selected);
  // Reads the costume back instead of using the argument, which may have been replaced by None.
  applySet(currentMutator());
  announce();
}

void MutatorManager::switchMutator() {
  removeExtras(currentMutator());
  // With five costumes maxIndex is 4: from 3 the step goes to 4, from 4 it would be 5 and wraps to
  // 0.
  s_currentIndex = s_currentIndex + 1 > maxIndex ? 0 : s_currentIndex + 1;
  applySet(currentMutator());
  announce();
}

void MutatorManager::applySet(GameModeMutator mutator) {
  switch (mutator) {
    case GameModeMutator::Santa: setSanta(); return;
    case GameModeMutator::Penguin: setPenguin(); return;
    case GameModeMutator::WrestleRush: setSumo(); return;
    case GameModeMutator::SpringPlate: setAmerican(); return;
    case GameModeMutator::None: break;
  }
  setDefault();
}

void MutatorManager::removeExtras(GameModeMutator mutator) {
  switch (mutator) {
    case GameModeMutator::Santa: removeSanta(); return;
    case GameModeMutator::Penguin: removePenguin(); return;
    case GameModeMutator::WrestleRush: removeSumo(); return;
    case GameModeMutator::SpringPlate: removeAmerican(); return;
    case GameModeMutator::None: return;
  }
}

void MutatorManager::announce() {
  const std::string message = "Current mutator: " + std::string(gameModeMutatorName(currentMutator()));
  EasyDebug::Log("M", message);
  MenuScene* menu = BattleScene::m_menuScene;
  if (menu && menu->isLoaded()) menu->customBriefingSelected(CustomBriefingOptions::CustomMessage, message);
}

// --- the costume sets --------------------------------------------------------------------------------

void MutatorManager::dress(const CostumeLook& l) {
  switch (l.timeUpSound) {
    case TimeUpSound::Default: BattleScene::m_sound_timer_end = BattleScene::m_sound_timer_end_default; break;
    case TimeUpSound::Santa: BattleScene::m_sound_timer_end = BattleScene::m_sound_timer_end_santa; break;
    case TimeUpSound::Sumo: BattleScene::m_sound_timer_end = BattleScene::m_sound_timer_end_sumo; break;
  }
  // PATH_SCARF is not among the paths written here, so what setAmerican() puts there stays until
  // removeAmerican() changes it back.
  CharacterLogic::PATH_SPINE = "Spine";
  CharacterLogic::PATH_WINDUP_KEY = "Spine/Spine1/Spine2/veto/avain";
  CharacterLogic::PATH_HELMET = std::string(kHead) + std::string(l.helmet);
  CharacterLogic::PATH_CROWN = std::string(kHead) + std::string(l.crown);
  // Pointers, so that the loop assigns to the battle scene's own members; their order must match
  // the seat order of the look's names.
  BattleScene::Tex* humans[] = {&BattleScene::m_red, &BattleScene::m_blue, &BattleScene::m_orange, &BattleScene::m_green};
  BattleScene::Tex* robots[] = {&BattleScene::m_red_robot_brass, &BattleScene::m_blue_robot_brass,
                                &BattleScene::m_orange_robot_brass, &BattleScene::m_green_robot_brass};
  for (size_t seat = 0; seat < 4; ++seat) {
    *humans[seat] = seatTexture(l.humans[seat]);
    *robots[seat] = seatTexture(l.robots[seat]);
  }
}

void MutatorManager::setDefault() { dress(look(GameModeMutator::None)); }

void MutatorManager::setSanta() {
  dress(look(GameModeMutator::Santa));
  createSnowfall(SANTA_SNOWFALL);
}

void MutatorManager::setPenguin() {
  dress(look(GameModeMutator::Penguin));
  createSnowfall(PENGUIN_SNOWFALL);
  CharacterLogic::enableMaskVisuals();
  CharacterLogic::enableScarfVisuals();
}

void MutatorManager::setSumo() {
  dress(look(GameModeMutator::WrestleRush));
  CharacterLogic::enablePantsVisual();
}

void MutatorManager::setAmerican() {
  dress(look(GameModeMutator::SpringPlate));
  // The shoulder pads take the scarf's place.
  CharacterLogic::PATH_SCARF = std::string(kShoulderPads);
  ObstacleManager::enableObstacles();
  CharacterLogic::enableScarfVisuals();
  CharacterLogic::enableHelmetColoring();
}

void MutatorManager::removeSanta() { removeSnowfall(); }

void MutatorManager::removePenguin() {
  removeSnowfall();
  CharacterLogic::disableMaskVisuals();
  CharacterLogic::disableScarfVisuals();
}

void MutatorManager::removeSumo() { CharacterLogic::disablePantsVisual(); }

void MutatorManager::removeAmerican() {
  ObstacleManager::disableObstacles();
  CharacterLogic::disableScarfVisuals();
  CharacterLogic::disableHelmetColoring();
  // Back to the scarf, so that the penguin costume shows the scarf again after this one.
  CharacterLogic::PATH_SCARF = std::string(kScarf);
}

// --- snow --------------------------------------------------------------------------------------------

void MutatorManager::createSnowfall(float maxParticleAmount) {
  // Does not look for a snowfall that already hangs on the camera, so removeSnowfall() has to come
  // between two calls or both stay.
  const std::shared_ptr<plat::Template> snow = BattleLoadState::assetSource().loadTemplate(SNOWFALL_TEMPLATE);
  if (!snow) {
    plat::Log::errorF("MutatorManager: no snowfall template \"{0}\"; the costume goes on without snow", {SNOWFALL_TEMPLATE});
    return;
  }
  // Tested before the template is instantiated, so that no loose snow object is left in the scene
  // when there is no camera.
  plat::Transform camera = stageCamera();
  if (!camera) {
    plat::Log::error("MutatorManager: no stage camera to hang the snowfall on; the costume goes on without snow");
    return;
  }
  plat::SceneObject instance = plat::SceneObject::instantiate(snow);
  if (!instance) {
    plat::Log::errorF("MutatorManager: the snowfall template \"{0}\" made nothing; no snow", {SNOWFALL_TEMPLATE});
    return;
  }
  // removeSnowfall() looks the object up by this name under the camera, so both the name and the
  // parent are needed to get rid of it.
  instance.setName(SNOWFALL_NAME);
  plat::Transform t = instance.transform();
  // Read before the re-parenting and set again after it, so the template's own tilt ends up
  // relative to the camera, while scale and position are reset.
  const plat::Quaternion ownRotation = t.localRotation();
  t.setParent(camera, false);
  t.setLocalScale(plat::Vector3{1, 1, 1});
  t.setLocalPosition(plat::Vector3{0, 0, 0});
  t.setLocalRotation(ownRotation);
  // A tolerance instead of an exact float comparison: 1000 stops here, 2700 goes on.
  if (std::fabs(maxParticleAmount - SANTA_SNOWFALL) < 0.5f) return;  // the template's own settings
  if (auto* particles = instance.getComponentInChildren<plat::ParticleSystem>()) {
    particles->setMaxParticles(static_cast<int>(maxParticleAmount));
    // For 2700 flakes the rate is 0.15 x 2700 = 405 a second.
    particles->setEmissionRate(SNOWFALL_RATE_PER_PARTICLE * maxParticleAmount);
  }
}

void MutatorManager::removeSnowfall() {
  plat::Transform camera = stageCamera();
  // Immediate destruction is also what ends the loop below: an object that could still be found by
  // its name would be returned by find() again and again.
  if (!camera) return;
  // At once, so that a new snowfall made in the same frame is the only one left.
  for (plat::Transform snow = camera.find(SNOWFALL_NAME); snow; snow = camera.find(SNOWFALL_NAME))
    plat::SceneObject::destroyImmediate(snow.object());
}

void MutatorManager::resetForTests() {
  removeSnowfall();
  CharacterLogic::resetCostumeDefaults();
  ObstacleManager::disableObstacles();
  // Writes the index without dress() or an announcement, so this function itself loads no seat
  // textures.
  s_currentIndex = 0;
}
