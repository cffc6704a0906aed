// The asset manifest: it parses, names each path once, and lists what the game's loading tables load,
// with the lighter variants where the game picks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/manifest/Manifest.h"

namespace {

// Parsed once, on the first call, and shared by the tests below, which therefore must not change
// it. Parse faults do not stop the load but are gathered in the errors list, so a fault in the
// manifest can also surface as a missing entry in a later test.
const assets::Manifest& manifest() {
  static const assets::Manifest m = assets::load(GAME_ASSET_MANIFEST);
  return m;
}

TEST(SoundsManifest, ParsesWithoutFaults) {
  // Each fault is its own non-fatal failure, so one run lists them all.
  for (const std::string& e : manifest().errors) ADD_FAILURE() << e;
  // A floor on the count, since an empty manifest has no errors and would also pass the tests that
  // merely loop over its entries.
  EXPECT_GT(manifest().entries.size(), 200u);
}

TEST(SoundsManifest, NamesEveryPathOnce) {
  std::set<std::string> seen;
  // The insert reports false when the path is already in the set, which marks the second listing.
  // Paths are compared exactly, so two spellings that differ in case count as two paths.
  for (const assets::Entry& e : manifest().entries) EXPECT_TRUE(seen.insert(e.path).second) << e.path;
}

TEST(SoundsManifest, ListsTheLighterVariantsTheGameLoads) {
  struct Case {
    const char* variant;
    const char* full;
    assets::Kind kind;
  };
  // Two variants may point to one full asset, as the low and superlow card materials do. A variant
  // has the kind of its full version; the parser reports a pair of different kinds as a fault.
  const Case cases[] = {
      {"Objects/RompCharacter/Tenor-animated-lowend", "Objects/RompCharacter/Tenor-animated", assets::Kind::Template},
      {"Levels/Opera/Textures/stage_original_dark-low", "Levels/Opera/Textures/stage_original_dark", assets::Kind::Texture},
      {"Levels/Opera/Textures/stage_original_light-low", "Levels/Opera/Textures/stage_original_light", assets::Kind::Texture},
      {"graphics/LevelCardMaterial-low", "graphics/LevelCardMaterial", assets::Kind::Material},
      {"graphics/LevelCardMaterial-superlow", "graphics/LevelCardMaterial", assets::Kind::Material},
      {"graphics/esirippu-low", "graphics/esirippu", assets::Kind::Material},
      {"graphics/esirippu-yla-low", "graphics/esirippu-yla", assets::Kind::Material},
      {"graphics/DirectorUIMaterial-low", "graphics/DirectorUIMaterial", assets::Kind::Material},
      {"UI/UIMaterial-low", "UI/UIMaterial", assets::Kind::Material},
      {"UI/SplashMaterial-low", "UI/SplashMaterial", assets::Kind::Material},
  };
  for (const Case& c : cases) {
    const assets::Entry* v = manifest().find(c.variant);
    // Stops the test here, because the lines below read through the pointer.
    ASSERT_NE(v, nullptr) << c.variant;
    EXPECT_EQ(v->kind, c.kind) << c.variant;
    EXPECT_EQ(v->lowOf, c.full) << c.variant;
  }
  // Nothing else claims to be a lighter variant.
  size_t variants = 0;
  for (const assets::Entry& e : manifest().entries) variants += !e.lowOf.empty();
  // The sum above counts the entries that name a full version. Ten rows must match ten such
  // entries, so a variant added to the manifest needs a row in the table too.
  EXPECT_EQ(variants, std::size(cases));
}

TEST(SoundsManifest, MarksWhatALowEndDeviceSkips) {
  // A sample of the entries marked as loaded on full devices alone; the stage backdrops are
  // counted as a group further down.
  const char* skipped[] = {"Levels/Opera/Audience", "Effects/Particles/Hurt", "Effects/Particles/Glimmer",
                           "Effects/Particles/FlashbangEffect", "Effects/GlassCrack",
                           "Levels/Opera/Textures/auditorium_full_phantom", "Levels/Opera/Textures/stage_penguin_light",
                           "Levels/Opera/Textures/stage_RoyalRumble_dark"};
  for (const char* p : skipped) {
    const assets::Entry* e = manifest().find(p);
    ASSERT_NE(e, nullptr) << p;
    EXPECT_TRUE(e->fullOnly) << p;
  }
  size_t stageFull = 0;
  for (const assets::Entry& e : manifest().entries) {
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test. Entries with a full version are left out, which drops stage_original_dark-low and
    // stage_original_light-low. The flag then adds 1 or 0, so an unmarked backdrop lowers the
    // total.
    if (e.path.rfind("Levels/Opera/Textures/stage_", 0) == 0 && e.lowOf.empty()) stageFull += e.fullOnly;
  }
  EXPECT_EQ(stageFull, 14u);  // seven styles, dark and light
  // The counterpart: a character that low-end devices load as well must not carry the mark.
  EXPECT_FALSE(manifest().find("Objects/RompCharacter/FatLady-animated")->fullOnly);
}

TEST(SoundsManifest, TenorHasItsCostumeNodesOffAndItsClips) {
  const assets::Entry* low = manifest().find("Objects/RompCharacter/Tenor-animated-lowend");
  ASSERT_NE(low, nullptr);
  // A lighter variant has no nodes or clips of its own, and the parser rejects them there. The
  // layout lookup leads from the low-end tenor to the full one, which the next check confirms by
  // path.
  const assets::Entry& tenor = manifest().layoutOf(*low);
  ASSERT_EQ(tenor.path, "Objects/RompCharacter/Tenor-animated");
  const std::string head = "Spine/Spine1/Spine2/Neck/Head/";
  // The nodes that start switched off: these five, plus a helmet and a crown for each of the five
  // sets added below, fifteen in all.
  std::set<std::string> costume = {"Spine/Spine1/Spine2/veto/avain", head + "penguin_huivi", head + "penguin_nose",
                                   "Spine/Spine1/sumo_pants", "Spine/Spine1/Spine2/futis_panssari"};
  for (const char* c : {"default", "christmas", "penguin", "sumo", "futis"}) {
    costume.insert(head + "helmet/" + c);
    costume.insert(head + "crown/" + c);
  }
  std::set<std::string> listed;
  for (const assets::Node& n : tenor.nodes) {
    listed.insert(n.path);
    // Checks both directions at once: a costume node must be off, and any other node must be on. A
    // new costume node in the manifest therefore has to be added to the set above, or this line
    // fails for it.
    EXPECT_EQ(n.off, costume.count(n.path) == 1) << n.path;
  }
  // The loop above sees nothing but listed nodes, so a costume node missing from the manifest
  // would go unnoticed without this pass.
  for (const std::string& c : costume) EXPECT_TRUE(listed.count(c)) << c;
  EXPECT_TRUE(listed.count("Spine"));
  std::set<std::string> clips;
  for (const assets::Clip& c : tenor.clips) clips.insert(c.name);
  // Compares whole sets, so an extra clip fails as surely as a missing one. Renaming or adding a
  // tenor clip means changing this list too.
  EXPECT_EQ(clips, (std::set<std::string>{"Idle0", "Idle1", "Idle2", "Idle3", "Idle4", "Aiming", "Singing2", "Aria",
                                          "Running", "Standing", "Pushed", "Pushed-left", "Pushed-right",
                                          "Pushed-front"}));
}

TEST(SoundsManifest, GivesTheClipsTheGameWaitsOnALength) {
  struct Case {
    const char* templ;
    const char* clip;
  };
  // A clip may be listed without a length, and the parser accepts that. For these three the game
  // waits on the clip, so the length must be given.
  for (const Case& c : {Case{"Objects/RompCharacter/Tenor-animated", "Singing2"},
                        Case{"Objects/RompCharacter/FatLady-animated", "FatLadyEntry"},
                        Case{"Levels/Opera/phantom", "PhantomAnimation"}}) {
    const assets::Entry* e = manifest().find(c.templ);
    ASSERT_NE(e, nullptr) << c.templ;
    // Without this flag a clip that is not listed at all would pass, as the check on its length
    // would simply not run.
    bool found = false;
    for (const assets::Clip& clip : e->clips) {
      if (clip.name == c.clip) {
        found = true;
        EXPECT_TRUE(clip.seconds.has_value()) << c.clip;
      }
    }
    EXPECT_TRUE(found) << c.templ << " " << c.clip;
  }
  // The fat lady lands when her fall shadow, 3.2 s long and her spawn at 1.8 s, has shrunk away.
  for (const assets::Clip& clip : manifest().find("Objects/RompCharacter/FatLady-animated")->clips) {
    if (clip.name == "FatLadyEntry") {
      // The fall shadow lasts 3.2 s and she spawns at 1.8 s, which leaves 3.2 - 1.8 = 1.4 s for
      // her entry. A change to either time has to be carried into the manifest. The comparison
      // allows for floating-point rounding and nothing more.
      EXPECT_DOUBLE_EQ(*clip.seconds, 1.4);
    }
  }
}

TEST(SoundsManifest, MusicOutlastsItsActAndOutrosOutlastTheirCuts) {
  struct Case {
    const char* path;
    double atLeast;  // seconds the game lets it play before something cuts it
  };
  // The limits are exclusive: a track of exactly 90 s fails against a limit of 90. None of these
  // may loop, so the length alone has to cover the time.
  const Case cases[] = {
      {"Sounds/music1", 90}, {"Sounds/music3", 90}, {"Sounds/music5_largo_al_factotum", 90},
      {"Sounds/music_WilhelmTell", 60}, {"Sounds/music1_outro_short", 6.0}, {"Sounds/music1_outro_long", 11.5},
  };
  for (const Case& c : cases) {
    const assets::Entry* e = manifest().find(c.path);
    ASSERT_NE(e, nullptr) << c.path;
    EXPECT_EQ(e->kind, assets::Kind::Music) << c.path;
    // The length is optional in an entry, so it is tested before it is read.
    ASSERT_TRUE(e->seconds) << c.path;
    EXPECT_GT(*e->seconds, c.atLeast) << c.path;
    EXPECT_FALSE(e->loop) << c.path;
  }
  EXPECT_TRUE(manifest().find("Sounds/music4")->loop);
  EXPECT_TRUE(manifest().find("Sounds/titlemusic")->loop);
}

TEST(SoundsManifest, HasEverySoundOfTheGamesTables) {
  // Builds the wanted paths from the same patterns of number and suffix that name the clips, then
  // looks them all up at the end. Paths may occur more than once in the list, which costs a second
  // lookup and changes nothing.
  std::vector<std::string> want;
  for (int s = 1; s <= 4; ++s) {
    std::string n = std::to_string(s);
    // Six versions of each of the four chants: three pitches for the plain voice and three for the
    // brass robot. For singer 2, the suffix "_high" gives Sounds/music1_chant2_high.
    for (const char* suffix : {"", "_high", "_low", "_robot_brass", "_robot_brass_high", "_robot_brass_low"}) {
      want.push_back("Sounds/music1_chant" + n + suffix);
    }
    for (const char* suffix : {"", "_robot_brass"}) {
      want.push_back("Sounds/music3_chant" + n + suffix);
      want.push_back("Sounds/crown_signature" + n + suffix);
      want.push_back("Sounds/ending_signature" + n + suffix);
    }
    want.push_back("Sounds/spotlight_signature" + n);
    want.push_back("Sounds/spotlight_signature" + n + "_brass");
  }
  // Collision lists: five categories of four clips for every costume.
  const char* costumes[] = {"", "_santa", "_penguin", "_sumo"};
  // The categories in which each costume has clips of its own, in the order of the costumes above.
  // The first set is empty because the plain costume adds no suffix.
  const std::set<int> own[] = {{}, {3, 5}, {5}, {3, 5}};
  for (int k = 0; k < 4; ++k) {
    for (int c = 1; c <= 5; ++c) {
      // The string object matters: looping over the bare literal would also visit its closing zero
      // character and put it into a path.
      for (char v : std::string("abcd")) {
        // A costume without its own clips in a category falls back to the plain ones. The penguin
        // (k = 2) gives Sounds/collision3a for category 3, but Sounds/collision5a_penguin for
        // category 5.
        want.push_back("Sounds/collision" + std::to_string(c) + v + (own[k].count(c) ? costumes[k] : ""));
      }
    }
  }
  for (int line = 1; line <= 10; ++line) want.push_back("English/ebr_id_" + std::to_string(line) + "_a");
  for (const char* p : {"Sounds/powerup_bomb", "Sounds/__beep", "sounds/gui3", "Sounds/timer_end_santa",
                        "Sounds/timer_end_sumo", "Sounds/audience_fall_off_stage3", "Sounds/phantom_laugh4",
                        "Sounds/ahem3", "Sounds/outro_count3", "Sounds/act_start3", "Sounds/lady_dropin6"}) {
    want.push_back(p);
  }
  for (const std::string& p : want) {
    const assets::Entry* e = manifest().find(p);
    // Tests the pointer before the kind and does not stop on failure, so one run names all missing
    // sounds.
    EXPECT_TRUE(e && e->kind == assets::Kind::Sound) << p;
  }
}

// The paths, nodes and clips the game's code names, written out here once more: a slip made the same way
// in the manifest and in the code that reads it would pass every other check.
TEST(SoundsManifest, SpellsTheNamesTheGameAsksFor) {
  using assets::Kind;
  // Rows may stop after any field from the path on, as the rest have defaults. An empty list or a
  // null pointer means that nothing is checked for that part, not that the entry must lack it.
  struct Case {
    Kind kind;
    const char* path;
    std::vector<const char*> nodes = {};
    std::vector<const char*> clips = {};
    const char* triggerLayer = nullptr;
    const char* animTrigger = nullptr;
  };
  const std::string head = "Spine/Spine1/Spine2/Neck/Head/";
  // Not const, because the texture rows are appended below; they need no more than a kind and a
  // path.
  std::vector<Case> cases = {
      {Kind::Template, "Objects/RompCharacter/FatLady-animated",
       {"Spine", "Spine/Spine1/Spine2/Neck/Head/helmet", "Spine/Spine1/Spine2/Neck/Head/crown"},
       {"FatLadyEntry", "StageSing", "Idle1", "StagePushed-Back", "StagePushed-Left", "StagePushed-Right",
        "StagePushed-Front"}},
      {Kind::Template, "Objects/RompCharacter/Tenor-animated", {"Spine", "Spine/Spine1/Spine2/veto/avain"},
       {"Idle0", "Aria", "Aiming"}},
      {Kind::Template, "Powerups/MegaMushroom", {}, {}, "Powerups"},
      {Kind::Template, "Powerups/MiniMushroom", {}, {}, "Powerups"},
      {Kind::Template, "Powerups/Shout", {}, {}, "Powerups"},
      {Kind::Template, "Powerups/Bomb", {}, {}, "Powerups"},
      {Kind::Template, "Levels/Opera/CarriedBomb", {}, {"tiktiktik", "ItemPulse"}},
      {Kind::Template, "Objects/TackleDummy", {}, {}, nullptr, "Bounce"},
      {Kind::Template, "Levels/Opera/BalconyProp", {}, {"BalconySing"}},
      {Kind::Template, "Levels/Opera/phantom", {}, {"PhantomAnimation"}},
      {Kind::Template, "Effects/Particles/Puff"},
      {Kind::Template, "Effects/Particles/SmallPuff"},
      {Kind::Template, "Effects/Particles/Hurt"},
      {Kind::Template, "Effects/Particles/Glimmer"},
      {Kind::Template, "Effects/Particles/FlashbangEffect"},
      {Kind::Template, "Effects/GlassCrack"},
      {Kind::Template, "Objects/RompCharacter/lumisade_prefab"},
      {Kind::Material, "UI/UIMaterial"},
      {Kind::Material, "UI/UIMaterial-low"},
      {Kind::Material, "UI/SplashMaterial"},
      {Kind::Material, "UI/SplashMaterial-low"},
      {Kind::Material, "Effects/IngameSpriteMaterial"},
      {Kind::Material, "Fonts/Badad/material"},
      {Kind::Material, "Fonts/Quadranta/material"},
  };
  // Seat textures: the tenors' by seat, the brass robots', and the costume sets'.
  const char* textures[] = {
      "Objects/RompCharacter/Textures/tenor_diffuse_red",
      "Objects/RompCharacter/Textures/tenor_diffuse_blue",
      "Objects/RompCharacter/Textures/tenor_diffuse_orange",
      "Objects/RompCharacter/Textures/tenor_diffuse_green",
      "Objects/RompCharacter/Textures/robot_brass_diffuse_red",
      "Objects/RompCharacter/Textures/robot_brass_diffuse_blue",
      "Objects/RompCharacter/Textures/robot_brass_diffuse_orange",
      "Objects/RompCharacter/Textures/robot_brass_diffuse_green",
      "Objects/RompCharacter/Textures/tenor_diffuse_santaclaus",
      "Objects/RompCharacter/Textures/tenor_diffuse_red_penguin",
      "Objects/RompCharacter/Textures/tenor_diffuse_blue_penguin",
      "Objects/RompCharacter/Textures/tenor_diffuse_orange_penguin",
      "Objects/RompCharacter/Textures/tenor_diffuse_green_penguin",
      "Objects/RompCharacter/Textures/tenor_diffuse_red_sumo",
      "Objects/RompCharacter/Textures/tenor_diffuse_blue_sumo",
      "Objects/RompCharacter/Textures/tenor_diffuse_orange_sumo",
      "Objects/RompCharacter/Textures/tenor_diffuse_green_sumo",
      "Levels/Opera/Textures/auditorium_full",
      "Levels/Opera/Textures/auditorium_empty",
      "Levels/Opera/Textures/auditorium_full_phantom",
      "Levels/Opera/Textures/auditorium_empty_phantom",
      "Levels/Opera/Textures/stage_original_dark",
      "Levels/Opera/Textures/stage_original_light",
      "Levels/Opera/Textures/stage_original_dark-low",
      "Levels/Opera/Textures/stage_original_light-low",
      "Levels/Opera/Textures/stage_phantom_dark",
      "Levels/Opera/Textures/stage_phantom_light",
      "Levels/Opera/Textures/stage_fatlady_dark",
      "Levels/Opera/Textures/stage_fatlady_light",
      "Levels/Opera/Textures/stage_RoyalRumble_dark",
      "Levels/Opera/Textures/stage_RoyalRumble_light",
      "Levels/Opera/Textures/stage_powerups_dark",
      "Levels/Opera/Textures/stage_powerups_light",
      "Levels/Opera/Textures/stage_lastmanstanding_dark",
      "Levels/Opera/Textures/stage_lastmanstanding_light",
      "Levels/Opera/Textures/stage_penguin_dark",
      "Levels/Opera/Textures/stage_penguin_light",
  };
  for (const char* t : textures) cases.push_back({Kind::Texture, t});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const assets::Entry* e = manifest().find(c.path);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, c.kind);
    // Nodes and clips are looked up in the layout, which for a lighter variant belongs to the full
    // entry. Colliders and animation triggers are read from the entry itself.
    const assets::Entry& layout = manifest().layoutOf(*e);
    for (const char* n : c.nodes) {
      // Asks that the name be present and lets the entry hold others, unlike the tenor's exact
      // clip list in the test above.
      EXPECT_TRUE(std::any_of(layout.nodes.begin(), layout.nodes.end(), [&](const assets::Node& x) { return x.path == n; }))
          << "node " << n;
    }
    for (const char* clip : c.clips) {
      EXPECT_TRUE(std::any_of(layout.clips.begin(), layout.clips.end(), [&](const assets::Clip& x) { return x.name == clip; }))
          << "clip " << clip;
    }
    if (c.triggerLayer) {
      // Compares the whole list, so the entry must have exactly one trigger collider, on this
      // layer. The animation trigger below is held to the same rule.
      EXPECT_EQ(e->triggerColliders, std::vector<std::string>{c.triggerLayer});
    }
    if (c.animTrigger) {
      EXPECT_EQ(e->animTriggers, std::vector<std::string>{c.animTrigger});
    }
  }
  // The tenor's helmet and crown for every costume set, under his head.
  const assets::Entry& tenor = *manifest().find("Objects/RompCharacter/Tenor-animated");
  for (const char* set : {"default", "christmas", "penguin", "sumo", "futis"}) {
    for (const std::string& n : {head + "helmet/" + set, head + "crown/" + set}) {
      EXPECT_TRUE(std::any_of(tenor.nodes.begin(), tenor.nodes.end(), [&](const assets::Node& x) { return x.path == n; }))
          << n;
    }
  }
  // Particle templates say so.
  for (const char* p : {"Effects/Particles/Puff", "Effects/Particles/SmallPuff", "Effects/Particles/Hurt",
                        "Effects/Particles/Glimmer", "Effects/Particles/FlashbangEffect"}) {
    // The flag is separate from the kind: these entries are templates like the rest, and leaving
    // out their particles line would not fail the kind check above.
    EXPECT_TRUE(manifest().find(p)->particles) << p;
  }
}

TEST(SoundsManifest, ReportsEachFaultWithItsLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"model Foo", "line 1: unknown kind"},
      {"sound Sounds/a 1\nsound Sounds/a 2", "line 2: Sounds/a is listed twice"},
      {"sound Sounds/a", "no length"},
      {"sound Sounds/a -1", "not a positive number"},
      {"sound Sounds/a 1x", "not a positive number"},
      {"sound Sounds/a 1\n  say hello", "line 2: Sounds/a: say under an entry that is not speech"},
      {"sound English/x speech", "line 1: English/x: speech without a say line"},
      {"texture T/a low-of=T/b", "not listed"},
      {"texture T/b\nmaterial T/a low-of=T/b", "of another kind"},
      {"texture T/a\n  node Spine", "line 2: T/a: \"node\" on a texture"},
      {"template A\ntemplate B low-of=A\n  clip Idle", "line 3: B: a lighter variant takes its layout"},
      {"template A\n  node Spine on", "node wants a path"},
      {"template A\n  clip Aria 0", "is not positive"},
      {"template A\n  clip Aria\n  clip Aria", "clip Aria twice"},
      {"texture T/a loop", "unknown flag \"loop\""},
      {"  node Spine", "line 1: \"node\" belongs to no entry"},
      {"template A\n  wobble", "unknown detail \"wobble\""},
  };
  for (const Case& c : cases) {
    assets::Manifest m = assets::parse(c.text);
    ASSERT_FALSE(m.ok()) << c.text;
    bool found = false;
    // Looks through all messages, since one fault may lead to further ones and their order is not
    // part of the test.
    for (const std::string& e : m.errors) found = found || e.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << c.text << "\n  got: " << m.errors.front();
  }
}

TEST(SoundsManifest, ReadsDetailsFlagsAndComments) {
  // One text with each form the reader accepts: comments on their own line and after a value, a
  // blank line, indented details, flags, a looping track and a spoken line.
  assets::Manifest m = assets::parse(
      "# a comment\n"
      "template Levels/X full-only   # trailing\n"
      "  node Spine/Head off\n"
      "  clip Sing 2.5   # waited on\n"
      "  behaviour PowerupItem effectWhenTriggered=Bomb\n"
      "  collider trigger layer=Powerups\n"
      "  animtrigger Bounce\n"
      "  particles\n"
      "\n"
      "music Sounds/m 32 loop\n"
      "sound English/ebr_id_1_a speech\n"
      "  say   Ready for act two?  \n");
  // The message is built on failure alone, so taking the first error does no harm when the list is
  // empty.
  ASSERT_TRUE(m.ok()) << m.errors.front();
  ASSERT_EQ(m.entries.size(), 3u);
  const assets::Entry& t = m.entries[0];
  EXPECT_TRUE(t.fullOnly);
  ASSERT_EQ(t.nodes.size(), 1u);
  EXPECT_TRUE(t.nodes[0].off);
  ASSERT_EQ(t.clips.size(), 1u);
  EXPECT_DOUBLE_EQ(*t.clips[0].seconds, 2.5);
  ASSERT_EQ(t.behaviours.size(), 1u);
  // The arguments leave out the behaviour's name and keep each name=value pair as one string,
  // without splitting it.
  EXPECT_EQ(t.behaviours[0].args, std::vector<std::string>{"effectWhenTriggered=Bomb"});
  EXPECT_EQ(t.triggerColliders, std::vector<std::string>{"Powerups"});
  EXPECT_EQ(t.animTriggers, std::vector<std::string>{"Bounce"});
  EXPECT_TRUE(t.particles);
  EXPECT_TRUE(m.entries[1].loop);
  EXPECT_DOUBLE_EQ(*m.entries[1].seconds, 32.0);
  EXPECT_TRUE(m.entries[2].speech);
  // Speech may go without a length, where a plain sound without one is a fault.
  EXPECT_FALSE(m.entries[2].seconds);
  // The spaces around the words are dropped: three before and two after in the text above.
  EXPECT_EQ(m.entries[2].say, "Ready for act two?");
  EXPECT_EQ(m.entries[2].line, 11);
}

}  // namespace
