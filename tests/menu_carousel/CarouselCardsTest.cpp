// The carousel's cards: what an entry builds, the play-style cards' input locks, where each card's tap
// leads (the styles not built yet open nothing), quick play with the same and another costume, and the
// two card kinds no screen makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/BriefingCard.h"
#include "menu/BriefingState.h"
#include "menu/LevelCardRapido.h"
#include "menu/MoreGamesPromoCard.h"
#include "menu/NetPlayCard.h"
#include "platform/core/Random.h"
#include "playstyles/mutators/MutatorManager.h"
#include "playstyles/tutorial/TutorialData.h"
#include "tests/menu_carousel/CarouselSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace carousel;

TEST(CarouselEntry, WritesTheTutorialFlagAndBuildsTheEightCardsInOrder) {
  Menu m;
  hub::HubRun::store().set("tutorial", 0);
  TutorialData::resetForTests();
  MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
  ASSERT_TRUE(onCarousel());
  EXPECT_EQ(hub::HubRun::store().getInt("tutorial", -1), 1);
  EXPECT_TRUE(TutorialData::isTutorialCompleted());

  struct Slot {
    Modes mode;  // EMPTY: the briefing card
    int frame;
    bool quickPlay;
  };
  const Slot expected[SlidingMenuState::kCards] = {
      {Modes::EMPTY, 45, false},      {Modes::Original, 26, false},        {Modes::Phantom, 27, false},
      {Modes::FatLady, 28, false},    {Modes::RoyalRumble, 71, false},     {Modes::Powerups, 73, false},
      {Modes::LastManStanding, 72, false}, {Modes::Rapido, 89, true},
  };
  FEntityEngine& ee = *menu().entityEngine();
  for (int i = 0; i < SlidingMenuState::kCards; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    ScrollableItem* card = list().item(i);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(ee.isAlive(card->m_entityId));
    EXPECT_EQ(ee.m_entities[static_cast<size_t>(card->m_entityId)].type, EntityType::Button);
    if (expected[i].mode == Modes::EMPTY) {
      EXPECT_NE(dynamic_cast<BriefingCard*>(card), nullptr);
      EXPECT_EQ(card->getItemDimensions(), (plat::Vector2{507, 500}));
      continue;
    }
    auto* level = dynamic_cast<LevelCard*>(card);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(dynamic_cast<LevelCardRapido*>(card) != nullptr, expected[i].quickPlay);
    EXPECT_EQ(level->gameMode, expected[i].mode);
    EXPECT_EQ(level->atlasFrameID, expected[i].frame);
    EXPECT_EQ(level->cardState, CardState::Enabled);
  }
  // Leaving removes every card's entity and the list's own.
  std::vector<std::pair<int, int>> entities = {{list().m_entityId, ee.generationOf(list().m_entityId)}};
  for (int i = 0; i < SlidingMenuState::kCards; ++i)
    entities.push_back({list().item(i)->m_entityId, ee.generationOf(list().item(i)->m_entityId)});
  menu().briefingStateSelected();
  EXPECT_FALSE(list().isRunning());
  for (const auto& [id, generation] : entities) EXPECT_FALSE(ee.isCurrent(id, generation)) << "entity " << id;
  for (int i = 0; i < SlidingMenuState::kCards; ++i) EXPECT_EQ(list().item(i), nullptr);
}

// A play-style card that counts its taps instead of opening the costume screen.
struct CountingCard : LevelCard {
  using LevelCard::LevelCard;
  void tapped() override { ++taps; }
  int taps = 0;
};

TEST(CardLocks, AReleaseTooSoonIsIgnoredAndStartsNoLock) {
  Menu m;
  CountingCard card(&list(), Modes::Original, CardState::Enabled);
  const double made = card.m_initializedTime;
  struct Release {
    double after;  // seconds after the card was made
    int tapsAfter;
  };
  // 0.05: within the first 0.1 s, ignored (no lock starts); 0.15: taken; 0.35: only 0.2 s after the
  // last taken one, ignored; 0.45: 0.3 s after it, taken.
  const Release releases[] = {{0.05, 0}, {0.15, 1}, {0.35, 1}, {0.45, 2}};
  FTouch touch{};
  for (const Release& r : releases) {
    SCOPED_TRACE("release at " + std::to_string(r.after));
    ASSERT_TRUE(m.run.stepUntil([&] { return plat::Time::time() - made >= r.after; }, 120));
    for (TouchEventType other : {TouchEventType::press, TouchEventType::rollIn, TouchEventType::rollOut})
      card.handleTouch(other, true, 0, touch);
    card.handleTouch(TouchEventType::release, true, 0, touch);
    EXPECT_EQ(card.taps, r.tapsAfter);
  }
  card.destroy();
}

// Through the carousel: a release in the first frames after the screen is entered does not open the
// card, and the next one does.
TEST(CardLocks, ATapRightAfterEnteringIsIgnored) {
  Menu m;
  BS::Instance->m_menuPosition = 1;
  MkEventManager::dispatchEvent(MkEventType::Scene, "exitMainMenuState");
  const auto* card = dynamic_cast<LevelCard*>(list().item(1));
  ASSERT_NE(card, nullptr);
  const double made = card->m_initializedTime;
  m.down(m.centre());
  m.up(m.centre());
  ASSERT_LT(plat::Time::time() - made, 0.1);
  m.frames(2);
  EXPECT_TRUE(onCarousel()) << "the early release opened nothing";
  m.frames(120);
  m.down(m.centre());
  m.up(m.centre());
  EXPECT_EQ(screen(), static_cast<IState*>(menu().mutatorSelect()));
}

// Where a tap on each settled card leads.
TEST(CardTaps, EachCardOpensItsScreenOrSaysItsStyleIsNotBuiltYet) {
  struct Row {
    int index;
    const char* leadsTo;  // "briefing", "costumes", "nothing", "quick play"
    Modes mode;
  };
  const Row rows[] = {{0, "briefing", Modes::EMPTY},        {1, "costumes", Modes::Original},
                      {2, "costumes", Modes::Phantom},      {3, "costumes", Modes::FatLady},
                      {4, "costumes", Modes::RoyalRumble},   {5, "costumes", Modes::Powerups},
                      {6, "costumes", Modes::LastManStanding}, {7, "quick play", Modes::Rapido}};
  for (const Row& r : rows) {
    SCOPED_TRACE("card " + std::to_string(r.index));
    Menu m;
    m.settleOn(r.index);
    const Modes modeBefore = BS::m_currentMode;
    testsupport::LogCapture log;
    const auto ahemClip = plat::AudioClip::silence("ahem", 0.2);
    BS::m_sound_ahem.fill(ahemClip);
    ClipWatch ahem;
    m.down(m.centre());
    m.up(m.centre());
    ahem.sample(ahemClip.get());
    m.frames(2);
    const std::string leads = r.leadsTo;
    if (leads == "briefing") {
      EXPECT_EQ(screen(), static_cast<IState*>(menu().briefingState()));
      EXPECT_EQ(ahem.starts, 1) << "the host clears his throat";
    } else if (leads == "costumes") {
      EXPECT_EQ(screen(), static_cast<IState*>(menu().mutatorSelect()));
      EXPECT_EQ(menu().mutatorSelect()->gameModeSelected, r.mode);
    } else if (leads == "nothing") {
      EXPECT_TRUE(onCarousel());
      bool said = false;
      for (const auto& line : log.lines()) said = said || line.text.find("not built yet") != std::string::npos;
      EXPECT_TRUE(said) << "the log says the style is not built yet";
      EXPECT_EQ(BS::m_currentMode, modeBefore) << "no style chosen";
    } else {
      EXPECT_FALSE(menu().isLoaded()) << "quick play tore the menu down";
      EXPECT_EQ(BS::m_currentMode, Modes::Rapido);
      EXPECT_TRUE(m.run.stepUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 60));
    }
  }
}

// Quick play draws a costume at random: the same as now (no change, no message) or another (switched,
// which opens the host's message and so leaves the carousel first); either way the style starts at once.
TEST(QuickPlay, StartsWithTheSameOrAnotherCostume) {
  for (bool same : {true, false}) {
    SCOPED_TRACE(same ? "same costume" : "another costume");
    Menu m;
    const plat::Random::State before = plat::Random::state();
    const GameModeMutator pick = MutatorManager::availableMutators[static_cast<size_t>(plat::Random::range(0, 5))];
    plat::Random::setState(before);
    const GameModeMutator now = same ? pick : (pick == GameModeMutator::Santa ? GameModeMutator::Penguin : GameModeMutator::Santa);
    MutatorManager::setCurrentMutator(now);  // quietly: no host message
    auto* rapido = dynamic_cast<LevelCardRapido*>(list().item(7));
    ASSERT_NE(rapido, nullptr);
    rapido->tapped();
    EXPECT_EQ(MutatorManager::currentMutator(), pick);
    EXPECT_EQ(BS::m_currentMode, Modes::Rapido);
    EXPECT_FALSE(menu().isLoaded());
    EXPECT_FALSE(list().isRunning()) << "the carousel was shut down with the menu";
    EXPECT_TRUE(m.run.stepUntil([] { return hub::HubRun::state() == static_cast<IState*>(BS::m_setupState); }, 60));
  }
}

// The two kinds no screen makes: the net-play card (half-size picture at the entity, unscaled size, a
// release does nothing) and the promotion card (a tap locks it for 0.4 s; its timer goes with it).
TEST(SpareCards, NetPlayAndPromotionCards) {
  Menu m;
  FEntityEngine& ee = *menu().entityEngine();
  {
    NetPlayCard net(&list());
    ASSERT_TRUE(ee.isAlive(net.m_entityId));
    EXPECT_EQ(net.getItemDimensions(), (plat::Vector2{512, 512}));
    net.handleTouch(TouchEventType::release, true, 0, FTouch{});
    net.destroy();
    EXPECT_EQ(net.m_entityId, -1);
  }
  MoreGamesPromoCard promo(&list());
  ASSERT_TRUE(ee.isAlive(promo.m_entityId));
  ASSERT_NE(promo.timer(), nullptr);
  EXPECT_EQ(promo.timer()->object().name(), "Promo tap prevention timer");
  EXPECT_FALSE(promo.isLocked());
  promo.handleTouch(TouchEventType::press, true, 0, FTouch{});
  EXPECT_FALSE(promo.isLocked()) << "only a release taps";
  promo.handleTouch(TouchEventType::release, true, 0, FTouch{});
  EXPECT_TRUE(promo.isLocked());
  m.run.seconds(0.3);
  EXPECT_TRUE(promo.isLocked());
  m.run.seconds(0.2);
  EXPECT_FALSE(promo.isLocked()) << "unlocked 0.4 s after the tap";
  plat::SceneObject timerObject = promo.timer()->object();
  const int entity = promo.m_entityId;
  promo.destroy();
  EXPECT_FALSE(ee.isAlive(entity));
  m.frames(1);
  EXPECT_FALSE(timerObject.alive()) << "the timer's object goes with the card";
}

}  // namespace
