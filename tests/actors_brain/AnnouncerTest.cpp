// The announcer's voice lines: loaded once from the folder "English", grouped by line number, one
// random variant played at a time on the announcer's own source.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "actors/SoundBites.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives each test a fresh engine and a resource table holding only what record() puts there. Lines
// are loaded on the first playAudio(), so a test must register its clips before that call.
class Announcer : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Log::setEchoLevel(plat::LogLevel::Error);
    plat::Resources::clearForTests();
    // A folder without recordings keeps the game's own files out of the table; the one test that
    // wants them sets another root.
    plat::Resources::setRoot(::testing::TempDir() + "no-such-resources");
    plat::Engine::init(plat::EngineConfig{});
    // The fixed seed makes the draw of variants repeatable, so the counts below do not vary from
    // run to run.
    plat::Random::initState(5);
    // The request count and the last line asked for are static, so they are reset here to keep one
    // test's requests out of the next.
    SoundBites::resetRequests();
  }
  void TearDown() override {
    plat::Engine::shutdown();
    plat::Resources::clearForTests();
    plat::Log::setEchoLevel(plat::LogLevel::Info);
  }

  // A recorded line in the announcer's folder.
  static void record(const std::string& name, double seconds = 2) {
    plat::Resources::registerResource<plat::AudioClip>("English/" + name, plat::AudioClip::silence(name, seconds));
  }
  // Looked up afresh on each call, because an engine restart replaces the announcer and its
  // source. Null while there is no announcer.
  static plat::AudioSource* source() {
    SoundBites* b = SoundBites::Instance();
    return b ? b->audioSource.get() : nullptr;
  }
  // Gives an empty text when there is no announcer, no clip or a stopped source, so one comparison
  // checks both that something plays and what it is.
  static std::string playing() {
    plat::AudioSource* s = source();
    return s && s->isPlaying() && s->clip() ? s->clip()->name() : "";
  }
};

TEST_F(Announcer, PlaysEachVariantOfALineAboutEquallyOften) {
  record("ebr_id_1_a");
  record("ebr_id_3_a");
  record("ebr_id_3_b_steal_it");
  record("ebr_id_3_c");
  std::map<std::string, int> counts;
  const int plays = 3000;
  for (int i = 0; i < plays; ++i) {
    SoundBites::playAudio(SpeechID::StealSpotlight);
    ++counts[playing()];
  }
  // A play that started nothing would be counted under the empty name and make a fourth entry, so
  // this also rules out silent plays.
  ASSERT_EQ(counts.size(), 3u) << "only line 3's three variants";
  for (const auto& [name, n] : counts) {
    EXPECT_EQ(name.rfind("ebr_id_3_", 0), 0u) << name;
    // 3000 plays over three variants give 1000 each; the margin of 200 accepts 800 to 1200, far
    // wider than chance would need.
    EXPECT_NEAR(n, plays / 3, plays / 15) << name;
  }
  EXPECT_EQ(SoundBites::requestCount(), plays);
  EXPECT_EQ(SoundBites::lastRequested(), SpeechID::StealSpotlight);
}

TEST_F(Announcer, ANewLineCutsOffTheOneStillPlaying) {
  record("ebr_id_1_welcome", 3);
  record("ebr_id_2_controls", 3);
  SoundBites::playAudio(SpeechID::Welcome);
  // 30 frames make one second of a three-second clip, so the first line is certainly still playing
  // when the second cuts in.
  for (int i = 0; i < 30; ++i) plat::Engine::runFrame(1.0 / 30);
  plat::AudioSource* s = source();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(playing(), "ebr_id_1_welcome");
  // Shows that the source really advances; without it, the time of 0 checked below would prove
  // nothing.
  EXPECT_GT(s->time(), 0.5);
  SoundBites::playAudio(SpeechID::Controls);
  EXPECT_EQ(playing(), "ebr_id_2_controls");
  EXPECT_EQ(s->time(), 0) << "the new line starts from its beginning";
  // The same line again restarts it rather than playing twice.
  for (int i = 0; i < 15; ++i) plat::Engine::runFrame(1.0 / 30);
  // The half second run just before moves the time off 0, so reading 0 again can only come from a
  // restart.
  SoundBites::playAudio(SpeechID::Controls);
  EXPECT_EQ(s->time(), 0);
  EXPECT_FALSE(s->loop);
  // One announcer with one source.
  const plat::SceneObject holder = plat::SceneObject::find("SoundBites");
  ASSERT_TRUE(holder);
  // Counted on the holder itself: a second source there would let two lines sound at once.
  int sources = 0;
  for (int i = 0; i < holder.componentCount(); ++i)
    if (dynamic_cast<plat::AudioSource*>(holder.componentAt(i))) ++sources;
  EXPECT_EQ(sources, 1);
}

TEST_F(Announcer, LinesLoadOnceOnTheFirstLinePlayed) {
  record("ebr_id_1_a");
  EXPECT_FALSE(plat::SceneObject::find("SoundBites")) << "nothing is made before a line is asked for";
  SoundBites::playAudio(SpeechID::Welcome);
  SoundBites* first = SoundBites::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->soundbites.size(), 1u);
  // A clip that appears later is not seen: the table is kept.
  record("ebr_id_2_a");
  SoundBites::playAudio(SpeechID::Controls);
  EXPECT_EQ(SoundBites::Instance(), first);
  EXPECT_EQ(first->soundbites.size(), 1u);
  EXPECT_EQ(playing(), "ebr_id_1_a") << "an unknown line plays nothing and leaves the playing one alone";
  // Each line sits on a child of the announcer, named by its number.
  const plat::SceneObject holder = plat::SceneObject::find("SoundBites");
  ASSERT_EQ(holder.transform().childCount(), 1);
  EXPECT_EQ(holder.transform().child(0).object().name(), "1");
}

TEST_F(Announcer, BadNamesAreSkippedAndTheTableIsSizedByTheLargestLine) {
  record("ebr_id_7_pick");
  record("ebr_id_2_a");
  record("hello_there");
  record("ebr_id_x_a");
  record("ebr_id_4");
  // The capture must exist before the first playAudio(), since that call loads the table and logs
  // the skipped names.
  testsupport::LogCapture warnings(plat::LogLevel::Warning);
  SoundBites::playAudio(SpeechID::PickTenorColor);
  EXPECT_EQ(playing(), "ebr_id_7_pick");
  SoundBites* bites = SoundBites::Instance();
  // The size comes from the largest valid number, 7, not from the two clips that were accepted.
  ASSERT_EQ(bites->soundbites.size(), 7u);
  int skipped = 0;
  for (const std::string& t : warnings.texts())
    if (t.find("skipped") != std::string::npos) ++skipped;
  // The three are "hello_there" without the prefix, "ebr_id_x_a" without a number, and "ebr_id_4"
  // with nothing after its number. Counting only texts with "skipped" leaves other warnings out.
  EXPECT_EQ(skipped, 3) << warnings.all();
  // A line between the recorded ones has no clip: it plays nothing, with a warning.
  SoundBites::playAudio(SpeechID::ReadyForActTwo);   // 8: past the table
  SoundBites::playAudio(SpeechID::PleaseRate);       // 6: inside it, unrecorded
  EXPECT_EQ(playing(), "ebr_id_7_pick");
  // A request is recorded even when the line has no clip to play.
  EXPECT_EQ(SoundBites::lastRequested(), SpeechID::PleaseRate);
  // Numbers may have several digits and start at 1; 0 and an empty number both give -1.
  EXPECT_EQ(SoundBites::lineNumberOf("ebr_id_12_x"), 12);
  EXPECT_EQ(SoundBites::lineNumberOf("ebr_id_0_x"), -1);
  EXPECT_EQ(SoundBites::lineNumberOf("ebr_id__x"), -1);
}

TEST_F(Announcer, TheGamesRecordingsGiveEveryLine) {
  // Must come before the first line is played, because the table is then kept. Nothing is
  // registered by hand, so the clips must come from this folder.
  plat::Resources::setRoot(GAME_RESOURCE_DIR);
  const std::array<SpeechID, 9> lines = {SpeechID::Welcome,         SpeechID::Controls,       SpeechID::StealSpotlight,
                                         SpeechID::PlayWithFriends, SpeechID::PleaseRate,     SpeechID::PickTenorColor,
                                         SpeechID::ReadyForActTwo,  SpeechID::Congratulations, SpeechID::ReadyForActThreeBull};
  for (SpeechID id : lines) {
    SoundBites::playAudio(id);
    // The expected name is built from the enum's own value: StealSpotlight is 3 and must play
    // "ebr_id_3_a". A renumbered enum or a missing recording fails here.
    EXPECT_EQ(playing(), "ebr_id_" + std::to_string(static_cast<int>(id)) + "_a");
  }
}

TEST_F(Announcer, ComesBackAfterTheEngineRestarts) {
  record("ebr_id_1_a");
  SoundBites::playAudio(SpeechID::Welcome);
  ASSERT_EQ(playing(), "ebr_id_1_a");
  plat::Engine::shutdown();
  plat::Engine::init(plat::EngineConfig{});
  // Makes sure the clip is there for the second load, whether or not the restart kept the first
  // registration.
  record("ebr_id_1_a");
  // The old announcer is gone with its objects; the next line makes a new one.
  plat::SceneObject::create("some object").addComponent<plat::AudioSource>();
  // playing() asks for the announcer again, so the check reads the new one's source and not the
  // unrelated source made just above.
  SoundBites::playAudio(SpeechID::Welcome);
  EXPECT_EQ(playing(), "ebr_id_1_a");
  EXPECT_TRUE(plat::SceneObject::find("SoundBites"));
}

}  // namespace
