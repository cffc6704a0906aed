// The menu shell: its load by device memory, the first screen of a visit, the title music, the top bar
// and its buttons, the Scene messages, and the hand-over to the lobby.
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleParams.h"
#include "frame/Timer.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"
#include "menu/ScrollableList.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "services/PromoAddresses.h"
#include "services/RvSaveInterface.h"
#include "tests/menu_scene/MenuSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace menutest;

// --- load ---------------------------------------------------------------------------------------------

struct TierCase {
  const char* name;
  int memoryMB;
  const char* levelCards;
  const char* curtain;
  const char* curtainTop;
  const char* director;
  // Phrase expected in the single quality line that loading writes to the log.
  const char* logLine;
};

// GoogleTest finds this overload through the argument's type and uses it to print a failing
// parameter, so a failure shows "mb719" instead of the struct's raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

class MenuMaterials : public ::testing::TestWithParam<TierCase> {};

TEST_P(MenuMaterials, TheArtTierFollowsTheDeviceMemory) {
  const TierCase& c = GetParam();
  // The capture has to exist before the run: MenuRun's constructor already loads the menu, so a
  // capture opened later would miss the quality line.
  testsupport::LogCapture log(plat::LogLevel::Info);
  MenuRun run(returning(), road::config(1024, 768, c.memoryMB));
  ASSERT_TRUE(run.ready);
  MenuScene& m = run.menu();
  ASSERT_TRUE(m.isLoaded());
  EXPECT_EQ(m.levelCardSpriteEngine()->m_materialPath, c.levelCards);
  EXPECT_EQ(m.backgroundSpriteEngine()->m_materialPath, c.curtain);
  EXPECT_EQ(m.background2SpriteEngine()->m_materialPath, c.curtainTop);
  EXPECT_EQ(m.directorSpriteEngine()->m_materialPath, c.director);
  EXPECT_EQ(m.levelCardSpriteEngine()->capacity(), 200);
  EXPECT_EQ(m.backgroundSpriteEngine()->capacity(), 1000);
  EXPECT_EQ(m.entityEngine()->capacity(), 40);
  // Scans for all three quality phrases, not just the expected one. A line for the wrong tier
  // therefore fails the text check, and a second line of any tier fails the total of one.
  int tierLines = 0;
  for (const std::string& t : log.texts())
    for (const char* l : {"Best quality", "Low quality", "Minimum quality"})
      if (t.find(l) != std::string::npos) {
        EXPECT_NE(t.find(c.logLine), std::string::npos) << t;
        EXPECT_NE(t.find("PPPPP"), std::string::npos) << t;
        ++tierLines;
      }
  EXPECT_EQ(tierLines, 1);
}

// The 719 and 511 cases share the curtain and director art and differ only in the level card
// material and the log line. The last argument turns the case name into the test's suffix, so it
// must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Memory, MenuMaterials,
    ::testing::Values(TierCase{"mb1024", 1024, "graphics/LevelCardMaterial", "graphics/esirippu", "graphics/esirippu-yla",
                               "graphics/DirectorUIMaterial", "Best quality"},
                      TierCase{"mb719", 719, "graphics/LevelCardMaterial-low", "graphics/esirippu-low",
                               "graphics/esirippu-yla-low", "graphics/DirectorUIMaterial-low", "Low quality"},
                      TierCase{"mb511", 511, "graphics/LevelCardMaterial-superlow", "graphics/esirippu-low",
                               "graphics/esirippu-yla-low", "graphics/DirectorUIMaterial-low", "Minimum quality"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuLoad, CurtainLogoAndTopButtonsAreBuiltAndDrawnInTheirOrder) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  MenuScene& m = run.menu();
  FSpriteEngine& top = *m.background2SpriteEngine();
  // The ids are used as sprite indices below, so a negative one has to end the test here.
  ASSERT_GE(m.m_curtain, 0);
  ASSERT_GE(m.m_curtainTop, 0);
  ASSERT_GE(m.m_logo, 0);
  EXPECT_EQ(m.backgroundSpriteEngine()->sprite(m.m_curtain).frame, MenuUIFrames::getFrame(MenuUIFrames::BackgroundCurtain));
  EXPECT_EQ(top.sprite(m.m_curtainTop).frame, MenuUIFrames::getFrame(MenuUIFrames::ForegroundCurtainTopAndShadow));
  EXPECT_EQ(top.sprite(m.m_logo).frame, MenuUIFrames::getFrame(MenuUIFrames::Logo));
  // Curtain top under the buttons under the logo.
  EXPECT_LT(top.sprite(m.m_curtainTop).sortValue, top.sprite(m.facebookButton()->m_base).sortValue);
  // The curtain top is compared with one button and the logo with the other; nothing here orders
  // the two buttons between themselves.
  EXPECT_LT(top.sprite(m.creditsButton()->m_base).sortValue, top.sprite(m.m_logo).sortValue);
  EXPECT_FLOAT_EQ(top.sprite(m.m_logo).scale, 0.92f);
  // "showLogo" at the visit's start has brought the logo down to its place.
  run.seconds(0.6);
  // The comparison is exact, so the movement must have ended on its target by now and not merely
  // be close to it.
  EXPECT_EQ(top.sprite(m.m_logo).localPos, MenuUILayout::logoPosition);
}

// --- the first screen of a visit -------------------------------------------------------------------

TEST(MenuVisit, TheFirstVisitShowsTheBriefingAndStoresTheKeyLaterVisitsOpenOnTheCarousel) {
  MenuRun run(firstVisit());
  ASSERT_TRUE(run.ready);
  EXPECT_TRUE(run.on(run.menu().briefingState()));
  EXPECT_TRUE(run.menu().isShowingFirstScreen());
  // The key is already stored while the briefing is still up. The test then leaves for the lobby
  // without tapping through the slides, and the next visit must still open on the carousel.
  EXPECT_EQ(RvSaveInterface::loadValueInt("EverLaunchedVersion15"), 1);
  run.toLobby();
  run.toMenu();
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  EXPECT_TRUE(run.menu().slidingState()->list()->isRunning());
}

TEST(MenuVisit, EnteringTheMenuResumesTimersAPausedGameLeftPaused) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.toLobby();
  // The timer is made in the lobby, after the first visit has ended, so only the entry at the next
  // "to menu" can be what resumes it.
  Timer* left = Timer::create();  // a game's timer, counting when its game was paused
  left->setTimer(5, Callback<void()>([] {}), false);
  Timer::globalPause();  // the power-up style's pause, left for the menu
  ASSERT_TRUE(left->paused());
  run.toMenu();
  EXPECT_FALSE(left->paused());
  left->destroy();
  // A second effect of the resumed time: a host message selected now has to become armed within
  // 0.7 seconds.
  run.menu().customBriefingSelected(CustomBriefingOptions::MultiplayerReminder);
  run.seconds(0.7);
  EXPECT_TRUE(run.menu().customBriefing()->isArmed());
}

// --- music -------------------------------------------------------------------------------------------

TEST(MenuMusic, TheTitleMusicReachesFullVolumeAfterAHundredFramesAndStaysThere) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  // The clip is put in place while the first visit is already running, so the test goes to the
  // lobby and back to get a visit that starts with it.
  BS::m_sound_title_music = plat::AudioClip::silence("title", 5);
  run.toLobby();
  // Read before the dispatch because the dispatch itself runs the new visit's first step. The
  // loop's own frame count misses that step and serves only as a guard.
  const int before = run.menu().visualSteps();
  // Dispatched directly and not through toMenu(), which would let another 0.1 seconds of the fade
  // pass unobserved.
  MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  plat::AudioSource* music = AudioManager::channel("music1");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip(), BS::m_sound_title_music);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  float last = 0;
  int frames = 0;
  // The limit of 200, twice the expected length, ends the loop if the volume never reaches 1.
  // Inside it the volume may pause but must not fall.
  while (run.menu().m_backgroundMusicVolume < 1 && frames < 200) {
    EXPECT_GE(run.menu().m_backgroundMusicVolume, last);
    last = run.menu().m_backgroundMusicVolume;
    run.frames(1);
    ++frames;
    ASSERT_LE(music->volume(), 1.0f);
  }
  // The visit's first frame is the one the battle's "to menu" handler runs.
  EXPECT_EQ(run.menu().visualSteps() - before, 100);
  EXPECT_EQ(music->volume(), 1.0f);
  music->setVolume(0.5f);  // somebody else's change after the fade is left alone
  run.frames(5);
  EXPECT_EQ(music->volume(), 0.5f);
}

TEST(MenuMusic, WithoutMusicOnTheDeviceTheChannelIsStoppedAndNotFaded) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.toLobby();
  // Something must be playing on the channel before the visit, otherwise finding it silent
  // afterwards would not show that the menu stopped it.
  AudioManager::play("music1", plat::AudioClip::silence("lobby", 5), true, 0.3f);
  BattleParams::LOW_END_SOUND = true;
  run.toMenu();
  run.frames(10);
  EXPECT_FALSE(AudioManager::isPlaying("music1"));
  EXPECT_EQ(run.menu().m_backgroundMusicVolume, 0.0f);
  // The setting is static and would reach later tests in the same process. The checks after it was
  // switched on are EXPECTs, which do not return, so this reset also runs when they fail.
  BattleParams::LOW_END_SOUND = false;
}

// --- the top bar ---------------------------------------------------------------------------------------

int entityTweens(int id) { return BS::m_menuScene->entityEngine()->m_entities[static_cast<size_t>(id)].tweenAmount; }
// Like entityTweens, this indexes the menu's entity engine directly, so it is usable only while
// the menu is loaded; after levelSelected has torn the menu down, that engine is null.
plat::Vector3 entityAt(int id) { return BS::m_menuScene->entityEngine()->m_entities[static_cast<size_t>(id)].position; }

TEST(TopMenu, ShowAndHideActOnlyOnAChangeAndInstantHideOnlyClearsTheFlag) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  MenuScene& m = run.menu();
  const int fb = m.facebookButton()->m_entityId, cr = m.creditsButton()->m_entityId;
  const plat::Vector3 fbPlace = MenuScene::facebookButtonShownPosition(), crPlace = MenuScene::creditsButtonShownPosition();
  const plat::Vector3 rise{0, MenuScene::TOP_BUTTON_HIDDEN_HEIGHT, 0};
  // The carousel's entry slid them in from 200 above their places.
  EXPECT_TRUE(m.areMenuTopButtonsShown);
  // Lets the entry's slide finish, so that the tween counts below reflect the messages sent here
  // and not the entry.
  run.seconds(0.5);
  EXPECT_EQ(entityAt(fb), fbPlace);
  EXPECT_EQ(entityAt(cr), crPlace);

  MkEventManager::dispatchEvent(MkEventType::Scene, "showTopMenu");
  // The bar is already shown, so the repeated message must start no movement. A real change gives
  // a sum of two, one tween for each button.
  EXPECT_EQ(entityTweens(fb) + entityTweens(cr), 0);
  EXPECT_TRUE(m.areMenuTopButtonsShown);

  MkEventManager::dispatchEvent(MkEventType::Scene, "hideTopMenu");
  EXPECT_FALSE(m.areMenuTopButtonsShown);
  EXPECT_EQ(entityTweens(fb) + entityTweens(cr), 2);
  run.seconds(0.5);
  EXPECT_EQ(entityAt(fb), fbPlace + rise);
  EXPECT_EQ(entityAt(cr), crPlace + rise);
  MkEventManager::dispatchEvent(MkEventType::Scene, "hideTopMenu");
  EXPECT_EQ(entityTweens(fb) + entityTweens(cr), 0);

  MkEventManager::dispatchEvent(MkEventType::Scene, "showTopMenu");
  run.seconds(0.5);
  EXPECT_EQ(entityAt(fb), fbPlace);
  MkEventManager::dispatchEvent(MkEventType::Scene, "instantHideFaceCredits");
  EXPECT_FALSE(m.areMenuTopButtonsShown);
  // The buttons keep their shown place and no tween starts; the cleared flag is the only trace of
  // this message.
  EXPECT_EQ(entityTweens(fb) + entityTweens(cr), 0);
  EXPECT_EQ(entityAt(fb), fbPlace);
}

TEST(TopButtons, APressSendsTheLabelOnStateLevelAndSceneAHundredthOfASecondLater) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.seconds(0.5);
  MenuScene& m = run.menu();
  // The press is detected by finding this clip on an effect channel, so it needs a recognisable
  // clip of its own.
  BS::m_sound_gui1 = plat::AudioClip::silence("gui1", 0.5);
  // A finger that presses the credits button and slides off before it lets go.
  const plat::Vector2 at = pixelOf(MenuScene::creditsButtonShownPosition());
  const double start = run.driver.clock() + 0.001;
  // The finger goes down on the button, is at the screen's centre 0.05 seconds later and lifts
  // there after 0.1. With the release away from the button, the messages can only be due to the
  // press.
  run.driver.setScript(plat::InputScript().touchBegin(start, 0, at).touchMove(start + 0.05, 0, {512, 384}).touchEnd(start + 0.1, 0, {512, 384}));
  run.recorder.clear();
  double pressedAt = -1;
  // Steps up to three frames and stops at the first in which the click sound plays. That frame's
  // time becomes the press time; -1 remains if the sound never came.
  for (int i = 0; i < 3 && pressedAt < 0; ++i) {
    run.frames(1);
    for (int s = 0; s < AudioManager::m_effectChannelCount; ++s) {
      plat::AudioSource* src = AudioManager::m_effectChannels[static_cast<size_t>(s)];
      if (src && src->isPlaying() && src->clip() == BS::m_sound_gui1) pressedAt = run.now();
    }
  }
  ASSERT_GE(pressedAt, 0) << "the press was not heard";
  // Still in the frame of the press: the label must not have been sent from within the touch
  // handling, only after the delay.
  EXPECT_EQ(run.recorder.count("Credits", MkEventType::Scene), 0) << "inside the touch routing";
  run.seconds(0.2);
  for (MkEventType t : {MkEventType::State, MkEventType::Level, MkEventType::Scene}) {
    SCOPED_TRACE(static_cast<int>(t));
    ASSERT_EQ(run.recorder.count("Credits", t), 1);
    const Posted* p = run.recorder.first("Credits", t);
    EXPECT_EQ(p->value, 1);
    // The 1e-9 absorbs floating-point rounding. For a press heard at 2.000 the message must arrive
    // after 2.010 and before about 2.043, so the delay is kept but not stretched by more than a
    // thirtieth of a second.
    EXPECT_GT(p->time, pressedAt + 0.01 - 1e-9);
    EXPECT_LT(p->time, pressedAt + 0.01 + 1.0 / 30);
  }
  EXPECT_TRUE(run.on(m.creditsState()));
}

TEST(TopButtons, TheSocialPageOpensThroughThePlatformAndTheVisitIsStored) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  plat::RecordingUrlHandler* urls = run.services.urlRecorder();
  ASSERT_NE(urls, nullptr);
  EXPECT_FALSE(hub::HubRun::store().hasKey("FBvisited"));
  MenuScene::socialPageAddress = "https://social.example.org/tenor-stage";
  PromoAddresses::allowedHostsSetting = {"social.example.org"};
  MkEventManager::dispatchEvent(MkEventType::Scene, "Facebook");
  // Both settings are static. They are cleared before the first ASSERT that follows, because a
  // failing ASSERT returns at once and would leave them set for later tests.
  MenuScene::socialPageAddress.clear();
  PromoAddresses::allowedHostsSetting.clear();
  ASSERT_EQ(urls->opened.size(), 1u);
  EXPECT_EQ(urls->opened[0], "https://social.example.org/tenor-stage");
  // The default of -1 tells a missing key apart from any value the visit could have stored.
  EXPECT_EQ(hub::HubRun::store().getInt("FBvisited", -1), 1);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
}

// The two web links are settings, empty by default: an empty one opens nothing, and one whose host is not
// an allowed host, or that is not https, is refused with a warning.
TEST(TopButtons, TheWebLinksOpenOnlyAllowedHttpsAddresses) {
  struct Case {
    const char* message;
    // Points at the static setting itself, so the loop can fill and clear whichever of the two
    // addresses the message uses.
    std::string* address;
    const char* value;
    bool opens;
    bool warns;
  };
  EXPECT_TRUE(MenuScene::socialPageAddress.empty());
  EXPECT_TRUE(MenuScene::promoPageAddress.empty());
  for (const Case& c : {Case{"Facebook", &MenuScene::socialPageAddress, "", false, false},
                        Case{"PromoTop", &MenuScene::promoPageAddress, "", false, false},
                        Case{"PromoTop", &MenuScene::promoPageAddress, "https://store.example.org/game", true, false},
                        Case{"PromoTop", &MenuScene::promoPageAddress, "https://elsewhere.example.net/game", false, true},
                        Case{"Facebook", &MenuScene::socialPageAddress, "http://store.example.org/page", false, true},
                        Case{"Facebook", &MenuScene::socialPageAddress, "javascript:alert(1)", false, true}}) {
    SCOPED_TRACE(std::string(c.message) + " " + c.value);
    // A new run for each case starts with an empty list of opened addresses, so the count below
    // belongs to this message alone.
    MenuRun run;
    ASSERT_TRUE(run.ready);
    plat::RecordingUrlHandler* urls = run.services.urlRecorder();
    ASSERT_NE(urls, nullptr);
    // Opened after the run is ready, which keeps warnings from start-up out of the count.
    testsupport::LogCapture warnings(plat::LogLevel::Warning);
    *c.address = c.value;
    PromoAddresses::allowedHostsSetting = {"store.example.org"};
    MkEventManager::dispatchEvent(MkEventType::Scene, c.message);
    c.address->clear();
    PromoAddresses::allowedHostsSetting.clear();
    EXPECT_EQ(urls->opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(warnings.countContaining("is not opened"), c.warns ? 1 : 0) << warnings.all();
  }
}

TEST(TopButtons, RollingOverSwellsAndRollingOffShrinksBack) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  FaceCreditsButton& b = *run.menu().facebookButton();
  FEntityEngine& ee = *run.menu().entityEngine();
  // Looks the entity up anew on every call, so each check reads the current scale and not a copy
  // taken before the tween.
  auto scale = [&] { return ee.m_entities[static_cast<size_t>(b.m_entityId)].visualData.scale; };
  // The handler is called directly, without touch routing. The second argument says whether the
  // touch began on this button, which the last step sets to false.
  b.handleTouch(TouchEventType::rollIn, true, 0);
  run.seconds(0.4);
  EXPECT_NEAR(scale(), 1.2f, 0.02f);
  b.handleTouch(TouchEventType::release, true, 0);  // a release keeps the scale it has
  run.seconds(0.4);
  EXPECT_NEAR(scale(), 1.2f, 0.02f);
  b.handleTouch(TouchEventType::rollOut, true, 0);
  run.seconds(0.4);
  EXPECT_NEAR(scale(), 1.0f, 0.02f);
  b.handleTouch(TouchEventType::rollIn, false, 0);  // a touch that began elsewhere changes nothing
  run.seconds(0.4);
  EXPECT_NEAR(scale(), 1.0f, 0.02f);
}

// --- Scene messages --------------------------------------------------------------------------------

TEST(MenuMessages, AnUnknownMessageIsAnErrorAndBetweenVisitsTheMenuHearsNothing) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  {
    testsupport::LogCapture log(plat::LogLevel::Warning);
    MkEventManager::dispatchEvent(MkEventType::Scene, "GameCenter");
    MkEventManager::dispatchEvent(MkEventType::Scene, "no such message");
    // Two messages but one log line: "GameCenter" is accepted silently, and only the unknown one
    // is reported. The ASSERT also protects the access to the first line below.
    ASSERT_EQ(log.size(), 1u) << log.all();
    EXPECT_EQ(log.lines()[0].level, plat::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "SHOULD NOT BE HERE! Cause event: no such message");
  }
  // After the hand-over the same unknown message must stay silent, which shows that the menu is no
  // longer listening; "Credits" must likewise open no screen.
  run.toLobby();
  testsupport::LogCapture log(plat::LogLevel::Warning);
  MkEventManager::dispatchEvent(MkEventType::Scene, "no such message");
  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  EXPECT_EQ(log.size(), 0u) << log.all();
  EXPECT_EQ(run.screen(), nullptr);
}

TEST(MenuMessages, CreditsOnATallScreenRaiseTheTopFirstAndOnFourByThreeTheTopStays) {
  for (bool tall : {true, false}) {
    SCOPED_TRACE(tall);
    MenuRun run(returning(), tall ? road::config(1280, 720) : road::config(1024, 768));
    ASSERT_TRUE(run.ready);
    // The whole expectation hangs on this flag, so the test first confirms that 1280 x 720 sets it
    // and 1024 x 768 does not.
    ASSERT_EQ(BattleParams::IPHONE_ASPECT_RATIO, tall);
    run.recorder.clear();
    MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
    const std::vector<std::string> seen = run.recorder.scene();
    const auto hideTop = std::find(seen.begin(), seen.end(), "hideTop");
    const auto hideMenu = std::find(seen.begin(), seen.end(), "hideTopMenu");  // the carousel's exit
    EXPECT_EQ(hideTop != seen.end(), tall);
    if (tall) {
      // Both iterators point into the same list, so the smaller one belongs to the message that
      // was recorded earlier.
      EXPECT_LT(hideTop, hideMenu);
    }
    EXPECT_TRUE(run.on(run.menu().creditsState()));
  }
}

// --- the hand-over -----------------------------------------------------------------------------------

// Which pool sources play one of the four spotlight signatures.
int signaturesPlaying() {
  int n = 0;
  for (int s = 0; s < AudioManager::m_effectChannelCount; ++s) {
    plat::AudioSource* src = AudioManager::m_effectChannels[static_cast<size_t>(s)];
    if (!src || !src->isPlaying()) continue;
    // Adds one for every array entry that equals the source's clip, so the count is right only
    // while the four entries are different clips. The test below makes four separate ones for this
    // reason.
    for (const auto& clip : BS::m_sound_spot_signature) n += src->clip() == clip ? 1 : 0;
  }
  return n;
}

TEST(LevelSelected, EveryStyleButThePhantomAndTheFatLadyPlaysOneSignature) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  for (int i = 0; i < 4; ++i)
    BS::m_sound_spot_signature[static_cast<size_t>(i)] = plat::AudioClip::silence("signature" + std::to_string(i), 2);
  struct Case {
    Modes mode;
    int signatures;
  };
  for (const Case c : {Case{Modes::Original, 1}, Case{Modes::Phantom, 0}, Case{Modes::FatLady, 0},
                       Case{Modes::RoyalRumble, 1}, Case{Modes::LastManStanding, 1}, Case{Modes::Powerups, 1},
                       Case{Modes::Tutorial, 1}, Case{Modes::Rapido, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // A signature lasts 2 seconds, but only about 0.6 pass between two cases (0.5 in the lobby and
    // 0.1 in toMenu). Without this stop the previous one would still be playing and be counted for
    // the next style.
    for (int s = 0; s < AudioManager::m_effectChannelCount; ++s) AudioManager::stop(AudioManager::m_effectChannels[static_cast<size_t>(s)]);
    run.menu().levelSelected(c.mode);
    EXPECT_EQ(signaturesPlaying(), c.signatures);
    EXPECT_EQ(BS::m_currentMode, c.mode);
    EXPECT_FALSE(BS::m_menuMode);
    // The lobby is reached only after the setup delay, so "to menu" has to wait until that
    // hand-over is complete.
    run.seconds(0.5);
    run.toMenu();
  }
}

TEST(LevelSelected, OneToSetupArrivesAfterAThirdOfASecondAndNothingOfTheMenuIsLeft) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  // A first trip to the same lobby gives the reference counts. The second trip, taken after a
  // further menu visit, must end with the same numbers; anything that visit left behind would show
  // as a difference.
  run.toLobby(Modes::RoyalRumble);
  const hub::Counts lobby = hub::counts();
  const int listeners = MkEventManager::stats().listenersInUse;
  run.toMenu();
  // A visit with something on every screen kind: the credits page up when the style is chosen.
  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  run.seconds(0.3);
  ASSERT_TRUE(run.on(run.menu().creditsState()));
  run.recorder.clear();
  const double chosen = run.now();
  run.menu().levelSelected(Modes::RoyalRumble);
  MenuScene& m = run.menu();
  // This call comes from outside the entity engine's update, so the teardown is complete when
  // levelSelected returns and no frame needs to run before these checks.
  EXPECT_FALSE(m.isLoaded());
  EXPECT_EQ(m.entityEngine(), nullptr);
  for (FSpriteEngine* e : {m.levelCardSpriteEngine(), m.backgroundSpriteEngine(), m.background2SpriteEngine(),
                           m.directorSpriteEngine()})
    EXPECT_EQ(e, nullptr);
  EXPECT_EQ(m.facebookButton(), nullptr);
  EXPECT_EQ(run.screen(), nullptr);
  EXPECT_EQ(m.m_backgroundSpriteEntity, -1);
  EXPECT_EQ(m.m_backgroundSpriteEntity2, -1);
  EXPECT_EQ(m.m_backgroundMusicVolume, 0.0f);
  run.seconds(0.5);  // as long into the lobby as the first time
  ASSERT_EQ(run.recorder.count("to setup"), 1);
  const Posted* setup = run.recorder.first("to setup");
  EXPECT_EQ(setup->value, -1);
  // The message must not come before the delay and may be late by less than a thirtieth of a
  // second. With a delay of a third of a second, a style chosen at 3.00 gives "to setup" between
  // about 3.33 and 3.37.
  EXPECT_GT(setup->time, chosen + MenuScene::kSetupDelay);
  EXPECT_LT(setup->time, chosen + MenuScene::kSetupDelay + 1.0 / 30);
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  EXPECT_EQ(BS::m_currentMode, Modes::RoyalRumble);
  EXPECT_EQ(hub::counts(), lobby) << hub::heldEvents();
  EXPECT_EQ(MkEventManager::stats().listenersInUse, listeners);
}

TEST(LevelSelected, OnAMenuThatWasNeverLoadedOnlyTheHandOverHappens) {
  testsupport::LogCapture problems(plat::LogLevel::Warning);
  MenuRun run({{"tutorial", 0}});  // the first run goes to the tutorial's lobby without the menu
  ASSERT_TRUE(run.ready);
  EXPECT_EQ(run.menu().loadCount(), 0);
  run.seconds(0.5);  // the first run's own hand-over to the tutorial's lobby
  // The first run's hand-over has already sent its own "to setup"; clearing the record leaves only
  // the one caused by the call below.
  run.recorder.clear();
  // No engine or screen was ever built here, so the teardown part has nothing to release and must
  // pass without logging an error.
  run.menu().levelSelected(Modes::Original);
  run.seconds(0.5);
  EXPECT_EQ(run.recorder.count("to setup"), 1);
  EXPECT_EQ(BS::m_currentMode, Modes::Original);
  EXPECT_FALSE(run.menu().isLoaded());
  EXPECT_EQ(problems.errors(), 0) << problems.all();
}

// A test card: its release starts a play style from inside the menu's entity engine update, then
// reads its own fields and its engine, as a card does after its tap.
class StartingCard : public BasicLogic {
 public:
  // Places a touch circle of radius 100 at the UI origin. The origin maps to pixel (512, 384) on
  // the reference screen, which is where the test taps.
  explicit StartingCard(FEntityEngine* ee) : BasicLogic(nullptr) {
    const int id = ee->addEntity(EntityType::Button, plat::Vector3{});
    ee->initEntityLogic(id, this);
    ee->setEntityTouchCircle(id, 100, true);
  }
  void handleTouch(TouchEventType type, bool started, int touchId) override {
    (void)touchId;
    // Reacts only to the release of a touch that began on the card, so one tap starts the style
    // once.
    if (type != TouchEventType::release || !started) return;
    if (viaBus) {
      MkEventManager::dispatchEvent(MkEventType::State, "mutatorSelected", 1);
    } else {
      BS::m_menuScene->levelSelected(Modes::Original);
    }
    // Read straight after the style was started, still inside the engine's update. The teardown
    // must be pending and the engine still alive, because control returns into that engine when
    // this handler ends.
    pendingInside = BS::m_menuScene->isTeardownPending();
    engineStillThere = p_entityEngine && p_entityEngine->isAlive(m_entityId);
    ++releases;
  }
  bool viaBus = false;
  bool pendingInside = false, engineStillThere = false;
  int releases = 0;
};

// A test screen that starts the style when the card's State message passes (the costume screen).
class StartingListener : public IListenerDispatcher {
 public:
  StartingListener() { MkEventManager::addEventListener(this, MkEventType::State); }
  void handleEvent(int slot) override {
    if (MkEventManager::getEvent(slot).m_message != "mutatorSelected") return;
    // Stops listening before it starts the style, so a further "mutatorSelected" cannot start it a
    // second time.
    MkEventManager::removeEventListeners(this);
    // Uses a different style from the card's direct call, so the final mode shows which of the two
    // paths ran.
    BS::m_menuScene->levelSelected(Modes::Phantom);
  }
};

// The parameter picks the path: false calls levelSelected from the touch handler, true reaches it
// through a State message dispatched in that handler, one level deeper in the call stack.
class TeardownFromATouch : public ::testing::TestWithParam<bool> {};

TEST_P(TeardownFromATouch, WaitsUntilTheEntityEngineHasReturned) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.seconds(0.3);
  const double before = run.now();
  auto card = std::make_unique<StartingCard>(run.menu().entityEngine());
  card->viaBus = GetParam();
  std::unique_ptr<StartingListener> screen;
  if (card->viaBus) screen = std::make_unique<StartingListener>();
  run.recorder.clear();
  run.touch({512, 384}, 0.05);
  // Covers the 0.05 seconds of the hold and the frames after it, in which the postponed teardown
  // has to take place.
  run.seconds(0.2);
  EXPECT_EQ(card->releases, 1);
  EXPECT_TRUE(card->pendingInside);
  EXPECT_TRUE(card->engineStillThere);
  // What was pending inside the handler must now be done: the menu unloaded, the pending mark gone
  // and the engine pointer null.
  EXPECT_FALSE(run.menu().isLoaded());
  EXPECT_FALSE(run.menu().isTeardownPending());
  EXPECT_EQ(run.menu().entityEngine(), nullptr);
  run.seconds(0.5);
  EXPECT_EQ(run.recorder.count("to setup"), 1);
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  EXPECT_EQ(BS::m_currentMode, card->viaBus ? Modes::Phantom : Modes::Original);
  EXPECT_GT(run.now(), before);
}

// Names the two instances after their path; by default they would appear as plain indices.
INSTANTIATE_TEST_SUITE_P(Callers, TeardownFromATouch, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("busDispatch") : std::string("touchHandler"); });

}  // namespace
