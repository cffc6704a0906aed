/*
 * Checks AudioManager's static channels against the sources a headless engine really holds. Each
 * test gets one object carrying 28 sources: named channels, chant sources and a pool for one-shot
 * effects. Tests call the static functions and read clip, time, loop and volume back from the
 * sources. Collision sounds take a longer way: a fake table supplies the clips, a counter in
 * BattleScene picks the variant, and the pool plays it. The manager has to exist before any of
 * this, and once it goes the static pointers are forgotten.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "RoadSupport.h"
#include "platform/core/Audio.h"

namespace {

using plat::AudioClip;
using plat::AudioSource;
using Clip = std::shared_ptr<AudioClip>;

// Silent clips still have a length and a name. The name identifies what a source holds, and the
// length decides when it would run out.
Clip clip(const std::string& name, double seconds = 5) { return AudioClip::silence(name, seconds); }

// Members are destroyed in reverse order, so the guard, declared first, resets the statics after
// the engine has gone. The driver is built before SetUp creates the object the sources sit on.
class FrameRoadAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = plat::SceneObject::create("audio");
    manager = std::make_unique<AudioManager>(holder);
    manager->initialize();
  }
  // The manager is released here, while the engine that owns its sources is still running.
  void TearDown() override { manager.reset(); }

  road::StaticsGuard guard;
  plat::HeadlessDriver driver;
  plat::SceneObject holder;
  std::unique_ptr<AudioManager> manager;
};

TEST_F(FrameRoadAudio, TwentyEightSourcesInTheirOrderWithEffect1AsSeatZerosChant) {
  // Room for 64 means a 29th source would show up in the count instead of being cut off.
  AudioSource* all[64];
  ASSERT_EQ(plat::Audio::sources(all, 64), 28);
  // Creation order is part of the check: two music, six effect, eight chant and twelve pool
  // sources make 28.
  std::vector<AudioSource*> expected = {
      AudioManager::m_music_channel_1,  AudioManager::m_music_channel_2,  AudioManager::m_effect_channel_1,
      AudioManager::m_effect_channel_2, AudioManager::m_effect_channel_3, AudioManager::m_effect_channel_4,
      AudioManager::m_effect_channel_5, AudioManager::m_effect_channel_6};
  for (AudioSource* s : AudioManager::chantChannelsHigh) expected.push_back(s);
  for (AudioSource* s : AudioManager::chantChannelsLow) expected.push_back(s);
  ASSERT_EQ(AudioManager::m_effectChannelCount, 12);
  for (AudioSource* s : AudioManager::m_effectChannels) expected.push_back(s);
  for (int i = 0; i < 28; ++i) {
    EXPECT_EQ(all[i], expected[static_cast<size_t>(i)]) << "source " << i;
    EXPECT_EQ(all[i]->object(), holder) << "source " << i;
  }
  // The seat channels are no sources of their own but aliases of effect1 to effect4.
  EXPECT_EQ(AudioManager::chantChannels,
            (std::array<AudioSource*, 4>{AudioManager::m_effect_channel_1, AudioManager::m_effect_channel_2,
                                         AudioManager::m_effect_channel_3, AudioManager::m_effect_channel_4}));
  // Playing on start is off for music1, effect1 to effect4 and every high and low chant source.
  const bool playOnAwake[28] = {false, true, false, false, false, false, true, true, false, false, false, false,
                                false, false, false, false, true,  true, true, true, true,  true,  true,  true,
                                true,  true,  true,  true};
  // By index, the sources that do play on start are 1 (music2), 6 and 7 (effect5 and effect6) and
  // 16 to 27, the pool.
  for (int i = 0; i < 28; ++i) EXPECT_EQ(all[i]->playOnAwake, playOnAwake[i]) << "source " << i;

  // The same source: a play on one replaces what the other was playing.
  const Clip chant = clip("chant"), hit = clip("hit");
  // The looping chant on seat 0 is replaced by the hit on effect1, and its loop flag must go with
  // it.
  AudioManager::play(AudioManager::chantChannels[0], chant, true, 0.5f);
  AudioManager::play("effect1", hit, false, 1);
  EXPECT_EQ(AudioManager::chantChannels[0]->clip(), hit);
  EXPECT_FALSE(AudioManager::chantChannels[0]->loop);
}

TEST_F(FrameRoadAudio, NamedChannelsAndNamesOutsideTheEight) {
  const char* names[] = {"music1", "music2", "effect1", "effect2", "effect3", "effect4", "effect5", "effect6"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    const Clip c = clip(n);
    AudioManager::play(n, c, true, 0.25f);
    AudioSource* s = AudioManager::channel(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), c);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_TRUE(AudioManager::isPlaying(n));
    AudioManager::setVolume(n, 0.75f);
    EXPECT_FLOAT_EQ(s->volume(), 0.75f);
    AudioManager::pause(n);
    EXPECT_FALSE(AudioManager::isPlaying(n));
    // Stopping also takes the clip off the source, so a later search for clips finds nothing left
    // over from this name.
    AudioManager::stop(n);
    EXPECT_EQ(s->clip(), nullptr);
  }

  // Names must match exactly: a capital letter, a number out of range or a trailing space is not
  // corrected. Every source is then searched, to show that the stray clip did not land on some
  // other channel.
  for (const char* n : {"Music1", "effect7", "effect0", "music", "", "effect1 "}) {
    SCOPED_TRACE(n);
    AudioManager::play(n, clip("stray"), true, 1);
    AudioManager::setVolume(n, 0);
    AudioManager::pause(n);
    AudioManager::stop(n);
    EXPECT_EQ(AudioManager::channel(n), nullptr);
    EXPECT_FALSE(AudioManager::isPlaying(n));
    AudioSource* all[64];
    const int count = plat::Audio::sources(all, 64);
    for (int i = 0; i < count; ++i) EXPECT_EQ(all[i]->clip(), nullptr) << "source " << i;
  }
  // A missing source does nothing.
  AudioManager::play(static_cast<AudioSource*>(nullptr), clip("x"), false, 1);
  // The cast selects the overload that takes a source and not the one that takes a name.
  AudioManager::stop(static_cast<AudioSource*>(nullptr));
  AudioManager::setVolume(static_cast<AudioSource*>(nullptr), 1);
}

TEST_F(FrameRoadAudio, ShortClipAfterALongOneStartsFromTheBeginning) {
  AudioSource* s = AudioManager::m_music_channel_1;
  AudioManager::play("music1", clip("long", 10), false, 1);
  // Two frames after 6 s the position is well past the end of the 2 s clip that follows. Keeping
  // the old position would leave the new clip finished before it started, so play() has to go back
  // to 0.
  s->setTime(6);
  driver.runFrames(2);
  ASSERT_GT(s->time(), 2.0);
  AudioManager::play("music1", clip("short", 2), false, 1);
  EXPECT_DOUBLE_EQ(s->time(), 0);
  EXPECT_TRUE(s->isPlaying());

  // The same on the pool: the first pool source had played past the new clip's end.
  AudioSource* first = AudioManager::m_effectChannels[0];
  // The clip is set but not played, so this source counts as idle and the one-shot takes it, in
  // spite of the old position at 7 s.
  first->setClip(clip("old long", 10));
  first->setTime(7);
  AudioManager::playEffectWithPitch(clip("short one-shot", 1), 1.5f);
  EXPECT_EQ(first->clip()->name(), "short one-shot");
  EXPECT_DOUBLE_EQ(first->time(), 0);
  EXPECT_FLOAT_EQ(first->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(first->volume(), 1);
}

TEST_F(FrameRoadAudio, OneShotsTakeTheFirstIdleSourceAndTheThirteenthIsDropped) {
  // No frame runs between the shots, so none of them ends and each finds the next source in pool
  // order. That uses up all twelve.
  for (int i = 0; i < 12; ++i) AudioManager::playEffect(clip("shot" + std::to_string(i)), 0.5f);
  for (int i = 0; i < 12; ++i) {
    AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
    EXPECT_EQ(s->clip()->name(), "shot" + std::to_string(i));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->loop);
    EXPECT_FLOAT_EQ(s->pitch(), 1);
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
  }
  // With the pool full, a new shot is dropped and does not cut off one that is playing. The search
  // covers all sources, since it must not spill onto a named channel either.
  AudioManager::playEffect(clip("thirteenth"), 1);
  AudioSource* all[64];
  const int count = plat::Audio::sources(all, 64);
  for (int i = 0; i < count; ++i)
    EXPECT_TRUE(!all[i]->clip() || all[i]->clip()->name() != "thirteenth") << "source " << i;

  // Once one is idle again, it is the one taken.
  AudioManager::m_effectChannels[5]->stop();
  // A loop flag left from earlier use would make a one-shot repeat for good, so playEffect() has
  // to clear it.
  AudioManager::m_effectChannels[5]->loop = true;
  AudioManager::playEffect(clip("after"), 1);
  EXPECT_EQ(AudioManager::m_effectChannels[5]->clip()->name(), "after");
  EXPECT_FALSE(AudioManager::m_effectChannels[5]->loop);
}

// Five costume tables of five categories; each category's list holds `length` clips named
// "m<mutator>c<category>v<variant>".
class FakeCollisionTables : public ICollisionSoundTables {
 public:
  // The clip name carries its table, category and variant, so the tests can read from the pool
  // which list and position were used: "m2c3v1" is table 2, category 3, variant 1.
  explicit FakeCollisionTables(int length = 4) {
    for (int m = 0; m < 5; ++m)
      for (int c = 0; c < 5; ++c)
        for (int v = 0; v < length; ++v)
          lists[m][c].push_back(clip("m" + std::to_string(m) + "c" + std::to_string(c) + "v" + std::to_string(v), 1));
  }
  int currentMutator() const override { return mutator; }
  // There is no range check here. An index outside 0 to 4 has to be turned away by the caller
  // before it gets this far. The span is a view into lists, so it lasts only as long as this
  // object.
  std::span<const Clip> collisionClips(int m, int c) const override { return lists[m][c]; }
  // Handing out a reference to the real counter lets the tests set it beforehand and see how far
  // it has moved.
  int& collisionSoundCounter() override { return BattleScene::m_collisionSoundCounter; }

  int mutator = 0;
  std::vector<Clip> lists[5][5];
};

// The names of the clips the pool holds, in pool order.
std::vector<std::string> poolClips() {
  // Sources without a clip are skipped. Since a sound takes the first idle source, pool order
  // equals playing order as long as the pool was emptied beforehand.
  std::vector<std::string> out;
  for (int i = 0; i < AudioManager::m_effectChannelCount; ++i) {
    const AudioSource* s = AudioManager::m_effectChannels[static_cast<size_t>(i)];
    if (s->clip()) out.push_back(s->clip()->name());
  }
  return out;
}

TEST_F(FrameRoadAudio, CollisionClipsCycleThroughTheVariantsOfTheCostumesTable) {
  struct Case {
    const char* name;
    int mutator;
    std::vector<int> categories;
    std::vector<std::string> expected;
  };
  // The counter picks the variant and then moves on, wrapping after four: the fifth hit plays v0
  // again. It is not kept per category, so categories 0, 3, 1 give variants 0, 1, 2.
  const Case cases[] = {
      {"no costume, one category, round again", 0, {2, 2, 2, 2, 2}, {"m0c2v0", "m0c2v1", "m0c2v2", "m0c2v3", "m0c2v0"}},
      {"Santa", 1, {4, 4}, {"m1c4v0", "m1c4v1"}},
      {"Penguin, the counter is shared by categories", 2, {0, 3, 1}, {"m2c0v0", "m2c3v1", "m2c1v2"}},
      {"WrestleRush", 3, {2}, {"m3c2v0"}},
      {"SpringPlate", 4, {0, 0, 0, 0, 4}, {"m4c0v0", "m4c0v1", "m4c0v2", "m4c0v3", "m4c4v0"}},
  };
  FakeCollisionTables tables;
  AudioManager::setCollisionSoundTables(&tables);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stopping drops the clips of the previous case, which poolClips() would otherwise report
    // again.
    for (AudioSource* s : AudioManager::m_effectChannels) s->stop();
    BattleScene::m_collisionSoundCounter = 0;
    tables.mutator = c.mutator;
    for (int category : c.categories) AudioManager::playCollisionSound(category);
    EXPECT_EQ(poolClips(), c.expected);
    // Five hits leave the counter at 1, three leave it at 3.
    EXPECT_EQ(BattleScene::m_collisionSoundCounter, static_cast<int>(c.categories.size()) % 4);
  }
}

TEST_F(FrameRoadAudio, BadCollisionRequestsLogAnErrorAndPlayNothing) {
  struct Case {
    const char* name;
    bool haveTables;
    int listLength;
    int mutator;
    int category;
    int counter;
  };
  // In the third row the counter is 2 but the list holds positions 0 and 1 only, so the lookup has
  // to be refused, not wrapped. A refused request also leaves the counter where it was, so the
  // next good one plays the variant that was due.
  const Case cases[] = {
      {"category below 0", true, 4, 0, -1, 0},
      {"category above 4", true, 4, 0, 5, 0},
      {"list shorter than the counter", true, 2, 1, 3, 2},
      {"empty list", true, 0, 0, 0, 0},
      {"costume without a table", true, 4, 7, 0, 0},
      {"no tables yet", false, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCollisionTables tables(c.listLength);
    tables.mutator = c.mutator;
    // The tables live for one round of the loop, so each round sets its own, or none, before
    // playing.
    AudioManager::setCollisionSoundTables(c.haveTables ? &tables : nullptr);
    for (AudioSource* s : AudioManager::m_effectChannels) s->stop();
    BattleScene::m_collisionSoundCounter = c.counter;
    testsupport::LogCapture errors(plat::LogLevel::Error);
    AudioManager::playCollisionSound(c.category);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(poolClips().empty());
    EXPECT_EQ(BattleScene::m_collisionSoundCounter, c.counter);
  }
}

TEST_F(FrameRoadAudio, MissingCollisionTablesAreLoggedOnceUntilTablesAreSetAgain) {
  // Five contacts give one error: the message is held back after the first, or a battle without
  // tables would fill the log.
  AudioManager::setCollisionSoundTables(nullptr);
  {
    testsupport::LogCapture errors(plat::LogLevel::Error);
    for (int i = 0; i < 5; ++i) AudioManager::playCollisionSound(2);  // contact after contact
    EXPECT_EQ(errors.size(), 1u);
  }
  FakeCollisionTables tables;
  AudioManager::setCollisionSoundTables(&tables);
  // Setting tables again, even to null, allows the message once more.
  AudioManager::setCollisionSoundTables(nullptr);  // a new battle without tables is told again
  testsupport::LogCapture errors(plat::LogLevel::Error);
  AudioManager::playCollisionSound(2);
  AudioManager::playCollisionSound(2);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(poolClips().empty());
}

TEST_F(FrameRoadAudio, TheSourcesAreForgottenWithTheirManager) {
  // Once the manager is gone, names find no channel and the pool count is 0, so late calls have no
  // source to reach. TearDown then resets an already empty pointer, which does nothing.
  manager.reset();
  EXPECT_EQ(AudioManager::channel("music1"), nullptr);
  EXPECT_EQ(AudioManager::m_effectChannelCount, 0);
  AudioManager::playEffect(clip("late"), 1);  // nothing to play on, nothing breaks
  EXPECT_FALSE(AudioManager::isPlaying("effect1"));
}

}  // namespace
