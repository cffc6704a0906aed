/*
 * Runs an act second by second: execute advances the act clock, which updates the labels, sounds
 * the warnings and ends the act, and then awards points for the light. enter serves both a new act
 * and a return from pause; the root follows it with start for the first and resume for the second.
 * A pause goes through m_exiting, which holds the clock during the delay and tells exit to freeze
 * the stage and save the music positions. The elapsed time lives in BattleScene, so it survives
 * these state changes.
 */
#include "playstyles/shared/Play.h"

#include <charconv>
#include <string_view>

#include "actors/LevelEntityLogic.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "frame/AndroidBackButton.h"
#include "frame/AppSuspension.h"
#include "platform/core/Random.h"
#include "playstyles/shared/InGame.h"
#include "playstyles/shared/StyleSupport.h"
#include "playstyles/twists/IBattleTwist.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAchievements.h"

namespace GameMode::Shared {

using plat::Vector3;
namespace sup = support;

namespace {

constexpr std::string_view kChantChannels[BattleScene::kSeats] = {"effect1", "effect2", "effect3", "effect4"};

}  // namespace

Play::Play(InGame& root) : m_root(root) {}

Play::~Play() {
  unsubscribeBackKey();
  if (m_listening) MkEventManager::removeEventListeners(this);
  removeWidgets();
}

void Play::enter(IStatedObject* owner) {
  (void)owner;
  const StyleTraits& traits = m_root.traits();
  AnalyticsManager::roundStart(BattleScene::m_roundNumber);

  sup::makeClocks(m_pause1, m_pause2);
  sup::setCamera(CameraState::Ingame);
  if (BattleScene::m_uiEE) {
    m_pauseSensor.emplace(BattleScene::Instance, BattleScene::m_uiEE, "middleareahit");
    m_sensorGeneration = BattleScene::m_uiEE->generationOf(m_pauseSensor->m_entityId);
  }

  MkEventManager::addEventListener(this, MkEventType::Level);
  m_listening = true;
  // A pause leaves this set, and after a resume execute would never count another second if it
  // were not lowered here.
  m_exiting = false;
  BattleScene::enableControllers();
  BattleScene::unfreezeCharacters();
  if (traits.phantomModesOnPlay && BattleScene::m_mainSpotlight) BattleScene::m_mainSpotlight->activatePhantomModes();
  if (LocalAchievements* a = traits.achievementHooks ? LocalAchievements::Instance() : nullptr)
    a->updateAchievementTrackersAtGamePlayRoundStart();
  subscribeBackKey();
  onEntered();
}

void Play::start(Vector3 spotlightLocation) {
  const StyleTraits& traits = m_root.traits();
  if (traits.spotlight) {
    sup::effect(BattleScene::m_sound_spotlight_on);
    BattleScene::spawnSpotlight(spotlightLocation);
  }
  BattleScene::unfreezeCharacters();
  // Twists that are off are told as well, with a false flag, so each one learns its status for
  // this act.
  for (int slot = 0; slot < BattleScene::kTwists; ++slot)
    if (IBattleTwist* twist = BattleScene::m_twists[static_cast<size_t>(slot)])
      twist->setupRound(BattleScene::m_activeTwists[static_cast<size_t>(slot)], BattleScene::m_roundNumber);
  BattleScene::playMusicAtPlayStart();
  if (traits.spotlight && !(traits.phantomBranches && BattleScene::isPhantomMode())) BattleScene::playMutedChants();
  BattleScene::m_notesDisabled = false;
}

void Play::execute() {
  // A pause on its way holds the clock: the act cannot run out under it.
  if (!m_exiting && BattleScene::m_gameTime > m_intervalStamp + 1) countSecond();
  // Not held back by m_exiting, so points can still be awarded during the pause delay, and also in
  // the frame in which the act runs out.
  scoringUpdate();
}

void Play::countSecond() {
  const StyleTraits& traits = m_root.traits();
  const int countedBefore = BattleScene::m_currentRoundTime;
  BattleScene::m_currentRoundTime += 1;
  // The stamp moves by a whole second, so late frames do not add up to a drift: from 10, at game
  // time 11.02, it becomes 11 and the next second is due after 12. After a long gap, say at game
  // time 15, one second is counted and the stamp jumps to 15 instead of counting the missed ones
  // in a burst.
  m_intervalStamp += 1;
  if (BattleScene::m_gameTime > m_intervalStamp + 1) m_intervalStamp = BattleScene::m_gameTime;

  if (traits.showItems && plat::Random::value() > kShowItemChance)
    MkEventManager::dispatchEvent(MkEventType::Item, "show item", plat::Random::range(0, 3));

  const int left = BattleScene::m_roundLength - BattleScene::m_currentRoundTime;
  // With a length of 60 and 29 seconds counted before this one, left is 30. clockShowsBeforeCount
  // then puts 31 on the clock, while the warnings below still go by left and sound for 30.
  const int shown = traits.clockShowsBeforeCount ? BattleScene::m_roundLength - countedBefore : left;
  m_shownSeconds = shown;
  char text[16];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, shown);
  const std::string_view label(text, ec == std::errc{} ? static_cast<size_t>(end - text) : 0);
  for (auto* clock : {&m_pause1, &m_pause2})
    if (*clock) (*clock)->changeLabel1(label);

  // When the act runs out left is 0, which matches no warning, so only the end sound further down
  // is played.
  if (left == 30 || (left >= 1 && left <= 5))
    warn(BattleScene::m_sound_timer_count);
  else if (left == 20)
    warn(BattleScene::m_sound_timer_alarm2);
  else if (left == 10)
    warn(BattleScene::m_sound_timer_alarm);

  if (BattleScene::m_currentRoundTime < BattleScene::m_roundLength) return;
  sup::effect(BattleScene::m_sound_timer_end);
  // Has to come before removeTimedEvents, which would otherwise drop the waiting Effect events
  // with the rest.
  MkEventManager::releaseTimedEvents(MkEventType::Effect);
  // No pause can be on its way here (execute counts no second once one is asked for), so dropping
  // every queued event drops no "pause game".
  MkEventManager::removeTimedEvents();
  const bool gameOver = traits.singleAct || BattleScene::m_roundNumber >= 3;
  MkEventManager::dispatchEvent(MkEventType::State, gameOver ? "game ends" : "round ends");
}

void Play::warn(const std::shared_ptr<plat::AudioClip>& clip) {
  sup::effect(clip);
  for (auto* clock : {&m_pause1, &m_pause2})
    if (*clock) (*clock)->pulse();
}

void Play::scoringUpdate() {
  const StyleTraits& traits = m_root.traits();
  if (!traits.spotlight) return;
  if (traits.phantomBranches && BattleScene::isPhantomMode()) {
    // At most one seat is served per call, the lowest one highlighted: the return at the end of
    // the body leaves any other for a later frame.
    for (int seat = 0; seat < BattleScene::kSeats; ++seat) {
      if (!BattleScene::m_highlightedArray[static_cast<size_t>(seat)]) continue;
      if (!AudioManager::isPlaying(kChantChannels[seat])) {
        BattleScene::addNote(seat, true);
        if (ICharacter* t = sup::tenor(seat)) sup::puffAbove(*t);
      }
      BattleScene::awardPoints(kPointsPerSecond, seat);
      if (BattleScene::m_mainSpotlight) BattleScene::m_mainSpotlight->catchable = false;
      MkEventManager::dispatchEvent(MkEventType::Spotlight, "bounce spotlight");
      MkEventManager::dispatchEvent(MkEventType::Entity, "bounce character", seat);
      return;
    }
    return;
  }
  const int holder = BattleScene::m_highlightedPlayer;
  if (holder < 0 || holder >= BattleScene::kSeats) return;  // nobody, or the lady
  // Same scheme as the act clock: one award per elapsed second, and after a gap the stamp jumps to
  // the present, so missed seconds are not paid out later.
  if (BattleScene::m_gameTime > BattleScene::m_lastPointsAwarded + 1) {
    BattleScene::awardPoints(kPointsPerSecond);
    BattleScene::m_lastPointsAwarded += 1;
    if (BattleScene::m_gameTime > BattleScene::m_lastPointsAwarded + 1)
      BattleScene::m_lastPointsAwarded = BattleScene::m_gameTime;
  }
}

void Play::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  if (e.m_message == "pause")
    handlePause();
  else if (e.m_message == "middleareahit")
    handleMiddleAreaHit();
  else
    onLevelEvent(e);
}

void Play::handlePause() {
  if (m_exiting) return;
  sup::shrinkClocks(m_pause1, m_pause2);
  MkEventManager::dispatchDelayedEvent(MkEventType::State, "pause game", kPauseDelay);
  // Stops the act clock at once, although the State message comes only after kPauseDelay, and
  // makes a second tap or a middle-area hit do nothing.
  m_exiting = true;
  BattleScene::m_paused = true;
}

void Play::handleMiddleAreaHit() {
  if (m_exiting) return;
  for (ICharacter* t : BattleScene::m_players)
    if (t) t->dimmflash();
  if (BattleScene::m_stage) BattleScene::m_stage->dimmflash();
  if (BattleScene::m_rays && !BattleParams::LOW_END) BattleScene::m_rays->dimmflash();
}

void Play::onBackButtonPress() {
  // Unsubscribed first, so a back press followed by the app being suspended taps the clock only
  // once; enter subscribes again.
  unsubscribeBackKey();
  if (m_pause1) m_pause1->tapped();
}

void Play::subscribeBackKey() {
  if (m_backKeySubscribed) return;
  AndroidBackButton::pressedEvent.subscribe(this, &Play::onBackButtonPress);
  AppSuspension::suspendingAppEvent.subscribe(this, &Play::onBackButtonPress);
  m_backKeySubscribed = true;
}

void Play::unsubscribeBackKey() {
  if (!m_backKeySubscribed) return;
  AndroidBackButton::pressedEvent.unsubscribe(this, &Play::onBackButtonPress);
  AppSuspension::suspendingAppEvent.unsubscribe(this, &Play::onBackButtonPress);
  m_backKeySubscribed = false;
}

void Play::removeWidgets() {
  sup::removeWidget(m_pause1);
  sup::removeWidget(m_pause2);
  if (m_pauseSensor) {
    if (FEntityEngine* ee = m_pauseSensor->p_entityEngine; ee && m_pauseSensor->m_entityId >= 0)
      ee->removeEntity(m_pauseSensor->m_entityId, m_sensorGeneration);
    m_pauseSensor.reset();
  }
}

void Play::exit() {
  unsubscribeBackKey();
  MkEventManager::removeEventListeners(this);
  m_listening = false;
  removeWidgets();
  BattleScene::m_notesDisabled = true;
  MkEventManager::removeTimedEvents(MkEventType::UIEffect);
  if (!m_exiting) return;
  // Leaving for the pause screen: everything stands still and the music's place is kept.
  BattleScene::freezePlayers();
  // The music and chant positions are read before the stops below, while the channels are still
  // playing. Only the first chant channel is read, and a missing channel counts as 0.
  BattleScene::m_musicPauseTime =
      AudioManager::m_music_channel_1 ? static_cast<float>(AudioManager::m_music_channel_1->time()) : 0.0f;
  plat::AudioSource* firstChant = AudioManager::channel("effect1");
  BattleScene::m_chantPauseTime = firstChant ? static_cast<float>(firstChant->time()) : 0.0f;
  AudioManager::stop("music1");
  BattleScene::stopChants();
}

void Play::resume() {
  const StyleTraits& traits = m_root.traits();
  // Lifts the freeze from exit and the m_paused flag from handlePause. The spotlight is not
  // spawned and the twists are not set up again, as those steps belong to start.
  BattleScene::unfreezeCharacters();
  BattleScene::m_paused = false;
  const bool musicHeld = traits.phantomBranches && BattleScene::isPhantomMode() && BattleScene::m_mainSpotlight &&
                         !BattleScene::m_mainSpotlight->mayContinueMusic();
  if (!BattleParams::LOW_END_SOUND && !musicHeld) BattleScene::resumeMusic();
  BattleScene::m_notesDisabled = false;
  if (traits.spotlight) BattleScene::resumeCurrentChant();
}

}  // namespace GameMode::Shared
