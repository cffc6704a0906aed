/*
 * Fills the battle scene's static asset tables in a single pass and then lets the scene initialise
 * itself. Each path goes through a small helper for its kind, which asks the current asset source
 * and counts the request and the result. Device flags pick the variant assets first; the common
 * templates, textures and audio follow on every device. Since the tables are static, they outlive
 * the state, and a later loading writes over them.
 */
#include "battle/BattleLoadState.h"

#include <string>

#include "actors/BigGuyEffect.h"
#include "actors/ParticleBurst.h"
#include "actors/SmallGuyEffect.h"
#include "battle/BattleBehaviours.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "platform/core/Audio.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"

namespace {

// The default source: it passes each path to the engine's resources with the type wanted, so the
// same path asked as another kind is a different request.
class EngineAssetSource final : public IBattleAssetSource {
 public:
  std::shared_ptr<plat::Template> loadTemplate(std::string_view path) override {
    return plat::Resources::load<plat::Template>(path);
  }
  std::shared_ptr<plat::Texture> loadTexture(std::string_view path) override {
    return plat::Resources::load<plat::Texture>(path);
  }
  std::shared_ptr<plat::AudioClip> loadClip(std::string_view path) override {
    return plat::Resources::load<plat::AudioClip>(path);
  }
};

EngineAssetSource g_engineSource;
// Dereferenced at each load while it is set, so an installed source must stay alive until it is
// replaced or reset to null.
IBattleAssetSource* g_source = nullptr;

using BS = BattleScene;

}  // namespace

// Gives the file-local helpers a way to the private counters. It has to sit outside the unnamed
// namespace, because the header's friend declaration names a global struct; one declared inside
// would be another type without access.
struct BattleLoadCounting {
  static BattleLoadState::Counts& counts() { return BattleLoadState::s_counts; }
};

namespace {

// An asset asked of the source, counted as asked and, when it came, as found.
template <class Asset>
Asset counted(Asset asset, int& asked, int& found) {
  // Counted before the check, so a missing asset shows as a gap between the two numbers. The asset
  // is returned even when empty, and the caller stores it as it is.
  ++asked;
  if (asset) ++found;
  return asset;
}
// This helper and its two siblings, tex and clip, are the one route from this file to the source.
// A load that bypassed them would be missing from the counts.
BS::Tmpl tmpl(std::string_view path) {
  BattleLoadState::Counts& c = BattleLoadCounting::counts();
  return counted(BattleLoadState::assetSource().loadTemplate(path), c.templatesAsked, c.templatesFound);
}
BS::Tex tex(std::string_view path) {
  BattleLoadState::Counts& c = BattleLoadCounting::counts();
  return counted(BattleLoadState::assetSource().loadTexture(path), c.texturesAsked, c.texturesFound);
}
BS::Clip clip(std::string_view path) {
  BattleLoadState::Counts& c = BattleLoadCounting::counts();
  return counted(BattleLoadState::assetSource().loadClip(path), c.clipsAsked, c.clipsFound);
}

// The four per-seat clips prefix + 1..4 + suffix.
BS::SeatClips seatClips(std::string_view prefix, std::string_view suffix) {
  BS::SeatClips out;
  // Seats count from 0 and files from 1: seat 0 with the prefix "Sounds/music1_chant" and the
  // suffix "_high" gets "Sounds/music1_chant1_high".
  for (int i = 0; i < BS::kSeats; ++i)
    out[static_cast<size_t>(i)] = clip(std::string(prefix) + std::to_string(i + 1) + std::string(suffix));
  return out;
}

// "Sounds/collision" + category + variant a..d + suffix.
std::shared_ptr<const BS::ClipList> collisionCategory(int category, std::string_view suffix) {
  auto list = std::make_shared<BS::ClipList>();
  // Category 3 with "_santa" asks for "Sounds/collision3a_santa" to "Sounds/collision3d_santa". A
  // clip that is not found still takes its place as an empty entry, so the list has four entries
  // either way and its readers can meet an empty one.
  for (char variant : {'a', 'b', 'c', 'd'})
    list->push_back(clip("Sounds/collision" + std::to_string(category) + variant + std::string(suffix)));
  return list;
}

// Builds the default table first, then copies it for the costumes and swaps in their own lists.
// Copying a table copies pointers to lists, so a kept category costs no further loads; the five
// costume lists add 20 clip requests.
void loadCollisionTables() {
  BS::CollisionTable def{};
  for (int c = 0; c < AudioManager::kCollisionCategories; ++c)
    def[static_cast<size_t>(c)] = collisionCategory(c + 1, "");
  // The costume tables share the default lists of the categories they keep.
  BS::CollisionTable santa = def, penguin = def, sumo = def;
  // Indexes are one below the category in the file name: index 2 holds category 3 and index 4
  // holds category 5. The assignment replaces the pointer in this costume's table and leaves the
  // default list alone.
  santa[2] = collisionCategory(3, "_santa");
  santa[4] = collisionCategory(5, "_santa");
  penguin[4] = collisionCategory(5, "_penguin");
  sumo[2] = collisionCategory(3, "_sumo");
  sumo[4] = collisionCategory(5, "_sumo");
  BS::m_sound_m_collisions = def;
  BS::m_sound_m_collisions_santa = santa;
  BS::m_sound_m_collisions_penguin = penguin;
  BS::m_sound_m_collisions_sumo = sumo;
  // Football has no lists of its own and plays the default ones.
  BS::m_sound_m_collisions_football = def;
}

constexpr const char* kStages = "Levels/Opera/Textures/";

}  // namespace

void BattleLoadState::setAssetSource(IBattleAssetSource* source) { g_source = source; }
// Looked up afresh for every load, so a change of source affects the loads that follow and leaves
// assets already in the tables as they are.
IBattleAssetSource& BattleLoadState::assetSource() { return g_source ? *g_source : g_engineSource; }

void BattleLoadState::enter(IStatedObject* owner) {
  // Null when the owner is not a battle scene. The loading still runs in full then, and just the
  // scene's initialisation at the end is skipped.
  m_parent = dynamic_cast<BattleScene*>(owner);
  // Counts start from zero here and nowhere else in this file; a common step called on its own
  // adds to the last totals. As a check, the steps below ask for 10 textures on a low-end device
  // (2 stage, 8 tenor) and 26 otherwise (18 and 8).
  BattleLoadCounting::counts() = Counts{};
  // The game's behaviours that the templates carry must be known before anything is copied.
  BattleBehaviours::install();

  const std::string stages = kStages;
  if (BattleParams::LOW_END) {
    // The low-end branch sets the tenor and the stage textures and no more. The audience, hurt,
    // glimmer, flashbang and glass-crack templates and the auditorium textures are not assigned
    // here, so they keep what they held before, which is empty on a first loading.
    BS::m_playerCharacterTemplate = tmpl("Objects/RompCharacter/Tenor-animated-lowend");
    // Two textures serve all seven stages: each is loaded once and shared by seven fields, so a
    // stage change on such a device shows the same picture.
    const BS::Tex dark = tex(stages + "stage_original_dark-low");
    const BS::Tex light = tex(stages + "stage_original_light-low");
    for (BS::Tex* f : {&BS::m_stage_original_dark, &BS::m_stage_phantom_dark, &BS::m_stage_fatlady_dark,
                       &BS::stage_royalrumble_dark, &BS::stage_powerups_dark, &BS::stage_lastmanstanding_dark,
                       &BS::stage_icy_dark})
      *f = dark;
    for (BS::Tex* f : {&BS::m_stage_original_light, &BS::m_stage_phantom_light, &BS::m_stage_fatlady_light,
                       &BS::stage_royalrumble_light, &BS::stage_powerups_light, &BS::stage_lastmanstanding_light,
                       &BS::stage_icy_light})
      *f = light;
  } else {
    BS::m_playerCharacterTemplate = tmpl("Objects/RompCharacter/Tenor-animated");
    BS::m_raysTemplate = tmpl("Levels/Opera/Audience");
    BS::m_hurtEffectTemplate = tmpl("Effects/Particles/Hurt");
    BS::m_bigHurtEffectTemplate = tmpl("Effects/Particles/BigHurt");
    BS::m_glimmerEffectTemplate = tmpl("Effects/Particles/Glimmer");
    BS::m_superEffectTemplate = tmpl("Effects/Particles/FlashbangEffect");
    BS::glassCrackTemplate = tmpl("Effects/GlassCrack");
    BS::m_auditorium_full = tex(stages + "auditorium_full");
    BS::m_auditorium_empty = tex(stages + "auditorium_empty");
    BS::m_auditorium_full_phantom = tex(stages + "auditorium_full_phantom");
    BS::m_auditorium_empty_phantom = tex(stages + "auditorium_empty_phantom");
    BS::m_stage_original_dark = tex(stages + "stage_original_dark");
    BS::m_stage_original_light = tex(stages + "stage_original_light");
    BS::m_stage_phantom_dark = tex(stages + "stage_phantom_dark");
    BS::m_stage_phantom_light = tex(stages + "stage_phantom_light");
    BS::m_stage_fatlady_dark = tex(stages + "stage_fatlady_dark");
    BS::m_stage_fatlady_light = tex(stages + "stage_fatlady_light");
    BS::stage_royalrumble_dark = tex(stages + "stage_RoyalRumble_dark");
    BS::stage_royalrumble_light = tex(stages + "stage_RoyalRumble_light");
    BS::stage_powerups_dark = tex(stages + "stage_powerups_dark");
    BS::stage_powerups_light = tex(stages + "stage_powerups_light");
    BS::stage_lastmanstanding_dark = tex(stages + "stage_lastmanstanding_dark");
    BS::stage_lastmanstanding_light = tex(stages + "stage_lastmanstanding_light");
    // The icy stage's files carry the penguin name; the path has to follow the file, not the
    // field.
    BS::stage_icy_dark = tex(stages + "stage_penguin_dark");
    BS::stage_icy_light = tex(stages + "stage_penguin_light");
  }
  // (The tenor template's animation runs in the frame update: the engine's animation component does so
  // unless told to follow the physics step, and the tenor's builder never tells it.)

  if (!BattleParams::LOW_END_SOUND) {
    // Sound has its own flag, independent of the graphics one. With LOW_END_SOUND set, these
    // fourteen clips are not requested, and code that plays them must cope with empty fields.
    BS::m_sound_title_music = clip("Sounds/titlemusic");
    BS::m_sound_music1 = clip("Sounds/music1");
    BS::m_sound_audienceMurmur = clip("Sounds/audience_murmur");
    BS::m_sound_orchestraTuning = clip("Sounds/orchestra_tuning");
    BS::m_sound_music4 = clip("Sounds/music4");
    BS::m_sound_music3 = clip("Sounds/music3");
    BS::music_WilhelmTell = clip("Sounds/music_WilhelmTell");
    BS::music_LastManStanding = clip("Sounds/music5_largo_al_factotum");
    BS::lady_pushed1 = clip("Sounds/lady_pushed1");
    BS::lady_falling1 = clip("Sounds/lady_out1");
    BS::lady_entry_smash = clip("Sounds/lady_touchdown");
    BS::glass_crack = clip("Sounds/glass_crack2");
    // The grow and shrink sounds are stored on the effects that own them rather than in the
    // scene's tables.
    BigGuyEffect::soundGrow = clip("Sounds/powerup_grow");
    SmallGuyEffect::soundShrink = clip("Sounds/powerup_shrink");
  }

  // Has to come before the pools below, since it fills the two puff templates they are made from.
  // The other four come from the full-graphics branch above and can be empty on a low-end device.
  loadCommonTemplates();
  // The bursts' copies are made now, so the bursts in play allocate nothing.
  for (const BS::Tmpl* t : {&BS::m_hurtEffectTemplate, &BS::m_bigHurtEffectTemplate, &BS::m_glimmerEffectTemplate,
                            &BS::m_superEffectTemplate, &BS::m_puffEffectTemplate, &BS::m_smallPuffEffectTemplate})
    ParticleBurst::preparePool(*t);
  loadCommonTextures();
  loadCommonAudio();

  // Comes last so that the scene finds every table filled when it initialises.
  if (m_parent) m_parent->initialize();
}

void BattleLoadState::loadCommonTemplates() {
  BS::m_fatladyCharacterTemplate = tmpl("Objects/RompCharacter/FatLady-animated");
  BS::m_fatladyBalconyTemplate = tmpl("Levels/Opera/BalconyProp");
  BS::m_helmet_equip = tmpl("Objects/RompCharacter/helmet");
  BS::m_spotlightTemplate = tmpl("Levels/Opera/Spotlight");
  BS::m_spotlightConeTemplate = tmpl("Levels/Opera/SpotlightCone");
  BS::m_stageTemplate = tmpl("Levels/Opera/Stage");
  // The moon's field takes the template named "Sun".
  BS::m_moonTemplate = tmpl("Levels/Opera/Sun");
  BS::m_starTemplate = tmpl("Levels/Opera/Star");
  BS::m_phantomTemplate = tmpl("Levels/Opera/phantom");
  BS::m_puffEffectTemplate = tmpl("Effects/Particles/Puff");
  BS::m_smallPuffEffectTemplate = tmpl("Effects/Particles/SmallPuff");
}

void BattleLoadState::loadCommonTextures() {
  // A tenor texture is a prefix plus a colour, so the human and brass sets must offer the same
  // four colours: "tenor_diffuse_blue" pairs with "robot_brass_diffuse_blue".
  const std::string human = "Objects/RompCharacter/Textures/tenor_diffuse_";
  const std::string brass = "Objects/RompCharacter/Textures/robot_brass_diffuse_";
  BS::m_blue = tex(human + "blue");
  BS::m_orange = tex(human + "orange");
  BS::m_green = tex(human + "green");
  BS::m_red = tex(human + "red");
  BS::m_blue_robot_brass = tex(brass + "blue");
  BS::m_orange_robot_brass = tex(brass + "orange");
  BS::m_green_robot_brass = tex(brass + "green");
  BS::m_red_robot_brass = tex(brass + "red");
}

void BattleLoadState::loadCommonAudio() {
  BS::lady_sing_stage1 = clip("Sounds/lady_sing_stage1");
  BS::lady_entry_falling = clip("Sounds/lady_dropin6");
  BS::m_sound_music1_outro_long = clip("Sounds/music1_outro_long");
  BS::m_sound_music1_outro_short = clip("Sounds/music1_outro_short");
  BS::m_sound_outroCount1 = clip("Sounds/outro_count1");
  BS::m_sound_outroCount2 = clip("Sounds/outro_count2");
  BS::m_sound_outroCount3 = clip("Sounds/outro_count3");
  BS::m_sound_playerJoin1 = clip("Sounds/player_join1");
  BS::m_sound_playerJoin2 = clip("Sounds/player_join2");
  BS::m_sound_playerLeave = clip("Sounds/player_leave");
  BS::m_sound_wilhelmScream = clip("Sounds/WilhelmScream");
  BS::m_sound_tenor_disappear1 = clip("Sounds/tenor_disappear1");
  BS::m_sound_tenor_disappear2 = clip("Sounds/tenor_disappear2");

  // Each call asks for four clips, one per seat. The first act music has plain, high and low
  // chants for both humans and brass robots, 24 clips in all; the music3 chants come without high
  // and low variants, which makes 8.
  BS::m_sound_music1_chants = seatClips("Sounds/music1_chant", "");
  BS::m_sound_music1_chants_high = seatClips("Sounds/music1_chant", "_high");
  BS::m_sound_music1_chants_low = seatClips("Sounds/music1_chant", "_low");
  BS::m_sound_music1_chants_robot_brass = seatClips("Sounds/music1_chant", "_robot_brass");
  BS::m_sound_music1_chants_robot_brass_high = seatClips("Sounds/music1_chant", "_robot_brass_high");
  BS::m_sound_music1_chants_robot_brass_low = seatClips("Sounds/music1_chant", "_robot_brass_low");
  BS::m_sound_music3_chants = seatClips("Sounds/music3_chant", "");
  BS::m_sound_music3_chants_robot_brass = seatClips("Sounds/music3_chant", "_robot_brass");

  BS::m_sound_phantom_laugh_short1 = clip("Sounds/phantom_laugh_short1");
  BS::m_sound_phantom_laugh_short2 = clip("Sounds/phantom_laugh_short2");
  BS::m_sound_phantom_laugh_short3 = clip("Sounds/phantom_laugh_short3");
  BS::m_sound_laugh1 = clip("Sounds/phantom_laugh1");
  BS::m_sound_laugh2 = clip("Sounds/phantom_laugh2");
  BS::m_sound_laugh3 = clip("Sounds/phantom_laugh3");
  BS::m_sound_laugh4 = clip("Sounds/phantom_laugh4");
  for (int i = 0; i < 3; ++i) BS::m_sound_ahem[static_cast<size_t>(i)] = clip("Sounds/ahem" + std::to_string(i + 1));

  BS::m_sound_spot_signature = seatClips("Sounds/spotlight_signature", "");
  // The suffix here is "_brass", unlike the "_robot_brass" of the other per-seat sets.
  BS::m_sound_spot_signature_robot_brass = seatClips("Sounds/spotlight_signature", "_brass");
  BS::m_sound_actStart1 = clip("Sounds/act_start1");
  BS::m_sound_actStart2 = clip("Sounds/act_start2");
  BS::m_sound_actStart3 = clip("Sounds/act_start3");
  BS::m_sound_gui1 = clip("Sounds/gui1");
  BS::m_sound_gui2 = clip("Sounds/gui2");
  BS::m_sound_crown_signature = seatClips("Sounds/crown_signature", "");
  BS::m_sound_crown_signature_robot_brass = seatClips("Sounds/crown_signature", "_robot_brass");
  BS::m_sound_ending_signature = seatClips("Sounds/ending_signature", "");
  BS::m_sound_ending_signature_robot_brass = seatClips("Sounds/ending_signature", "_robot_brass");
  BS::m_sound_spotlight_on = clip("Sounds/spotlight_on");
  BS::m_sound_spotlight_flicker = clip("Sounds/spotlight_flicker");
  BS::m_sound_tenor_puff = clip("Sounds/tenor_puff");
  BS::m_sound_timer_end_default = clip("Sounds/timer_end");
  BS::m_sound_timer_end_santa = clip("Sounds/timer_end_santa");
  BS::m_sound_timer_end_sumo = clip("Sounds/timer_end_sumo");
  // The timer's end sound in use starts as the default one, with the costume versions kept beside
  // it. It reuses the clip loaded above, so it must follow that load and adds nothing to the
  // counts; each new loading puts the default back.
  BS::m_sound_timer_end = BS::m_sound_timer_end_default;
  // The plain alarm is the 10 s clip and the second alarm the 20 s one.
  BS::m_sound_timer_alarm = clip("Sounds/timer_alarm_10s");
  BS::m_sound_timer_alarm2 = clip("Sounds/timer_alarm_20s");
  BS::m_sound_timer_count = clip("Sounds/timer_count");

  // The list is static and appended to, so without the clear a second loading would leave ten
  // entries instead of five. The single fields need no such step, as assignment replaces them.
  BS::m_sound_m_audiences.clear();
  for (const char* p : {"Sounds/audience_pushed_off_stage1", "Sounds/audience_pushed_off_stage2",
                        "Sounds/audience_fall_off_stage1", "Sounds/audience_fall_off_stage2",
                        "Sounds/audience_fall_off_stage3"})
    BS::m_sound_m_audiences.push_back(clip(p));
  loadCollisionTables();
}
