// The host's briefing, the host's message screen and the credits page: their slides, inputs, timings
// and exits, the screens' places on the four screen classes, and many visits in a row.
#include <gtest/gtest.h>

#include "actors/SoundBites.h"
#include "battle/BattleParams.h"
#include "frame/AndroidBackButton.h"
#include "frame/QuitConfirmation.h"
#include "frame/TextStrings.h"
#include "menu/BriefingStateLayout.h"
#include "menu/HostBubble.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Engine.h"
#include "services/RvSaveInterface.h"
#include "tests/menu_scene/MenuSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace menutest;

// Looked up through the static scene pointer on every call, so it follows the current menu scene
// and needs one to exist.
FEntityEngine& menuEntities() { return *BS::m_menuScene->entityEngine(); }
// The sign test comes first: the screens reset an id to -1 when its entity goes, and -1 must not
// reach the engine.
bool entityAlive(int id) { return id >= 0 && menuEntities().isAlive(id); }
// Needs a live, non-negative id: the cast would turn -1 into a huge index.
plat::Vector3 entityAt(int id) { return menuEntities().m_entities[static_cast<size_t>(id)].position; }
// Returned by value, so the caller holds a snapshot that later frames do not change.
FSprite spriteOf(FSpriteEngine* engine, int id) { return engine->sprite(id); }

// --- the briefing --------------------------------------------------------------------------------------

TEST(Briefing, SlidesAndBannersComeInOrderAndTheLastTapLeavesAfterAFifthOfASecond) {
  // Cleared before the menu is built, because the briefing asks for its welcome line while MenuRun
  // is still being constructed.
  SoundBites::resetRequests();
  MenuRun run(firstVisit());
  ASSERT_TRUE(run.ready);
  BriefingState& b = *run.menu().briefingState();
  ASSERT_TRUE(run.on(&b));
  EXPECT_EQ(SoundBites::lastRequested(), SpeechID::Welcome);
  EXPECT_EQ(run.recorder.count("hideTopMenu"), 1);  // sent on entry
  EXPECT_FALSE(run.menu().areMenuTopButtonsShown);
  // The first slide under the welcome banner; the index points at the second.
  EXPECT_EQ(glyphCount(b.briefingId), glyphsOf(TextStrings::briefingSlides[0]));
  ASSERT_TRUE(entityAlive(b.bossId));
  ASSERT_TRUE(entityAlive(b.banderoll1));
  EXPECT_FALSE(entityAlive(b.banderoll2));
  EXPECT_EQ(spriteOf(run.menu().directorSpriteEngine(), b.banderoll1Sprite).frame,
            MenuUIFrames::getFrame(MenuUIFrames::BanderollTitleWelcome));
  EXPECT_EQ(BriefingState::currentSlideIndex, 1);
  run.seconds(0.5);
  // The entity must have come to rest by half a second; a figure still sliding in would miss this
  // place.
  EXPECT_EQ(entityAt(b.bossId), BriefingStateLayout::bossTweenBonus);

  run.tap();
  // The match is by number of glyphs, so the two slides are told apart by their lengths.
  EXPECT_EQ(glyphCount(b.briefingId), glyphsOf(TextStrings::briefingSlides[1]));
  // The id itself has to go back to -1, not just the entity end, since entityAlive and the
  // screen's later code go by the id.
  EXPECT_EQ(b.banderoll1, -1);
  ASSERT_TRUE(entityAlive(b.banderoll2));
  EXPECT_EQ(spriteOf(run.menu().directorSpriteEngine(), b.banderoll2Sprite).frame,
            MenuUIFrames::getFrame(MenuUIFrames::BanderollTitleNewPerformance));
  EXPECT_EQ(BriefingState::currentSlideIndex, 2);
  // Longer than the exit delay, so an exit wrongly started by the tap that showed the second slide
  // would be recorded by now.
  run.seconds(0.3);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 0);

  run.recorder.clear();
  const double closed = run.now();
  run.tap();
  // The index runs one ahead of the slide on show: 1 with slide 0, 2 with slide 1. The closing tap
  // sets it to 0 at once, before the exit event, so 0 marks a briefing that is closing or closed.
  EXPECT_EQ(BriefingState::currentSlideIndex, 0);
  run.seconds(0.5);
  // An ASSERT, because the event found by first() is dereferenced below.
  ASSERT_EQ(run.recorder.count("exitMainMenuState"), 1);
  const Posted* exit = run.recorder.first("exitMainMenuState");
  // The event may come only after the full delay, and less than a thirtieth of a second late,
  // which leaves room for the frame on which the timer fires. With a delay of 0.2 s the window
  // runs from 0.2 to about 0.233 s after the tap.
  EXPECT_GT(exit->time, closed + BriefingState::kExitDelay);
  EXPECT_LT(exit->time, closed + BriefingState::kExitDelay + 1.0 / 30);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  // The screen's pictures and text went with it.
  EXPECT_EQ(b.bossId, -1);
  EXPECT_EQ(b.banderoll2, -1);
  EXPECT_EQ(b.briefingId, -1);
}

TEST(Briefing, TheBackKeyActsAsATapAndTwoTapsOnTheLastSlideLeaveOnce) {
  MenuRun run(firstVisit());
  ASSERT_TRUE(run.ready);
  BriefingState& b = *run.menu().briefingState();
  ASSERT_TRUE(run.on(&b));
  run.backKey();
  run.frames(2);
  EXPECT_EQ(BriefingState::currentSlideIndex, 2);
  EXPECT_TRUE(entityAlive(b.banderoll2));
  run.recorder.clear();
  run.seconds(0.6);  // past the back key's cooldown
  run.backKey();
  run.frames(2);
  EXPECT_EQ(BriefingState::currentSlideIndex, 0);  // the back key closed the screen
  // Taps while the host leaves change nothing: no slide comes back, no second exit.
  run.tap();
  run.tap();
  EXPECT_EQ(BriefingState::currentSlideIndex, 0);
  // The second slide's text stays up during the exit delay; it is removed when the state is left,
  // not by the closing tap.
  EXPECT_EQ(glyphCount(b.briefingId), glyphsOf(TextStrings::briefingSlides[1]));
  run.seconds(0.5);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 1);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  // The callback is looked up by its object and method. A count of 0 shows that the continue
  // button has let go of the back key; otherwise a later press would still reach a screen no
  // longer shown.
  EXPECT_EQ(AndroidBackButton::pressedEvent.count(Callback<void()>(b.m_continueButton.get(), &InvisibleButton::tapped)), 0);
}

TEST(Briefing, LeftForAnotherScreenItStartsAgainAtTheFirstSlideWithNothingLeftBehind) {
  MenuRun run(firstVisit());
  ASSERT_TRUE(run.ready);
  BriefingState& b = *run.menu().briefingState();
  // Everything in the font engine except the first slide's glyphs. With 300 sprites of which 100
  // are glyphs of the slide, the baseline is 200; the string's anchor is in both measurements and
  // cancels out.
  const int glyphsBefore = hub::sprites(&fontSprites()) - glyphsOf(TextStrings::briefingSlides[0]);
  run.tap();  // on the second slide
  // Leaves halfway, without the closing tap, so the reset of the index and the ids has to come
  // from the state's own exit. The switch happens inside the dispatch: no frame runs before the
  // next check.
  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  ASSERT_TRUE(run.on(run.menu().creditsState()));
  EXPECT_EQ(BriefingState::currentSlideIndex, 0);
  EXPECT_EQ(b.briefingId, -1);
  for (int id : {b.bossId, b.banderoll1, b.banderoll2}) EXPECT_EQ(id, -1);
  run.menu().briefingStateSelected();
  EXPECT_EQ(glyphCount(b.briefingId), glyphsOf(TextStrings::briefingSlides[0]));
  // Catches glyphs left by either slide and by the credits page in between, since all of them are
  // drawn by the same font engine.
  EXPECT_EQ(hub::sprites(&fontSprites()) - glyphsOf(TextStrings::briefingSlides[0]), glyphsBefore);
}

// --- the host's message ------------------------------------------------------------------------------

TEST(HostMessage, IgnoresInputForItsFirstHalfSecondThenClosesOnce) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  CustomBriefingState& h = *run.menu().customBriefing();
  run.menu().customBriefingSelected(CustomBriefingOptions::CustomMessage, "Current mutator: Santa");
  ASSERT_TRUE(run.on(&h));
  EXPECT_EQ(glyphCount(h.mainTextID), glyphsOf("Current mutator: Santa"));
  // The back key closes this screen, so quitting has to be off while the message is up.
  EXPECT_FALSE(QuitConfirmation::isQuittingEnabled());
  run.seconds(0.3);
  // Both inputs fall inside the first half second. They must neither close the screen nor be kept
  // for later: at 0.6 s the screen is still open and armed.
  run.tap();
  run.backKey();
  run.seconds(0.2);  // 0.5 s in
  EXPECT_FALSE(h.isArmed());
  EXPECT_EQ(h.waitTextID, -1);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 0);
  run.seconds(0.1);
  ASSERT_TRUE(h.isArmed());
  EXPECT_EQ(glyphCount(h.waitTextID), glyphsOf(CustomBriefingState::TEXT_EXIT));
  // A string is an anchor sprite with one child per glyph. The text size is on the glyphs, so the
  // first child is checked, once it is known to exist.
  const FSprite& anchor = fontSprites().sprite(h.waitTextID);
  ASSERT_GT(anchor.childAmount, 0);
  EXPECT_FLOAT_EQ(fontSprites().sprite(anchor.children[0]).scale, CustomBriefingState::kExitTextSize);

  const double closed = run.now();
  run.tap();
  // The closing tap disarms the screen at once, and that is why the next tap cannot start a second
  // exit. The exit line goes in the same moment.
  EXPECT_FALSE(h.isArmed());
  EXPECT_EQ(h.waitTextID, -1);
  run.tap();
  run.seconds(0.5);
  ASSERT_EQ(run.recorder.count("exitMainMenuState"), 1);
  const Posted* exit = run.recorder.first("exitMainMenuState");
  EXPECT_GT(exit->time, closed + CustomBriefingState::kExitDelay);
  EXPECT_LT(exit->time, closed + CustomBriefingState::kExitDelay + 1.0 / 30);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  EXPECT_EQ(h.mainTextID, -1);
  EXPECT_EQ(h.bossSpriteID, -1);
}

TEST(HostMessage, TheBackKeyClosesOnceArmedAndTheReminderShowsItsFixedText) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  CustomBriefingState& h = *run.menu().customBriefing();
  // The message argument counts only for CustomMessage; the reminder has to show its own constant
  // whatever is passed.
  run.menu().customBriefingSelected(CustomBriefingOptions::MultiplayerReminder, "ignored");
  EXPECT_EQ(glyphCount(h.mainTextID), glyphsOf(CustomBriefingState::TEXT_MULTIPLAYER_REMINDER));
  run.seconds(0.7);
  run.backKey();
  run.seconds(0.5);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 1);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
}

TEST(HostMessage, LeftAtOnceByTheHandOverItNeverArmsAndLeavesNoTimerRunning) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  CustomBriefingState& h = *run.menu().customBriefing();
  // Counted before the message opens, so that whatever opening it allocates has to be released
  // again by the end.
  const int objects = plat::Engine::stats().liveObjects;
  // The costume switch of quick play: the message opens and the game starts in the same frame.
  run.menu().customBriefingSelected(CustomBriefingOptions::CustomMessage, "Current mutator: Penguin");
  run.menu().levelSelected(Modes::Rapido);
  // The timer object outlives the visit and is used again by the next one; leaving the screen
  // stops it rather than destroying it.
  ASSERT_NE(h.countDownTimer(), nullptr);
  EXPECT_FALSE(h.countDownTimer()->running);
  // Twice the half second after which the screen arms: a timer still running would have fired by
  // now and put up the exit line.
  run.seconds(1);
  EXPECT_FALSE(h.isArmed());
  EXPECT_EQ(h.waitTextID, -1);
  EXPECT_EQ(h.mainTextID, -1);
  EXPECT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  // At most, not equal: the hand-over may also free objects that were alive before the message
  // opened.
  EXPECT_LE(plat::Engine::stats().liveObjects, objects);
}

TEST(HostMessage, OpenedAgainWhileShownItIsBuiltAnewOnce) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  CustomBriefingState& h = *run.menu().customBriefing();
  const int sprites = hub::sprites(&fontSprites());
  run.menu().customBriefingSelected(CustomBriefingOptions::CustomMessage, "one");
  // Long enough for the first message to arm, so its exit line too has to be cleared by the second
  // opening.
  run.seconds(0.7);
  run.menu().customBriefingSelected(CustomBriefingOptions::CustomMessage, "two");
  EXPECT_FALSE(h.isArmed());
  // The word "two" takes 3 glyphs and an anchor, 4 sprites above the baseline. If "one" had
  // stayed, the count would be at least 8 above it.
  EXPECT_EQ(hub::sprites(&fontSprites()), sprites + glyphsOf("two") + 1);  // and the string's anchor
  // The half second starts afresh with the second opening, and the screen arms again.
  run.seconds(0.7);
  EXPECT_TRUE(h.isArmed());
}

// --- the credits ---------------------------------------------------------------------------------------

TEST(Credits, TheStringsFadeInTogetherAndTheFirstTapClosesThePageOnce) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  run.recorder.clear();
  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  CreditsState& c = *run.menu().creditsState();
  ASSERT_TRUE(run.on(&c));
  EXPECT_EQ(run.recorder.count("hideTopMenu"), 2);  // the carousel's exit and the page's entry
  // Each line names its slot in creditsID, so the ids are reached through the slot and not through
  // the line's position on the page.
  for (const CreditsState::Line& l : c.pageLines()) {
    SCOPED_TRACE(l.slot);
    EXPECT_EQ(glyphCount(c.creditsID[static_cast<size_t>(l.slot)]), glyphsOf(l.text));
  }
  // Hidden until 0.65 s, then all at one alpha at every frame until fully shown.
  const double opened = run.now();
  // Equal alphas alone would also pass if the text jumped from 0 to 1, so at least one frame in
  // between has to be seen.
  bool sawPartial = false;
  while (run.now() < opened + 1.0) {
    run.frames(1);
    const float a = alphaOf(c.creditsID[0]);
    for (int id : c.creditsID) ASSERT_EQ(alphaOf(id), a);
    // The margin of 0.02 s leaves out the frames around the start of the fade: with the delay of
    // 0.65 s, zero is demanded up to 0.63 s.
    if (run.now() < opened + CreditsState::kFadeInDelay - 0.02) {
      EXPECT_EQ(a, 0.0f);
    }
    sawPartial = sawPartial || (a > 0 && a < 1);
  }
  EXPECT_TRUE(sawPartial);
  EXPECT_EQ(alphaOf(c.creditsID[0]), 1.0f);

  run.recorder.clear();
  run.tap();
  // A few frames into the fade-out, so the next two taps meet a page that is closing but still the
  // current state.
  run.frames(3);
  run.tap();  // while it fades out: nothing
  run.tap();
  run.seconds(0.5);
  EXPECT_EQ(run.recorder.count("exitMainMenuState"), 1);
  EXPECT_EQ(run.recorder.count("showTopMenu"), 1);  // the page's exit
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  for (int id : c.creditsID) EXPECT_EQ(id, -1);
}

TEST(Credits, TheBackKeyClosesThePage) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  run.seconds(0.1);
  run.backKey();
  run.seconds(0.5);
  EXPECT_TRUE(run.on(run.menu().slidingState()));
  EXPECT_EQ(CreditsState::currentSlideIndex, 0);
}

// --- places on the four screen classes -------------------------------------------------------------

struct ScreenCase {
  // Also the suffix of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  int width, height;
  bool small;  // the UI factor 0.5
  // The expected IPHONE_ASPECT_RATIO: true for the 3:2 and 16:9 cases here, false for 4:3.
  bool tall;
  // Expected places, written out from the layout tables.
  plat::Vector3 slideText, bossSprite, creditsOrigin, facebook, credits, logo, exitText;
  float bossScale;
};

// gtest finds this overload by its name and prints the case's name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenPlaces : public ::testing::TestWithParam<ScreenCase> {};

// One run walks through the screens in turn: briefing, carousel with its top bar, credits, then
// the host's message. Each screen is measured while it is the current one, because its ids are
// gone after its exit.
TEST_P(ScreenPlaces, TheHostScreensTheCreditsAndTheTopBarSitWhereTheLayoutSays) {
  const ScreenCase& c = GetParam();
  MenuRun run(firstVisit(), road::config(c.width, c.height));
  ASSERT_TRUE(run.ready);
  // Every expected place depends on the screen class, so a wrong class ends the test here instead
  // of failing each check below.
  ASSERT_EQ(BattleParams::IPHONE_ASPECT_RATIO, c.tall);
  if (c.small) {
    // A small screen's factor is fixed before the menu is built.
    BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
    run.toLobby();
    // Set again after the lobby, so that the factor is 0.5 at the moment the menu is built,
    // whatever the change of scene did to it.
    BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
    // Makes the next menu count as a first visit again; otherwise it would open on the carousel
    // and not on the briefing.
    RvSaveInterface::saveValue("EverLaunchedVersion15", 0);
    run.toMenu();
  }
  MenuScene& m = run.menu();
  BriefingState& b = *m.briefingState();
  ASSERT_TRUE(run.on(&b));
  auto near = [](plat::Vector3 a, plat::Vector3 e) { return (a - e).magnitude() < 0.01f; };
  FSpriteEngine& font = fontSprites();
  EXPECT_PRED2(near, font.sprite(b.briefingId).globalPos, c.slideText);
  // A local place, relative to the sprite's parent, so the slide-in of the figure's entity does
  // not disturb it.
  EXPECT_PRED2(near, m.directorSpriteEngine()->sprite(b.bossSprite).localPos, c.bossSprite);
  EXPECT_FLOAT_EQ(menuEntities().m_entities[static_cast<size_t>(b.bossId)].visualData.scale, c.bossScale);

  run.tap();
  run.tap();
  run.seconds(0.4);
  ASSERT_TRUE(run.on(m.slidingState()));
  // Gives the top buttons time to arrive; their resting places are what the table holds.
  run.seconds(0.5);
  EXPECT_PRED2(near, entityAt(m.facebookButton()->m_entityId), c.facebook);
  EXPECT_PRED2(near, entityAt(m.creditsButton()->m_entityId), c.credits);
  EXPECT_PRED2(near, m.background2SpriteEngine()->sprite(m.m_logo).localPos, c.logo);

  MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
  CreditsState& cr = *m.creditsState();
  const float factor = c.small ? 0.5f : 1.0f;
  // On the small screen the origin (-145, 136) gives (-145, 146) for slot 0 and (-99, -133) for
  // slot 11, since the offsets are halved as well.
  EXPECT_PRED2(near, font.sprite(cr.creditsID[0]).globalPos, c.creditsOrigin + plat::Vector3(0, 20, 0) * factor);
  EXPECT_PRED2(near, font.sprite(cr.creditsID[11]).globalPos, c.creditsOrigin + plat::Vector3(92, -538, 0) * factor);

  m.customBriefingSelected(CustomBriefingOptions::MultiplayerReminder);
  run.seconds(0.6);
  CustomBriefingState& h = *m.customBriefing();
  // The exit line exists only once the screen is armed, hence the 0.6 s wait, and a -1 must not be
  // used as a sprite id.
  ASSERT_GE(h.waitTextID, 0);
  // For 1024x768 the line sits at y = 70 - 712 x 0.6 x 0.95 = -335.84; for the small screen at 50
  // - 356 x 0.6 x 0.882, about -138.4.
  EXPECT_PRED2(near, font.sprite(h.waitTextID).globalPos, c.exitText);
  EXPECT_PRED2(near, font.sprite(h.mainTextID).globalPos, c.slideText);
  // The factor is static and outlives the run, so it is put back for the tests that follow.
  BattleParams::SCREENSIZE_MULTIPLIER = 1;
}

// Slide text: (232, 70) x factor + (-17, 10) tall, (-1, 15) small (wins). Figure: (0, -716) + (-5, -37)
// tall, (-5, -17, -20) small, tall wins. Credits: (-290, 197) + (0, 75) tall, x factor. Top buttons:
// (-/+410, 290, -20) x factor - (35, 60) small, else - (-10, 60) tall. Logo: (24, 285) + (0, -48) tall.
// Exit line: the slide text's place less 0.6 x the figure frame's scaled height (712) x the figure's scale.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPlaces,
    ::testing::Values(
        ScreenCase{"fourByThree", 1024, 768, false, false, {232, 70, 0}, {0, -716, 0}, {-290, 197, 0},
                   {-410, 290, -20}, {410, 290, -20}, {24, 285, 0}, {232, 70 - 712 * 0.6f * 0.95f, 0}, 0.95f},
        ScreenCase{"wide16by9", 1280, 720, false, true, {215, 80, 0}, {-5, -753, 0}, {-290, 272, 0},
                   {-400, 230, -20}, {420, 230, -20}, {24, 237, 0}, {215, 80 - 712 * 0.6f * 0.882f, 0}, 0.882f},
        ScreenCase{"tall3by2", 960, 640, false, true, {215, 80, 0}, {-5, -753, 0}, {-290, 272, 0},
                   {-400, 230, -20}, {420, 230, -20}, {24, 237, 0}, {215, 80 - 712 * 0.6f * 0.882f, 0}, 0.882f},
        ScreenCase{"small3by2", 480, 320, true, true, {115, 50, 0}, {-5, -753, 0}, {-145, 136, 0},
                   {-240, 85, -10}, {170, 85, -10}, {24, 237, 0}, {115, 50 - 356 * 0.6f * 0.882f, 0}, 0.882f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the host's texts in the bubble ---------------------------------------------------------------------

struct Box {
  // Starts inside out, so the first point added sets all four sides. After adding (3, 4) alone the
  // box is that point, and no longer empty.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void add(plat::Vector3 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  bool empty() const { return x0 > x1; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1 << ")";
}

// The world rectangle a sprite's quad covers, as its engine draws it.
Box quadOf(FSpriteEngine& engine, int id) {
  Box b;
  const FSprite& s = engine.sprite(id);
  // A sprite without vertex data has no quad, and its box stays empty.
  if (s.vertDataId < 0) return b;
  const plat::Transform t = engine.m_sceneProp.transform();
  // Each sprite owns four consecutive vertices: data id 3 means vertices 12 to 15. They are taken
  // to world space, so boxes from different engines can be compared.
  for (size_t k = 0; k < 4; ++k) b.add(t.transformPoint(engine.m_vertices[static_cast<size_t>(s.vertDataId) * 4 + k]));
  return b;
}

// Every glyph of a string, as drawn.
Box textOf(int anchor) {
  Box b;
  FSpriteEngine& font = fontSprites();
  const FSprite& a = font.sprite(anchor);
  for (int i = 0; i < a.childAmount; ++i) {
    const Box g = quadOf(font, a.children[static_cast<size_t>(i)]);
    // An empty glyph box has corners at plus and minus 1e9; adding them would stretch the text's
    // box over everything.
    if (!g.empty()) b.add({g.x0, g.y0, 0}), b.add({g.x1, g.y1, 0});
  }
  return b;
}

// The figure's sprite in the host's engine: the first child of its entity's anchor there.
int figureSprite(int entity) {
  FSpriteEngine& director = *BS::m_menuScene->directorSpriteEngine();
  if (!entityAlive(entity)) return -1;
  // An entity can have anchors in several sprite engines. The engine is compared first, because an
  // anchor id means something only in the engine that issued it.
  for (const FEntityAnchorSprite& a : menuEntities().m_entities[static_cast<size_t>(entity)].visualData.anchorList)
    if (a.engine == &director && director.isAlive(a.anchorId) && director.sprite(a.anchorId).childAmount > 0)
      return director.sprite(a.anchorId).children[0];
  return -1;
}

// The inside of the host's speech bubble (clear of its border and its round corners) in the world, from
// the figure's quad and the bubble's place on the figure's frame.
Box bubbleOf(FSpriteEngine& director, int bossSprite) {
  const Box q = quadOf(director, bossSprite);
  // The rectangle is in pixels of the figure's frame with y counted downwards, while world y goes
  // up. So y is measured from the quad's top: a point a quarter of the way down the frame lies at
  // q.y1 - h / 4. Dividing by the frame's size makes the result follow any scale of the figure.
  const HostBubble::Rect r = HostBubble::inside();
  const float w = q.x1 - q.x0, h = q.y1 - q.y0;
  Box b;
  b.add({q.x0 + w * r.x0 / HostBubble::kFrameWidth, q.y1 - h * r.y1 / HostBubble::kFrameHeight, 0});
  b.add({q.x0 + w * r.x1 / HostBubble::kFrameWidth, q.y1 - h * r.y0 / HostBubble::kFrameHeight, 0});
  return b;
}

bool inside(const Box& text, const Box& bubble) {
  // The empty test is needed: a box still inside out passes all four comparisons, so a text that
  // was never drawn would count as inside.
  return !text.empty() && text.x0 >= bubble.x0 && text.x1 <= bubble.x1 && text.y0 >= bubble.y0 && text.y1 <= bubble.y1;
}

// Every host text lies inside the bubble on every screen: both briefing slides, the multiplayer reminder
// and a costume's announcement, measured as laid out and drawn.
struct BubbleCase {
  int width, height;
  bool small;  // the UI factor 0.5
};

class HostTextInBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(HostTextInBubble, EveryHostTextLiesInsideTheBubble) {
  const BubbleCase c = GetParam();
  MenuRun run(firstVisit(), road::config(c.width, c.height));
  ASSERT_TRUE(run.ready);
  if (c.small) {
    // As ScreenPlaces does it: the factor fixed before the menu is built again.
    BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
    run.toLobby();
    BattleParams::SCREENSIZE_MULTIPLIER = 0.5f;
    RvSaveInterface::saveValue("EverLaunchedVersion15", 0);
    run.toMenu();
  }
  MenuScene& m = run.menu();
  FSpriteEngine& director = *m.directorSpriteEngine();
  BriefingState& b = *m.briefingState();
  ASSERT_TRUE(run.on(&b));
  // Text and bubble are measured at rest, after the figure has slid in.
  run.seconds(1);
  for (int slide = 0; slide < 2; ++slide) {
    SCOPED_TRACE(testing::Message() << "slide " << slide);
    const Box text = textOf(b.briefingId), bubble = bubbleOf(director, b.bossSprite);
    EXPECT_TRUE(inside(text, bubble)) << "text " << text << ", bubble " << bubble;
    // The first tap brings the second slide; the second one closes the briefing, and the following
    // second covers its exit.
    run.tap();
    run.seconds(1);
  }
  run.seconds(0.5);
  // The null pointer selects the reminder. The cast gives both elements the type const char*,
  // without which the list's type could not be deduced.
  for (const char* message : {static_cast<const char*>(nullptr), "Current mutator: Viking"}) {
    SCOPED_TRACE(message ? message : "the multiplayer reminder");
    if (message) m.customBriefingSelected(CustomBriefingOptions::CustomMessage, message);
    else m.customBriefingSelected(CustomBriefingOptions::MultiplayerReminder);
    run.seconds(1);
    CustomBriefingState& h = *m.customBriefing();
    ASSERT_GE(h.mainTextID, 0);
    // Despite its name, bossSpriteID is an entity id here, so the sprite has to be looked up
    // through the entity's anchors. The briefing has the sprite's id at hand in bossSprite.
    const Box text = textOf(h.mainTextID), bubble = bubbleOf(director, figureSprite(h.bossSpriteID));
    EXPECT_TRUE(inside(text, bubble)) << "text " << text << ", bubble " << bubble;
    // More than half a second after opening, so the screen is armed and this tap closes it before
    // the next message.
    run.tap();
    run.seconds(1);
  }
  BattleParams::SCREENSIZE_MULTIPLIER = 1;
}

// Besides the four screen classes, the sizes include very small and very large screens, an
// extra-wide one and an upright one.
INSTANTIATE_TEST_SUITE_P(Screens, HostTextInBubble,
                         ::testing::Values(BubbleCase{1024, 768, false}, BubbleCase{1280, 720, false},
                                           BubbleCase{960, 640, false}, BubbleCase{480, 320, true},
                                           BubbleCase{320, 240, false}, BubbleCase{1920, 1080, false},
                                           BubbleCase{3840, 2160, false}, BubbleCase{1600, 1200, false},
                                           BubbleCase{2560, 1080, false}, BubbleCase{640, 1024, false}),
                         [](const auto& info) {
                           // 480x320 with the small factor becomes "480x320small", which keeps the
                           // names unique and within the characters gtest accepts.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.small ? "small" : "");
                         });

// --- many visits -----------------------------------------------------------------------------------------

struct Flat {
  hub::Counts counts;
  int listenerSlots = 0;
  int backKeySubscribers = 0;
  // The defaulted comparison covers each field, including any added later.
  bool operator==(const Flat&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Flat& f) {
  return os << f.counts << " listener slots " << f.listenerSlots << " back key " << f.backKeySubscribers;
}

// The values are matched to Flat's fields by position, so their order has to follow the struct's.
Flat flat() { return {hub::counts(), MkEventManager::stats().listenersInUse, AndroidBackButton::pressedEvent.size()}; }

TEST(MenuVisits, FiftyVisitsThroughEveryScreenReuseTheScreensAndLeaveNothingBehind) {
  MenuRun run;
  ASSERT_TRUE(run.ready);
  MenuScene& m = run.menu();
  // Addresses taken before the visits. The same ones at the end show that the screens are kept and
  // not built again for each visit.
  const IState* screens[] = {m.slidingState(), m.briefingState(), m.creditsState(), m.customBriefing(), m.mutatorSelect()};
  const Timer* timer = m.customBriefing()->countDownTimer();
  Flat lobby;
  testsupport::LogCapture problems(plat::LogLevel::Warning);
  // Visit 0 is the warm-up: what the game makes once for its whole run (the announcer's voice lines)
  // is made there; the lobby after it is the baseline.
  for (int visit = 0; visit <= 50; ++visit) {
    SCOPED_TRACE(visit);
    if (visit == 1) lobby = flat();
    run.toMenu();
    m.briefingStateSelected();
    run.tap();
    run.tap();
    run.seconds(0.3);
    MkEventManager::dispatchEvent(MkEventType::Scene, "Credits");
    // Tapped at once, while the page's strings are still hidden.
    run.tap();
    run.seconds(0.3);
    m.customBriefingSelected(CustomBriefingOptions::CustomMessage, "Current mutator: Santa");
    run.seconds(0.6);
    run.tap();
    run.seconds(0.3);
    // The costume screen is left in the frame it was opened in, before it has drawn anything, so
    // its pending quarter second has to be dropped with it.
    m.mutatorStateSelected(Modes::Original);
    m.levelSelected(visit % 2 ? Modes::RoyalRumble : Modes::Original);
    run.seconds(0.5);
    // Stops at the first visit that misses the setup state; later visits would start from the
    // wrong place.
    ASSERT_EQ(hub::HubRun::state(), static_cast<IState*>(BS::m_setupState));
  }
  // Compared exactly after 50 further visits, so a single listener lost per visit would show up as
  // 50. The events still held are printed to help find the culprit.
  EXPECT_EQ(flat(), lobby) << hub::heldEvents();
  const IState* after[] = {m.slidingState(), m.briefingState(), m.creditsState(), m.customBriefing(), m.mutatorSelect()};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(after[i], screens[i]) << i;
  EXPECT_EQ(m.customBriefing()->countDownTimer(), timer);
  // One load when MenuRun starts and one for each of the visits 0 to 50: 1 + 51 = 52.
  EXPECT_EQ(m.loadCount(), 52);
  EXPECT_EQ(problems.size(), 0u) << problems.all();
}

}  // namespace
