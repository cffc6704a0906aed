// The tenor's looks and voice: costume parts, body texture, chants, crown, helmet, size, brightness and
// the speeds of his clips.
#include <string>

#include "actors/CharacterLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"

using plat::Vector3;

namespace {

float now() { return BattleScene::m_gameTime; }

// Guards the per-seat tables below, which have one entry for seats 0 to 3. The start value -1 of
// m_playerId fails here, and so does 4, although seatColor() knows a colour for it.
bool isSeat(int id) { return id >= 0 && id < BattleScene::kSeats; }

// An empty node or one without a mesh renderer is skipped silently, so callers can pass node(path)
// straight in even when the model lacks that costume part.
void setRendererEnabled(plat::SceneObject node, bool on) {
  if (!node) return;
  if (auto* r = node.getComponent<plat::MeshRenderer>()) r->enabled = on;
}

// A null texture leaves the present one in place, so art that failed to load does not blank the
// model.
void setRendererTexture(plat::SceneObject node, const std::shared_ptr<plat::Texture>& texture) {
  if (!node || !texture) return;
  if (auto* r = node.getComponent<plat::MeshRenderer>())
    if (plat::Material* m = r->material()) m->mainTexture = texture;
}

}  // namespace

// These paths and flags are static, so the reset reaches all tenors at once; models already on
// show are not touched here. The literals repeat the initialisers in the class and must be changed
// together with them.
void CharacterLogic::resetCostumeDefaults() {
  PATH_SPINE = "Spine";
  PATH_WINDUP_KEY = "Spine/Spine1/Spine2/veto/avain";
  PATH_HELMET = "Spine/Spine1/Spine2/Neck/Head/helmet/default";
  PATH_CROWN = "Spine/Spine1/Spine2/Neck/Head/crown/default";
  PATH_SCARF = "Spine/Spine1/Spine2/Neck/Head/penguin_huivi";
  PATH_FACE_MASK = "Spine/Spine1/Spine2/Neck/Head/penguin_nose";
  PATH_PANTS = "Spine/Spine1/sumo_pants";
  useScarves = false;
  useHelmetColoring = false;
  useBullTenor = true;
  useMasks = false;
  usePants = false;
}

// --- texture and voice -------------------------------------------------------------------------------

std::shared_ptr<plat::Texture> CharacterLogic::getDefaultPlayerTexture() const {
  // Seat order: 0 red, 1 blue, 2 orange, 3 green. The tables in setTexture() follow the same
  // order, so a tenor's scarf, pants and coloured helmet match his body.
  static constexpr const char* kPaths[] = {
      "Objects/RompCharacter/Textures/tenor_diffuse_red", "Objects/RompCharacter/Textures/tenor_diffuse_blue",
      "Objects/RompCharacter/Textures/tenor_diffuse_orange", "Objects/RompCharacter/Textures/tenor_diffuse_green"};
  if (!isSeat(m_playerId)) return nullptr;
  return plat::Resources::load<plat::Texture>(kPaths[m_playerId]);
}

void CharacterLogic::setTexture(bool human) {
  if (isSeat(m_playerId)) {
    const auto seat = static_cast<size_t>(m_playerId);
    // Filled at the call rather than kept static, so they hold the textures BattleScene has at
    // this moment.
    const BattleScene::Tex humans[] = {BattleScene::m_red, BattleScene::m_blue, BattleScene::m_orange,
                                       BattleScene::m_green};
    const BattleScene::Tex brass[] = {BattleScene::m_red_robot_brass, BattleScene::m_blue_robot_brass,
                                      BattleScene::m_orange_robot_brass, BattleScene::m_green_robot_brass};
    const BattleScene::Tex steel[] = {BattleScene::m_red_robot_steel, BattleScene::m_blue_robot_steel,
                                      BattleScene::m_orange_robot_steel, BattleScene::m_green_robot_steel};
    BattleScene::Tex texture;
    if (human) {
      texture = humans[seat];
    } else if (BattleScene::m_difficulty == Difficulty::HARD) {
      // No steel art is shipped: a hard computer player wears the brass body without the wind-up key.
      texture = steel[seat] ? steel[seat] : brass[seat];
    } else {
      texture = brass[seat];
    }
    setRendererTexture(node(PATH_SPINE), texture);
  }
  // Stands outside the seat check and goes by isHuman(), not by the `human` argument that chose
  // the texture. On low-end devices the key's renderer is left as it is.
  if (!BattleParams::LOW_END)
    setRendererEnabled(node(PATH_WINDUP_KEY), !isHuman() && BattleScene::m_difficulty != Difficulty::HARD);
}

// The high and low chants are assigned in Powerups alone; in other modes they keep what an earlier
// call gave them. The two signatures at the end depend on seat and player kind, not on the mode.
void CharacterLogic::setChant(bool human) {
  if (!isSeat(m_playerId)) return;
  const auto seat = static_cast<size_t>(m_playerId);
  switch (BattleScene::m_currentMode) {
    case Modes::Powerups:
      m_sound_chant = human ? BattleScene::m_sound_music1_chants[seat] : BattleScene::m_sound_music1_chants_robot_brass[seat];
      m_sound_chant_high =
          human ? BattleScene::m_sound_music1_chants_high[seat] : BattleScene::m_sound_music1_chants_robot_brass_high[seat];
      m_sound_chant_low =
          human ? BattleScene::m_sound_music1_chants_low[seat] : BattleScene::m_sound_music1_chants_robot_brass_low[seat];
      break;
    case Modes::FatLady:
      m_sound_chant = human ? BattleScene::m_sound_music3_chants[seat] : BattleScene::m_sound_music3_chants_robot_brass[seat];
      break;
    default:
      m_sound_chant = human ? BattleScene::m_sound_music1_chants[seat] : BattleScene::m_sound_music1_chants_robot_brass[seat];
      break;
  }
  m_sound_crown_signature =
      human ? BattleScene::m_sound_crown_signature[seat] : BattleScene::m_sound_crown_signature_robot_brass[seat];
  m_sound_ending_signature =
      human ? BattleScene::m_sound_ending_signature[seat] : BattleScene::m_sound_ending_signature_robot_brass[seat];
}

// --- crown -------------------------------------------------------------------------------------------

void CharacterLogic::setCrown(bool visible, bool sounds) {
  // Acts on a change of m_hasCrown, so a repeated call makes no second puff, glimmer or signature.
  // The flag changes even while the tenor is hidden; the picture and sound need a shown tenor with
  // a live entity.
  if (visible && !m_hasCrown) {
    m_hasCrown = true;
    if (m_visible && hasEntity()) {
      plat::SceneObject crown = node(PATH_CROWN);
      setRendererEnabled(crown, true);
      // applyBrightness() paints the crown whether or not its renderer is on, so it may still
      // carry an old grey. White clears that as the crown appears.
      if (crown) p_entityEngine->setScenePropColor(m_entityId, crown, plat::Color{1, 1, 1, 1});
      createSmokePuff();
      if (!BattleParams::LOW_END) {
        // A glimmer still held is removed before emplace() replaces its handle.
        if (m_glimmer) m_glimmer->remove();
        m_glimmer.emplace(p_entityEngine, BattleScene::m_glimmerEffectTemplate, m_networkObject.clientState.position, 0.0f);
      }
      if (sounds && !BattleScene::isPhantomMode()) playCrownSignature();
    }
  } else if (!visible && m_hasCrown) {
    m_hasCrown = false;
    if (m_visible && hasEntity()) {
      setRendererEnabled(node(PATH_CROWN), false);
      createSmokePuff();
    }
    // Not tied to m_visible: a crown lost while hidden must still take its glimmer along.
    if (!BattleParams::LOW_END && m_glimmer) {
      m_glimmer->remove();
      m_glimmer.reset();
    }
  }
  // Runs even when nothing changed, which brings the controller back in line with m_hasCrown.
  if (m_controller) m_controller->setCrown(m_hasCrown);
}

void CharacterLogic::playCrownSignature() {
  // Requests that come too early are dropped, not queued. A signature at 12.0 sets the next time
  // to 13.0: a call at 12.6 is silent, one at exactly 13.0 plays. Pauses do not count, since game
  // time stands still in them.
  if (nextMayPlaySignatureTime > now()) return;
  AudioManager::playEffect(m_sound_crown_signature, 1);
  nextMayPlaySignatureTime = now() + minimumSecondsBetweenSignatures;
}

// The glimmer only shows: headless it stays where the crown was put on, which spares working out the
// head's pose every frame. Its place feeds nothing but the picture: the physics sort of live entities is
// stable and the glimmer takes no part in the sweep, so where it sorts leaves the others' order alone.
void CharacterLogic::updateCharacterGlimmer(bool allowed) {
  if (!allowed || BattleParams::LOW_END || !m_glimmer || !plat::Engine::drawsFrames()) return;
  if (plat::SceneObject head = node(PATH_HEAD)) m_glimmer->setPosition(head.transform().position());
}

// A half-second puff a little above the crown's place (above the model's origin when it has none).
void CharacterLogic::puffAboveCrown(const std::shared_ptr<plat::Template>& effect) {
  if (!p_sceneProp.alive()) return;
  plat::SceneObject crown = node(PATH_CROWN);
  const Vector3 at = (crown ? crown.transform().position() : p_sceneProp.transform().position()) + Vector3{0, 0.4f, 0};
  // The handle is not kept, since nothing moves or removes the puff later, unlike the glimmer,
  // which follows the head and is held in m_glimmer.
  ParticleBurst(p_entityEngine, effect, at, 0.5f);
}

void CharacterLogic::sizeChangeEffect() { puffAboveCrown(BattleScene::m_puffEffectTemplate); }

void CharacterLogic::createSmokePuff() { puffAboveCrown(BattleScene::m_smallPuffEffectTemplate); }

// --- helmet and costume parts ------------------------------------------------------------------------

void CharacterLogic::setHelmet(bool visible) {
  // An unchanged value returns before the controller is told, unlike in setCrown().
  if (visible == isBullTenor) return;
  isBullTenor = visible;
  m_networkObject.clientState.hasHelmet = visible;
  // While hidden, or with useBullTenor off, the flag, the record and the controller change but the
  // bull state does not, so weight and size stay as they were.
  if (m_visible && useBullTenor) {
    if (visible) {
      enableHelmetVisual();
      toggleMaskByHelmet(true);
      // As with the crown, white clears a grey left by applyBrightness() while the helmet was off.
      if (plat::SceneObject helmet = node(PATH_HELMET); helmet && hasEntity())
        p_entityEngine->setScenePropColor(m_entityId, helmet, plat::Color{1, 1, 1, 1});
      setBullState(BullState::Enabled);
    } else {
      disableHelmetVisual();
      toggleMaskByHelmet(false);
      setBullState(BullState::Disabled);
    }
    refreshSize();
  }
  if (m_controller) m_controller->setHelmet(visible);
}

void CharacterLogic::enableHelmetVisual() {
  plat::SceneObject helmet = node(PATH_HELMET);
  setRendererEnabled(helmet, true);
  if (useHelmetColoring) setRendererTexture(helmet, getDefaultPlayerTexture());
}

void CharacterLogic::disableHelmetVisual() { setRendererEnabled(node(PATH_HELMET), false); }

// Mask and helmet exclude each other on the face. With useMasks off the mask's renderer is not
// touched at all.
void CharacterLogic::toggleMaskByHelmet(bool helmetOn) {
  if (!useMasks) return;
  if (helmetOn)
    disableFaceMask();
  else
    enableFaceMask();
}

void CharacterLogic::enableFaceMask() { setRendererEnabled(node(PATH_FACE_MASK), true); }
void CharacterLogic::disableFaceMask() { setRendererEnabled(node(PATH_FACE_MASK), false); }

void CharacterLogic::enableScarf() {
  plat::SceneObject scarf = node(PATH_SCARF);
  setRendererEnabled(scarf, true);
  setRendererTexture(scarf, getDefaultPlayerTexture());
}
void CharacterLogic::disableScarf() { setRendererEnabled(node(PATH_SCARF), false); }

void CharacterLogic::enablePants() {
  plat::SceneObject pants = node(PATH_PANTS);
  setRendererEnabled(pants, true);
  setRendererTexture(pants, getDefaultPlayerTexture());
}
void CharacterLogic::disablePants() { setRendererEnabled(node(PATH_PANTS), false); }

// --- size --------------------------------------------------------------------------------------------

void CharacterLogic::setSizeItemState(PowerItemState s) {
  m_sizeItemState = s;
  refreshSize();
}

void CharacterLogic::setBullState(BullState s) {
  m_bullState = s;
  refreshSize();
}

// Weight, physical scale and model scale are set together from one case, so they cannot drift
// apart. The model sizes are computed from the stored origScale and bullTenorScale, not from the
// present scale, so repeated calls do not add up.
void CharacterLogic::refreshSize() {
  if (!hasEntity()) return;
  float weight = 0, physical = 0;
  Vector3 model;
  switch (getSizeState()) {
    case -1: weight = 333; physical = 0.5f; model = origScale * 0.5f; break;
    case 0:
      // A sum of 0 has two causes. With helmet and shrinking item together the two cancel out in
      // the sum, yet he keeps the helmet's weight at half size; otherwise he has the plain mass
      // and full size.
      if (m_bullState == BullState::Enabled && m_sizeItemState == PowerItemState::Negative) {
        weight = BattleParams::MASS_WITH_HELMET;
        physical = 0.5f;
        model = origScale * 0.5f;
      } else {
        weight = BattleParams::MASS;
        physical = 1;
        model = origScale;
      }
      break;
    case 1: weight = BattleParams::MASS_WITH_HELMET; physical = 1.5f; model = bullTenorScale; break;
    // Physical and model scale are separate numbers: here the physical one doubles while the model
    // grows to 1.75 times origScale.
    case 2: weight = 6000; physical = 2; model = origScale * 1.75f; break;
    // An unlisted sum leaves weight and both scales untouched.
    default: return;
  }
  p_entityEngine->setEntityWeight(m_entityId, weight);
  p_entityEngine->setEntityPhysicalScale(m_entityId, physical);
  if (p_sceneProp.alive()) p_sceneProp.transform().setLocalScale(model);
}

// --- brightness --------------------------------------------------------------------------------------

void CharacterLogic::applyBrightness(float level) {
  if (!hasEntity()) return;
  const plat::Color grey{level, level, level, 1};
  // Looks the node up afresh by the current path, so a costume that redirects the helmet or crown
  // is followed; a missing node is skipped.
  auto paint = [&](const std::string& path) {
    if (plat::SceneObject n = node(path)) p_entityEngine->setScenePropColor(m_entityId, n, grey);
  };
  paint(PATH_SPINE);
  paint(PATH_HELMET);
  paint(PATH_CROWN);
  if (!BattleParams::LOW_END) paint(PATH_WINDUP_KEY);
}

void CharacterLogic::enlight(float level) {
  // Every brightness tween goes, so none of them is read again.
  m_tweener.removeAllTweens();
  // The old id would point at a removed tween; -1 stands for none.
  m_tween = -1;
  applyBrightness(level);
}

void CharacterLogic::fade(float level) {
  const FEntity* e = entity();
  // Red alone is enough because applyBrightness() paints greys with three equal channels. Starting
  // from the present value avoids a jump; without an entity the start is 1.
  const float from = e ? e->visualData.color.r : 1;
  m_tween = m_tweener.addTween(TweenStyle::in_out_quad, from, level, 0.5f, 0);
}

// Starts from full brightness whatever the model shows now, unlike fade().
void CharacterLogic::dimm() { m_tween = m_tweener.addTween(TweenStyle::in_out_quad, 1.0f, 0.5f, 1.0f, 0); }

void CharacterLogic::dimmflash() {
  m_tween = m_tweener.addTween(TweenStyle::in_out_quad, 1.0f, 0.25f, 1.0f, 0);
  // A negative id names no tween, so there is nothing to mirror.
  if (m_tween >= 0) m_tweener.setTweenMirror(m_tween);
  if (m_controller) m_controller->flash();
}

// --- clip speeds -------------------------------------------------------------------------------------

void CharacterLogic::setupAnimations() {
  plat::Animation* a = animation();
  if (!a) return;
  // Loop is set for the whole component first; the pass below then singles out Idle1 to Idle4 to
  // play once.
  a->setWrapMode(plat::WrapMode::Loop);
  for (int i = 0, n = a->stateCount(); i < n; ++i) {
    plat::AnimationState* s = a->stateAt(i);
    // Queued copies are passed over, so their speed and wrap mode stay as they are.
    if (!s || s->isQueuedCopy()) continue;
    const std::string& name = s->name();
    if (name == "Aria" || name == "Singing2") {
      s->speed = 1;
    } else if (name == "Standing") {
      s->speed = 0.75f;
    } else if (name == "Idle0") {
      s->speed = 0.25f;
    } else if (name == "Idle1" || name == "Idle2" || name == "Idle3" || name == "Idle4") {
      // At a quarter of normal speed a one-second clip lasts four seconds.
      s->speed = 0.25f;
      s->wrapMode = plat::WrapMode::Once;
    } else {
      // Catches each clip not named above, so a newly added one runs at 1.5 until it gets its own
      // branch. Names are matched exactly, case included.
      s->speed = 1.5f;
    }
  }
}
