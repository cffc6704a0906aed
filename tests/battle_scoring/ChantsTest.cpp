// The highlight's chant volumes, the chant loops of an act (muted start, stop, resume after a pause),
// the style's music with its pause and resume, the outros, and the chant fades ending on time.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "platform/core/Time.h"
#include "tests/battle_scoring/ScoringSupport.h"

namespace {

using namespace scoring;

// Plays the battle's chants, music and outros on the AudioManager's channels and reads back each
// source's clip, volume, loop flag and position. The cases set the shared statics by hand (style,
// holder, pause times, game clock), call one sound function, and let run or fixedStep move time
// on. Holders 0 to 3 are the seats, whose normal chants sound on effect1 to effect4; holder 4 is
// the lady on effect5, and -1 is nobody. Chant loops must be started before a highlight can make
// one heard, and a pause position must be read before the chants are stopped.
struct SeatVolumes {
  float normal, high, low;
};

SeatVolumes volumesOf(int seat) {
  const auto s = static_cast<size_t>(seat);
  return {volume(AudioManager::chantChannels[s]), volume(AudioManager::chantChannelsHigh[s]),
          volume(AudioManager::chantChannelsLow[s])};
}

// Covers the three sources of every seat but not the lady's effect5, which a case has to set
// itself.
void setAllChantVolumes(float v) {
  for (auto* set : {&AudioManager::chantChannels, &AudioManager::chantChannelsHigh, &AudioManager::chantChannelsLow})
    for (plat::AudioSource* s : *set) AudioManager::setVolume(s, v);
}

// Each seat gets three clips with names of their own, so comparing clips tells both seats and
// voices apart. The sizes go back to neutral at the end because cases grow or shrink tenors, and
// the size decides which voice is heard.
class Chants : public ScoringTest {
 protected:
  void SetUp() override {
    ScoringTest::SetUp();
    // Every seat gets chant clips of its own, long enough to move.
    for (int s = 0; s < 4; ++s) {
      tenor(s).m_sound_chant = longClip("chant" + std::to_string(s));
      tenor(s).m_sound_chant_high = longClip("high" + std::to_string(s));
      tenor(s).m_sound_chant_low = longClip("low" + std::to_string(s));
    }
    BS::lady_sing_stage1 = longClip("lady");
  }
  void TearDown() override {
    for (int s = 0; s < 4; ++s) tenor(s).setSizeItemState(PowerItemState::Neutral);
    ScoringTest::TearDown();
  }
};

TEST_F(Chants, TheNewHolderIsHeardInTheVoiceOfHisSize) {
  struct Case {
    const char* name;
    PowerItemState size;
    SeatVolumes expected;
  };
  // The volumes are listed as normal, high, low, so a grown tenor sings on the low source and a
  // shrunk one on the high source.
  const Case cases[] = {{"normal", PowerItemState::Neutral, {1, 0, 0}},
                        {"grown", PowerItemState::Positive, {0, 0, 1}},
                        {"shrunk", PowerItemState::Negative, {0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Half volume lies between the two values a highlight writes, so silencing, raising and
    // leaving alone can all be told apart.
    setAllChantVolumes(0.5f);
    BS::m_highlightedPlayer = 1;  // the previous holder, heard on his normal voice
    BS::m_highlightedArray = {false, true, false, false};
    AudioManager::setVolume(AudioManager::chantChannels[1], 1);
    // These leftovers differ from what a handover leaves: the cone lock must be released, the note
    // state zeroed, and both time stamps set to the game time of 12.
    BS::m_mainSpotlight->m_doNotTurnCone = true;
    BS::m_noteState = 3;
    BS::m_gameTime = 12;
    tenor(2).setSizeItemState(c.size);

    BS::highLightPlayer(2);
    const SeatVolumes v = volumesOf(2);
    EXPECT_FLOAT_EQ(v.normal, c.expected.normal);
    EXPECT_FLOAT_EQ(v.high, c.expected.high);
    EXPECT_FLOAT_EQ(v.low, c.expected.low);
    const SeatVolumes old = volumesOf(1);
    // A sum of zero covers all three voices, including the high and low ones that stood at 0.5.
    EXPECT_FLOAT_EQ(old.normal + old.high + old.low, 0) << "the previous holder falls silent";
    EXPECT_FLOAT_EQ(volumesOf(0).normal, 0.5f) << "the others are left alone";

    EXPECT_EQ(BS::m_highlightedPlayer, 2);
    EXPECT_EQ(BS::m_highlightedArray, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(BS::m_mainSpotlight->m_target, 2);
    EXPECT_FALSE(BS::m_mainSpotlight->m_doNotTurnCone);
    EXPECT_EQ(BS::m_noteState, 0);
    EXPECT_FLOAT_EQ(BS::m_lastHighlightChange, 12);
    EXPECT_FLOAT_EQ(BS::m_lastPointsAwarded, 12);
  }
}

TEST_F(Chants, AnActStartsWithEveryChantLoopingSilently) {
  for (Modes mode : {Modes::Original, Modes::Powerups}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // Clears the sources of the pass before, so what plays afterwards was started by this pass.
    BS::stopChants();
    BS::m_currentMode = mode;
    // A fade left over from earlier must be cancelled by the start.
    BS::chantFadeState = AudioFadeStatus::FadeOut;
    BS::playMutedChants();
    EXPECT_EQ(BS::chantFadeState, AudioFadeStatus::NoFade);
    // Of the two styles tried, only the power-up style runs the high and low loops beside the
    // normal one; in the other they must stay idle.
    const bool both = mode == Modes::Powerups;
    for (int s = 0; s < 4; ++s) {
      const auto i = static_cast<size_t>(s);
      plat::AudioSource* normal = AudioManager::chantChannels[i];
      EXPECT_EQ(normal->clip(), tenor(s).getChant());
      EXPECT_TRUE(normal->isPlaying() && normal->loop);
      EXPECT_FLOAT_EQ(normal->volume(), 0);
      EXPECT_EQ(AudioManager::chantChannelsHigh[i]->isPlaying(), both);
      EXPECT_EQ(AudioManager::chantChannelsLow[i]->isPlaying(), both);
      if (both) {
        EXPECT_EQ(AudioManager::chantChannelsHigh[i]->clip(), tenor(s).getHighChant());
        EXPECT_EQ(AudioManager::chantChannelsLow[i]->clip(), tenor(s).getLowChant());
      }
    }
    plat::AudioSource* lady = AudioManager::channel("effect5");
    EXPECT_EQ(lady->clip(), BS::lady_sing_stage1);
    // The lady's loop is loaded and silent in both styles, although neither is hers.
    EXPECT_FLOAT_EQ(lady->volume(), 0);
  }
  BS::stopChants();
  for (int s = 0; s < 4; ++s) {
    EXPECT_FALSE(AudioManager::chantChannels[static_cast<size_t>(s)]->isPlaying());
    // Stopping also lets go of the clip, which the power-up pass had loaded into the low sources.
    EXPECT_EQ(AudioManager::chantChannelsLow[static_cast<size_t>(s)]->clip(), nullptr);
  }
  EXPECT_FALSE(AudioManager::isPlaying("effect5"));
}

TEST_F(Chants, AfterAPauseTheChantsGoOnFromWhereTheyStoppedWithOnlyTheSingerHeard) {
  BS::m_currentMode = Modes::Original;
  BS::playMutedChants();
  BS::highLightPlayer(1);
  run.seconds(1);
  // The pause stops the chants and keeps where they were.
  BS::m_chantPauseTime = static_cast<float>(AudioManager::chantChannels[0]->time());
  // The position must be well away from zero, or a restart from the beginning could pass the 0.05
  // s check below.
  ASSERT_GT(BS::m_chantPauseTime, 0.5f);
  BS::stopChants();

  // The singer now belongs on his low source. The odd 0.25 on his normal one shows whether the
  // resume touches it.
  tenor(1).setSizeItemState(PowerItemState::Positive);  // grown during the pause
  AudioManager::setVolume(AudioManager::chantChannels[1], 0.25f);
  BS::resumeCurrentChant();
  run.frames(1);
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    const auto i = static_cast<size_t>(s);
    for (plat::AudioSource* src : {AudioManager::chantChannels[i], AudioManager::chantChannelsHigh[i],
                                   AudioManager::chantChannelsLow[i]}) {
      // Skips the singer's normal and high sources, which leaves 10 of the 12 to check.
      if (s == 1 && src != AudioManager::chantChannelsLow[1]) continue;  // the singer's other sources
      EXPECT_TRUE(src->isPlaying());
      // After a resume the high and low sources carry the normal chant too, unlike at the start of
      // a power-up act, where each has a clip of its own.
      EXPECT_EQ(src->clip(), tenor(s).getChant());
      EXPECT_NEAR(src->time(), BS::m_chantPauseTime, 0.05);
      EXPECT_FLOAT_EQ(src->volume(), s == 1 ? 1 : 0);
    }
  }
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannels[1]), 0.25f) << "left as it was";
  EXPECT_FLOAT_EQ(volume(AudioManager::channel("effect5")), 0);

  // Set directly instead of through a highlight, so the volume changes below come from the resume
  // alone: the lady rises to 1 and seat 1's low source falls to 0.
  BS::m_highlightedPlayer = 4;  // the lady sings
  BS::resumeCurrentChant();
  EXPECT_FLOAT_EQ(volume(AudioManager::channel("effect5")), 1);
  EXPECT_FLOAT_EQ(volume(AudioManager::chantChannelsLow[1]), 0);
}

// ----------------------------------------------------------------------------------------------------

TEST_F(Chants, EachStyleHasItsMusicAndItGoesOnAfterAPause) {
  BS::m_sound_music1 = longClip("music1");
  BS::m_sound_music3 = longClip("music3");
  BS::m_sound_music4 = longClip("music4");
  BS::music_WilhelmTell = longClip("rumble");
  BS::music_LastManStanding = longClip("last");
  struct Case {
    Modes mode;
    BS::Clip clip;
    float volume;
    bool loop;
  };
  // Four styles share the first music, only the phantom's loops, and two play at 0.7.
  const Case cases[] = {{Modes::Original, BS::m_sound_music1, 1, false},
                        {Modes::Phantom, BS::m_sound_music4, 1, true},
                        {Modes::FatLady, BS::m_sound_music3, 1, false},
                        {Modes::RoyalRumble, BS::music_WilhelmTell, 0.7f, false},
                        {Modes::LastManStanding, BS::music_LastManStanding, 0.7f, false},
                        {Modes::Powerups, BS::m_sound_music1, 1, false},
                        {Modes::Tutorial, BS::m_sound_music1, 1, false},
                        {Modes::Rapido, BS::m_sound_music1, 1, false}};
  plat::AudioSource* music = AudioManager::channel("music1");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BS::m_currentMode = c.mode;
    // Leftover pause times must be zeroed by the start, or a later resume could pick up a position
    // from an earlier act.
    BS::m_musicPauseTime = 5;
    BS::m_chantPauseTime = 5;
    BS::playMusicAtPlayStart();
    EXPECT_FLOAT_EQ(BS::m_musicPauseTime, 0);
    EXPECT_FLOAT_EQ(BS::m_chantPauseTime, 0);
    EXPECT_EQ(music->clip(), c.clip);
    EXPECT_FLOAT_EQ(music->volume(), c.volume);
    EXPECT_EQ(music->loop, c.loop);
    run.seconds(0.5);
    EXPECT_NEAR(music->time(), 0.5, 0.05) << "from the start";

    // Musical chairs or the pause screen: the music holds, then goes on from there.
    BS::pauseMusic();
    EXPECT_FALSE(music->isPlaying());
    // The pause leaves the channel at full volume even for a style that plays at 0.7, so the
    // resume has to set the style's volume again: 0.7, then 1, then 0.7.
    EXPECT_FLOAT_EQ(music->volume(), 1);
    EXPECT_NEAR(BS::m_musicPauseTime, 0.5, 0.05);
    // Copied so that the comparison does not depend on what the resume does to the static.
    const float heldAt = BS::m_musicPauseTime;
    // Time spent paused must not count: the music goes on near 0.5 s, not near 1 s.
    run.seconds(0.5);
    BS::resumeMusic();
    run.frames(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip(), c.clip);
    EXPECT_NEAR(music->time(), heldAt, 0.03);
    EXPECT_FLOAT_EQ(music->volume(), c.volume);
    AudioManager::stop("music1");
  }
}

TEST_F(Chants, NoMusicWithReducedSoundOrWithCustomMusic) {
  BS::m_currentMode = Modes::Original;
  BS::m_sound_music1 = longClip("music1");
  // The channel starts out stopped, so anything playing below was started by the call under test.
  AudioManager::stop("music1");
  // The two switches are tried one at a time, each put back before the next, so either alone must
  // keep the music off.
  BattleParams::LOW_END_SOUND = true;
  BS::playMusicAtPlayStart();
  EXPECT_FALSE(AudioManager::isPlaying("music1"));
  BattleParams::LOW_END_SOUND = false;
  BS::customMusic = true;
  BS::playMusicAtPlayStart();
  EXPECT_FALSE(AudioManager::isPlaying("music1"));
  BS::customMusic = false;

  // A pause with nothing on the channel keeps the last time.
  BS::m_musicPauseTime = 2;
  BS::pauseMusic();
  EXPECT_FLOAT_EQ(BS::m_musicPauseTime, 2);
}

TEST_F(Chants, OutrosPlayOnTheMusicChannel) {
  BS::m_sound_music1_outro_short = longClip("short", 3);
  BS::m_sound_music1_outro_long = longClip("long", 8);
  plat::AudioSource* music = AudioManager::channel("music1");
  // Without arguments the short outro plays; the second argument asks for the long one. The second
  // call also replaces the clip while the first is still loaded.
  BS::playSound();
  EXPECT_EQ(music->clip(), BS::m_sound_music1_outro_short);
  EXPECT_FALSE(music->loop);
  BS::playSound(false, true);
  EXPECT_EQ(music->clip(), BS::m_sound_music1_outro_long);
  EXPECT_FLOAT_EQ(music->volume(), 1);
}

TEST_F(Chants, LaughsAndCheersAreDrawnFromTheSeededSource) {
  BS::m_sound_phantom_laugh_short1 = longClip("s1", 0.1);
  BS::m_sound_phantom_laugh_short2 = longClip("s2", 0.1);
  BS::m_sound_phantom_laugh_short3 = longClip("s3", 0.1);
  BS::m_sound_playerJoin1 = longClip("join1", 0.1);
  BS::m_sound_playerJoin2 = longClip("join2", 0.1);
  // Returns the highest pool source that is playing. That is the newest sound only while nothing
  // else in the pool plays, which the wait and the stop in the loop below take care of.
  auto lastOneShot = [] {
    plat::AudioSource* last = nullptr;
    for (int i = 0; i < AudioManager::m_effectChannelCount; ++i)
      if (AudioManager::m_effectChannels[static_cast<size_t>(i)]->isPlaying()) last = AudioManager::m_effectChannels[static_cast<size_t>(i)];
    return last;
  };
  std::set<std::string> laughs, cheers;
  // A fixed seed makes the 24 rounds repeat exactly, so whether every variant turns up does not
  // change from run to run.
  plat::Random::initState(5);
  for (int i = 0; i < 24; ++i) {
    // Long enough for the slowest cheer: a 0.1 s clip at pitch 0.85 lasts about 0.12 s.
    run.seconds(0.2);  // the pool is idle again
    BS::playRandomPhantomShortLaugh();
    plat::AudioSource* laugh = lastOneShot();
    ASSERT_NE(laugh, nullptr);
    laughs.insert(laugh->clip()->name());
    // The laugh has to end here, or the next search could return it in place of the cheer.
    AudioManager::stop(laugh);
    BS::playAudienceCheer();
    plat::AudioSource* cheer = lastOneShot();
    ASSERT_NE(cheer, nullptr);
    cheers.insert(cheer->clip()->name());
    EXPECT_GE(cheer->pitch(), 0.85f - 1e-6f);
    EXPECT_LE(cheer->pitch(), 1.05f + 1e-6f);
  }
  EXPECT_EQ(laughs, (std::set<std::string>{"s1", "s2", "s3"}));
  EXPECT_EQ(cheers, (std::set<std::string>{"join1", "join2"}));
}

// ----------------------------------------------------------------------------------------------------

// One fixed step of the battle as far as the fades are concerned: the game clock, then the fades.
void fixedStep() {
  // The clock moves before the fades look at it, so a fade of n steps can end on the nth call and
  // not one later.
  BS::m_gameTime += static_cast<float>(plat::Time::fixedDeltaTime());
  BS::updateChantFades();
}

TEST_F(Chants, FadesEndOnTimeAtTheFixedStep) {
  const double step = plat::Time::fixedDeltaTime();
  struct Case {
    const char* name;
    int holder;
    bool out;
    float seconds;
    const char* channel;
  };
  // Channel numbers are the holder's index plus one, for the lady as well: 4 gives effect5.
  const Case cases[] = {{"out, a seat", 2, true, 1.0f, "effect3"},
                        {"in, a seat", 0, false, 0.5f, "effect1"},
                        {"out, the lady", 4, true, 0.6f, "effect5"},
                        {"in, the lady", 4, false, 2.0f, "effect5"}};
  // The game clock is a sum of fixed steps in single precision: at some times of an act it runs a little
  // short of the fade's end time, at others a little past it.
  for (const Case& c : cases) {
    for (float start : {37.3f, 100.0f, 300.3f}) {
      SCOPED_TRACE(::testing::Message() << c.name << " from " << start << " s");
      BS::m_gameTime = start;
      BS::m_highlightedPlayer = c.holder;
      AudioManager::setVolume(c.channel, c.out ? 1.0f : 0.0f);
      if (c.out)
        BS::fadeOutActiveChant(c.seconds);
      else
        BS::fadeInActiveChant(c.seconds);
      EXPECT_EQ(BS::fadingChannelName, c.channel);
      // Rounded rather than cut off, because the division can land just under a whole number and
      // lose a step.
      const int steps = static_cast<int>(std::lround(c.seconds / step));
      // Stops one step short of the end, so the state can be checked both before and after the
      // final step.
      for (int i = 1; i < steps; ++i) {
        fixedStep();
        if (i == steps / 2) {
          EXPECT_NEAR(volume(AudioManager::channel(c.channel)), 0.5f, 0.03f) << "half way at half time";
        }
      }
      EXPECT_NE(BS::chantFadeState, AudioFadeStatus::NoFade) << "not over a step early";
      // The fade is linear, so one step before the end a single step's share remains: with 50
      // steps, 0.02 going out and 0.98 coming in.
      const float lastStep = c.out ? 1.0f / static_cast<float>(steps) : 1 - 1.0f / static_cast<float>(steps);
      EXPECT_NEAR(volume(AudioManager::channel(c.channel)), lastStep, 1e-3f);
      fixedStep();
      // The fade must be over here from all three start times, so its end test has to tolerate the
      // rounding of the summed clock.
      EXPECT_EQ(BS::chantFadeState, AudioFadeStatus::NoFade) << "over on the step that reaches its end";
      EXPECT_FLOAT_EQ(volume(AudioManager::channel(c.channel)), c.out ? 0.0f : 1.0f);
    }
  }
}

TEST_F(Chants, AFadeKeepsItsChannelAndWithoutASingerChangesNothing) {
  BS::m_gameTime = 5;
  BS::m_highlightedPlayer = 1;
  AudioManager::setVolume("effect2", 1);
  BS::fadeOutActiveChant(0.2f);
  // The fade took its channel name when it began. If it looked up the holder at each step, it
  // would now pull down effect4, the new singer's channel.
  BS::highLightPlayer(3);  // the light moves on mid-fade
  for (int i = 0; i < 20; ++i) fixedStep();
  EXPECT_FLOAT_EQ(volume(AudioManager::channel("effect2")), 0);
  EXPECT_FLOAT_EQ(volume(AudioManager::channel("effect4")), 1) << "the new singer is not faded";

  setAllChantVolumes(0.5f);
  // The helper above does not reach the lady's channel, and the last check needs it at 0.5 as
  // well.
  AudioManager::setVolume("effect5", 0.5f);
  BS::m_highlightedPlayer = -1;
  // With nobody singing the name carries no number, so it belongs to no seat and not to the lady,
  // and the fade below must leave all their volumes at 0.5.
  EXPECT_EQ(BS::getActiveChantEffectChannel(), "effect");
  BS::fadeOutActiveChant(0.1f);
  for (int i = 0; i < 10; ++i) fixedStep();
  EXPECT_EQ(BS::chantFadeState, AudioFadeStatus::NoFade) << "it still ends at its end time";
  for (int s = 0; s < 4; ++s) EXPECT_FLOAT_EQ(volumesOf(s).normal, 0.5f);
  EXPECT_FLOAT_EQ(volume(AudioManager::channel("effect5")), 0.5f);
}

}  // namespace
