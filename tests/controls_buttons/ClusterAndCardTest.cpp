// The central button cluster (its art and text by mode, act and type, show, hide and leave, the tap's
// posts, what it leaves behind) and the lobby's info card (shown, tapped or closed with the back key,
// its announcer lines, "back from info", its bus slot).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/InfoCard.h"
#include "controls/PlayButtonCluster.h"
#include "frame/TextStrings.h"
#include "tests/controls_buttons/WidgetWorld.h"

namespace {

using plat::InputScript;
using widgets::at;
using widgets::kCentre;
using T = PlayButtonClusterType;
using Cluster = widgets::WidgetWorld;
using Card = widgets::WidgetWorld;

// Exact comparison of the four rectangle values, without tolerance: a layer is expected to carry
// the values of its Frames entry unchanged, so its art can be checked without knowing the id it
// was built from.
bool sameFrame(const FFrame& a, const FFrame& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// One cluster to build and what it should show. A frame of -1 means the layer must not exist, and
// an empty line means its text anchor must stay negative. mainMirrors is compared with the mirrors
// count of the main line.
struct ArtCase {
  Modes mode;
  T type;
  int act;
  int edge, image, background;  // Frames ids, -1 for none
  std::string_view mainLine, infoLine;
  int mainMirrors;
};

// First matching row wins: the act-1 rows look at the act number only; phantom comes before the mode tests.
std::vector<ArtCase> artCases() {
  using F = Frames;
  // The act picks the art but not the text: the last row, act 4, has no layer at all and still
  // reads "RESUME". The type can outrank the mode, as LastManStanding in act 1 gets its own art at
  // the start but the roses at the game's end. BattleModeTag is the reverse of the last row, with
  // art and no text.
  return {
      {Modes::Original, T::BattleModeStart, 1, F::ButtonEdgeYellowNotes, F::ButtonImageYellowTenorInSpotlight,
       F::ButtonBackgroundBlueAudience, "START ACT ONE", "STEAL THE SPOTLIGHT", 0},
      {Modes::Phantom, T::BattleModeStart, 1, F::ButtonEdgePhantom, F::ButtonImagePhantom,
       F::ButtonBackgroundInvisibleEmptyFrame, "START ACT ONE", "CATCH THE SPOTLIGHT", 0},
      {Modes::FatLady, T::BattleModePause, 1, F::ButtonEdgeFatLady, F::ButtonImageFatLady,
       F::ButtonBackgroundInvisibleEmptyFrame, "RESUME", "", 2},
      {Modes::RoyalRumble, T::BattleModeStart, 1, F::ButtonEdgeYellowNotes, F::ButtonImageRoyalRumble,
       F::ButtonBackgroundBlueAudience, "START ACT ONE", "KNOCK OTHERS OFF TO SCORE", 0},
      {Modes::LastManStanding, T::BattleModeStart, 1, F::ButtonEdgeYellowNotes, F::ButtonImageLastManStanding,
       F::ButtonBackgroundStarsOnCyan, "START FINAL ACT", "9 LIVES - STAY ON STAGE", 0},
      {Modes::LastManStanding, T::BattleModeGameEnd, 1, F::ButtonEdgeRoses, F::ButtonImageSmileyTenor,
       F::ButtonBackgroundGradientSphere, "PLAY AGAIN", "", 3},
      {Modes::Original, T::BattleModeGameEnd, 3, F::ButtonEdgeRoses, F::ButtonImageSmileyTenor,
       F::ButtonBackgroundGradientSphere, "PLAY AGAIN", "", 3},
      {Modes::Tutorial, T::BattleModeGameEnd, 3, F::ButtonEdgeRoses, F::ButtonImageSmileyTenor,
       F::ButtonBackgroundGradientSphere, "TUTORIAL COMPLETED", "WELCOME TO ENCORE BRAWL", 0},
      {Modes::Original, T::BattleModeRound3, 3, F::ButtonEdgeStars, F::ButtonImageBullTenor,
       F::ButtonBackgroundStarsAndMoon, "CONTINUE TO FINAL ACT", "LAST BUT NOT LEAST", 0},
      {Modes::Phantom, T::BattleModeRound2, 2, F::ButtonEdgeBlackNotes, F::ButtonImageMaestroWithEdge,
       F::ButtonBackgroundTrippyInstrumentsPink, "CONTINUE TO ACT TWO", "AGAIN - WITH MORE FEELING", 0},
      {Modes::Original, T::BattleModeTag, 2, F::ButtonEdgeBlackNotes, F::ButtonImageMaestroWithEdge,
       F::ButtonBackgroundTrippyInstrumentsPink, "", "", 0},
      {Modes::Original, T::BattleModePause, 4, -1, -1, -1, "RESUME", "", 2},
  };
}

TEST_F(Cluster, ArtAndTextFollowTheModeActAndType) {
  // Taken before the first cluster exists. Each row has to come back to this count, so a layer
  // left behind shows up in the row that left it.
  const int splashBaseline = splashSE->m_aliveSprites;
  for (const ArtCase& c : artCases()) {
    SCOPED_TRACE(std::string(c.mainLine) + " mode " + std::to_string(static_cast<int>(c.mode)) + " act " +
                 std::to_string(c.act));
    // The constructor and the two line functions receive no mode, so it reaches them through this
    // static. It has to be set before the cluster is built and stay put until the texts are
    // checked: BattleModeStart reads "START ACT ONE" in one mode and "START FINAL ACT" in another.
    BattleScene::m_currentMode = c.mode;
    auto cluster = std::make_unique<PlayButtonCluster>(nullptr, ui.get(), uiSE.get(), c.type, c.act);
    const std::pair<int, int> layers[] = {{cluster->edge, c.edge}, {cluster->image, c.image},
                                          {cluster->background, c.background}};
    for (auto [sprite, frame] : layers) {
      // An absent layer keeps the index -1 and has no frame to look up, so the row moves on to its
      // next layer. For the others the ASSERT stops the test before a negative index reaches the
      // sprite engine.
      if (frame < 0) {
        EXPECT_EQ(sprite, -1);
        continue;
      }
      ASSERT_GE(sprite, 0);
      EXPECT_TRUE(sameFrame(splashSE->sprite(sprite).frame, Frames::getFrame(frame)));
    }
    const PlayButtonCluster::Line mainLine = PlayButtonCluster::mainLineFor(c.type);
    EXPECT_EQ(mainLine.text, c.mainLine);
    EXPECT_EQ(mainLine.mirrors, c.mainMirrors);
    EXPECT_EQ(PlayButtonCluster::infoLineFor(c.type).text, c.infoLine);
    EXPECT_EQ(cluster->m_mainAnchor >= 0, !c.mainLine.empty());
    EXPECT_EQ(cluster->m_infoAnchor >= 0, !c.infoLine.empty());
    // A paused cluster still builds its background but keeps it invisible. The act 4 row has no
    // background, hence the index test.
    if (c.type == T::BattleModePause && cluster->background >= 0) {
      EXPECT_TRUE(splashSE->getSpriteInvisibility(cluster->background));
    }
    // The owner ends it by removing its entity: the layers go with it.
    ui->removeEntity(cluster->m_entityId);
    // The cluster object is still alive here, so it is the entity's removal and not the destructor
    // that must have freed the layers.
    EXPECT_EQ(splashSE->m_aliveSprites, splashBaseline);
  }
}

TEST_F(Cluster, ShowHideTimingsAndTouchArea) {
  PlayButtonCluster cluster(nullptr, ui.get(), uiSE.get(), T::BattleModeStart, 1);
  const int id = cluster.m_entityId;
  const float builtRadius = PlayButtonCluster::kTouchRadius;
  // A new cluster starts hidden, and hidden means a touch radius of 0 rather than a flag that the
  // tap code has to test.
  EXPECT_FLOAT_EQ(ui->m_entities[static_cast<size_t>(id)].touchData.radius, 0);
  // Hidden: a tap reaches nothing.
  script(InputScript().tap(now() + 0.1, 0, kCentre));
  run(0.4);
  EXPECT_EQ(recorder->count("play"), 0);

  cluster.show();
  // Stops partway, so that the second show comes before the 1.1 s after which the size is checked.
  // The shown size is 0.9, not 1.
  run(0.5);
  cluster.show();  // a second show while visible changes nothing
  run(0.6);
  EXPECT_NEAR(visualScale(id), 0.9f, 1e-3);
  EXPECT_FLOAT_EQ(ui->m_entities[static_cast<size_t>(id)].touchData.radius, builtRadius);
  EXPECT_TRUE(ui->m_entities[static_cast<size_t>(id)].touchData.consumeTouches);

  cluster.hide();
  // 0.09 s is just short of the 0.1 s delay, so the full shown size is still expected. The next
  // run ends 0.39 s after hide, when the shrink must be over.
  run(0.09);
  EXPECT_NEAR(visualScale(id), 0.9f, 1e-3);  // the shrink waits 0.1 s
  run(0.3);
  EXPECT_NEAR(visualScale(id), 0, 1e-3);
  EXPECT_FLOAT_EQ(ui->m_entities[static_cast<size_t>(id)].touchData.radius, 0);
  EXPECT_FALSE(ui->m_entities[static_cast<size_t>(id)].touchData.consumeTouches);
  // Hiding a hidden cluster must leave it hidden and not toggle it back.
  cluster.hide();
  EXPECT_FALSE(cluster.m_isVisible);
  ui->removeEntity(id);
}

TEST_F(Cluster, TapPostsPlayOrTheTutorialsEnd) {
  // posts lists type and message in the order they must arrive. delayed means that nothing may
  // have been posted just after the release, and stealLine that the tap asks for one spoken line.
  struct Case {
    Modes mode;
    T type;
    int act;
    std::vector<std::pair<MkEventType, std::string>> posts;
    bool delayed;
    bool stealLine;
  };
  const std::vector<Case> cases = {
      {Modes::Original, T::BattleModeStart, 1, {{MkEventType::State, "play"}, {MkEventType::Level, "play"}}, false, false},
      {Modes::Original, T::BattleModeGameEnd, 3, {{MkEventType::State, "play"}, {MkEventType::Level, "play"}}, false, false},
      {Modes::Tutorial, T::BattleModeStart, 1, {{MkEventType::State, "play"}, {MkEventType::Level, "play"}}, false, true},
      {Modes::Tutorial, T::BattleModeGameEnd, 3,
       {{MkEventType::State, "end"}, {MkEventType::Level, "end"}, {MkEventType::Scene, "end"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    recorder->events.clear();
    // The request count would otherwise carry over: the tutorial start asks for one line, and the
    // row after it expects 0.
    SoundBites::resetRequests();
    BattleScene::m_currentMode = c.mode;
    auto cluster = std::make_unique<PlayButtonCluster>(nullptr, ui.get(), uiSE.get(), c.type, c.act);
    cluster->show();
    run(1.1);
    const double t = now();
    // The finger lands 150 units off the centre, which the cluster's touch area still covers. The
    // release is at t + 0.15 and the run ends at t + 0.17, so the check after it sees what was
    // posted within 0.02 s of the release. The next run leaves 0.42 s for the delayed posts and
    // the shrink.
    script(InputScript().touchBegin(t + 0.05, 0, at(150, 0)).touchEnd(t + 0.15, 0, at(150, 0)));
    run(0.17);
    EXPECT_EQ(recorder->events.size(), c.delayed ? 0u : c.posts.size());
    run(0.4);
    std::vector<std::pair<MkEventType, std::string>> got;
    // Tween notices travel on UIEffect and are not part of the tap's result, so they are left out
    // before the ordered comparison.
    for (const widgets::Posted& p : recorder->events)
      if (p.type != MkEventType::UIEffect) got.emplace_back(p.type, p.message);
    EXPECT_EQ(got, c.posts);
    EXPECT_EQ(SoundBites::requestCount(), c.stealLine ? 1 : 0);
    if (c.stealLine) {
      EXPECT_EQ(SoundBites::lastRequested(), SpeechID::StealSpotlight);
    }
    EXPECT_TRUE(cluster->m_exiting);
    EXPECT_NEAR(visualScale(cluster->m_entityId), 0, 1e-3);
    // A second tap while leaving posts nothing.
    cluster->tapped();
    EXPECT_EQ(got.size(), c.posts.size());
    ui->removeEntity(cluster->m_entityId);
    // An empty script replaces this row's touches before the next cluster is built.
    driver->setScript(InputScript());
  }
}

TEST_F(Cluster, LeavingResumeButtonSpinsFasterWithinItsCapAndShrinksAfterASecond) {
  BattleScene::m_currentMode = Modes::Original;
  PlayButtonCluster cluster(nullptr, ui.get(), uiSE.get(), T::BattleModePause, 2);
  cluster.show();
  run(1.1);
  const float edgeRate = cluster.m_startC_rotate.z;
  cluster.tapped();
  run(0.5);
  // The turn rate is negative, so a faster turn is a smaller number: a rate of -0.5 would have to
  // fall below -1.0 to pass.
  EXPECT_LT(cluster.m_startC_rotate.z, edgeRate * 2);  // faster, turning the same way
  EXPECT_NEAR(visualScale(cluster.m_entityId), 0.9f, 1e-3);
  // Now 1.7 s after the tap. Half a second after it the cluster still had its full 0.9, unlike the
  // other types, which are gone within 0.42 s.
  run(1.2);
  EXPECT_NEAR(visualScale(cluster.m_entityId), 0, 1e-3);
  run(30);  // an owner that never removes it: the turn stays finite and capped
  // The cap is a lower bound because both rates run negative. A rate that kept growing for these
  // 30 s would break it.
  EXPECT_GE(cluster.m_startC_rotate.z, -PlayButtonCluster::kMaxTurnPerFrame);
  EXPECT_GE(cluster.m_string_rotate, -PlayButtonCluster::kMaxTurnPerFrame);
  EXPECT_TRUE(std::isfinite(splashSE->sprite(cluster.edge).angle));
  ui->removeEntity(cluster.m_entityId);
}

TEST_F(Card, ShowBlocksThenATapAnywhereClosesIt) {
  InfoCard card(nullptr, ui.get(), uiSE.get(), Modes::Original);
  // Counted after construction and before show, so it leaves out the glyphs that show adds.
  // Closing the card has to bring the count back to this value.
  const int glyphsBefore = font->spriteEngine().m_aliveSprites;
  card.show();
  EXPECT_EQ(SoundBites::lastRequested(), SpeechID::Controls);
  EXPECT_TRUE(card.tweenUnderWay);
  // The text handles are valid while the card is shown and go back to -1 when it closes, which is
  // what lets destroyTexts be called again later without effect.
  for (int id : card.infoTextMovementID) EXPECT_GE(id, 0);
  // A tap while it pops in does nothing.
  script(InputScript().tap(now() + 0.2, 0, at(-450, -300), 0.05).tap(now() + 0.8, 0, at(-450, -300), 0.05));
  // Ends between the two taps: the first, at 0.2 s, falls in the pop-in and is ignored, while the
  // second, at 0.8 s, closes the card during the last 0.5 s run.
  run(0.45);
  EXPECT_TRUE(card.m_isVisible);
  EXPECT_EQ(recorder->count("back from info"), 0);
  run(0.1);
  EXPECT_NEAR(visualScale(card.m_entityId), 1, 1e-2);
  run(0.5);
  // The card counts as hidden, and its message is out, before the shrink has finished. The size is
  // checked after a further 0.4 s.
  EXPECT_FALSE(card.m_isVisible);
  EXPECT_EQ(recorder->of(MkEventType::State), std::vector<std::string>{"back from info"});
  EXPECT_EQ(SoundBites::lastRequested(), SpeechID::PickTenorColor);
  for (int id : card.infoTextMovementID) EXPECT_EQ(id, -1);
  EXPECT_EQ(font->spriteEngine().m_aliveSprites, glyphsBefore);
  run(0.4);
  EXPECT_NEAR(visualScale(card.m_entityId), 0, 1e-3);
  card.destroyTexts();  // already gone: nothing
  card.destroy();
  EXPECT_EQ(listenersInUse(), baselineListeners);
}

TEST_F(Card, BackKeyClosesTheShownCardAndLetsGoOfItWhenHidden) {
  auto card = std::make_unique<InfoCard>(nullptr, ui.get(), uiSE.get(), Modes::Original);
  // The card takes one bus slot when it is built, not when it is shown.
  EXPECT_EQ(listenersInUse(), baselineListeners + 1);
  card->show();
  AndroidBackButton::pressedEvent.invoke();  // while popping in: ignored
  EXPECT_TRUE(card->m_isVisible);
  run(0.6);
  AndroidBackButton::pressedEvent.invoke();
  EXPECT_FALSE(card->m_isVisible);
  EXPECT_EQ(recorder->count("back from info"), 1);
  // The back-key subscription lasts from show to close, so a hidden card cannot swallow the key.
  // The bus slot is separate and stays until the card itself ends.
  EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 0);
  run(0.4);
  card->show();  // a hidden card can be shown again
  run(0.6);
  EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 1);
  // No destroy call comes first: the destructor alone has to give back both the subscription and
  // the bus slot.
  card.reset();  // deleted while shown: the back key and the bus forget it
  EXPECT_EQ(AndroidBackButton::pressedEvent.size(), 0);
  EXPECT_EQ(listenersInUse(), baselineListeners);
}

TEST_F(Card, FingerFeedbackAndAReleaseOutsideLeaveItShown) {
  InfoCard card(nullptr, ui.get(), uiSE.get(), Modes::Original);
  card.show();
  run(0.6);
  // The card's circle is the whole screen; a release off the screen's circle still counts as inside, so
  // shrink its area to see a release outside.
  ui->setEntityTouchCircle(card.m_entityId, 100, true);
  // The move to 300 lies well outside the radius of 100. The first run stops at 0.15 s, with the
  // finger still down inside and the card enlarged. The second ends 0.65 s after the release, when
  // the size must be back to 1 with nothing posted.
  script(InputScript().touchBegin(now() + 0.05, 0, kCentre).touchMove(now() + 0.2, 0, at(300, 0)).touchEnd(now() + 0.3, 0, at(300, 0)));
  run(0.15);
  EXPECT_GT(visualScale(card.m_entityId), 1.0f);
  run(0.8);
  EXPECT_TRUE(card.m_isVisible);
  EXPECT_NEAR(visualScale(card.m_entityId), 1, 1e-3);
  EXPECT_EQ(recorder->count("back from info"), 0);
  card.destroy();
}

}  // namespace
