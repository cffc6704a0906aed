// The battle scene's music, chants, chant fades and flying notes.
//
// Every tenor's chant loops silently on his seat's chant sources through an act; the light's holder is
// the one heard, in the voice of his size (ChantVoices). The fat lady sings on "effect5". The style's
// music plays on "music1", with the outros at the ends of acts.
//
// While a seat sings, notes in the seat's colour rise from above the tenor and drift to that player's
// corner, swaying as they go; every score sends a larger note. Notes are sprites of the second UI sprite
// engine (a fixed pool); each one goes by its own "remove game sprite" event when its flight is over.
#include <algorithm>
#include <array>
#include <string>

#include "actors/ICharacter.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/ChantVoices.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AudioManager.h"
#include "frame/Frames.h"
#include "frame/MkEventManager.h"
#include "frame/RvDeviceInfo.h"
#include "platform/core/Audio.h"
#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

using plat::Color;
using plat::Vector3;

constexpr const char* kMusicChannel = "music1";
constexpr const char* kLadyChantChannel = "effect5";  // the fat lady's chant channel
constexpr float kRumbleMusicVolume = 0.7f;

// Notes: the start above the tenor's head, the flights, the sway, the score note's pop.
constexpr float kNoteRise = 2;
constexpr float kPlainFlight = 3;
constexpr float kScoreFlight = 2;
constexpr float kCornerMargin = 50;
constexpr float kNoteZ = 3;
constexpr float kSway = 25;
constexpr float kSwaySeconds = 1;
constexpr float kScoreScaleFrom = 1.8f, kScoreScaleTo = BattleParams::NOTE_SCORE_SIZE;
constexpr float kPhantomScoreScaleFrom = 3, kPhantomScoreScaleTo = 1.8f;
constexpr float kScorePopDelay = 0.15f, kScorePopSeconds = 0.3f;
constexpr float kScoreFlashSeconds = 0.15f;
constexpr int kWideScreen = 1024;

// Per seat: the note colour, the corner it flies to (signs of x and y) and its turn about z.
struct NoteSeat {
  Color color;
  float cornerX, cornerY;
  float angle;
};
constexpr std::array<NoteSeat, BattleScene::kSeats> kNoteSeats = {{
    {{0.75f, 0, 0, 1}, -1, 1, 225},
    {{0, 0.3f, 1, 1}, 1, 1, 135},
    {{1, 0.5f, 0, 1}, -1, -1, 315},
    {{0, 0.9f, 0.1f, 1}, 1, -1, 45},
}};

bool isSeat(int id) { return id >= 0 && id < BattleScene::kSeats; }

BattleScene::Clip chantOf(int seat) {
  const ICharacter* t = BattleScene::tenorAt(seat);
  return t ? t->getChant() : nullptr;
}

void seek(plat::AudioSource* source, float seconds) {
  if (source) source->setTime(seconds);
}

// A full note engine is logged once until a note fits again.
bool g_notePoolFullLogged = false;
bool g_noCameraLogged = false;

}  // namespace

// ----------------------------------------------------------------------------------------------------
// music

void BattleScene::playMusic() { playMusic(isPhantomMode()); }

void BattleScene::playMusic(bool loop) {
  if (customMusic) return;
  Clip clip = m_sound_music1;
  float volume = 1;
  switch (m_currentMode) {
    case Modes::Phantom: clip = m_sound_music4; break;
    case Modes::FatLady: clip = m_sound_music3; break;
    case Modes::RoyalRumble:
      clip = music_WilhelmTell;
      volume = kRumbleMusicVolume;
      break;
    case Modes::LastManStanding:
      clip = music_LastManStanding;
      volume = kRumbleMusicVolume;
      break;
    default: break;
  }
  AudioManager::play(kMusicChannel, clip, loop, volume);
}

void BattleScene::playMusicAtPlayStart() {
  if (BattleParams::LOW_END_SOUND) return;
  m_musicPauseTime = 0;
  m_chantPauseTime = 0;
  playMusic();
  seek(AudioManager::channel(kMusicChannel), m_musicPauseTime);
}

void BattleScene::pauseMusic() {
  plat::AudioSource* music = AudioManager::channel(kMusicChannel);
  if (!music || !music->clip()) return;
  music->pause();
  const double t = music->time();
  m_musicPauseTime = t > music->clip()->length() ? 0.0f : static_cast<float>(t);
  music->setVolume(1);
}

void BattleScene::resumeMusic() {
  playMusic();
  seek(AudioManager::channel(kMusicChannel), m_musicPauseTime);
}

void BattleScene::playSound() { playSound(false, false); }

void BattleScene::playSound(bool loop, bool longOutro) {
  AudioManager::play(kMusicChannel, longOutro ? m_sound_music1_outro_long : m_sound_music1_outro_short, loop, 1);
}

void BattleScene::playRandomPhantomShortLaugh() {
  const Clip* laughs[] = {&m_sound_phantom_laugh_short1, &m_sound_phantom_laugh_short2, &m_sound_phantom_laugh_short3};
  AudioManager::playEffect(*laughs[plat::Random::range(0, 3)], 1);
}

void BattleScene::playRandomPhantomLongLaugh() {
  const Clip* laughs[] = {&m_sound_laugh1, &m_sound_laugh2, &m_sound_laugh3, &m_sound_laugh4};
  AudioManager::playEffect(*laughs[plat::Random::range(0, 4)], 1);
}

void BattleScene::playAudienceCheer() {
  // The pitch is drawn first, then the clip.
  const float offset = plat::Random::range(-0.15f, 0.05f);
  const Clip& clip = plat::Random::range(-1.0f, 1.0f) < 0 ? m_sound_playerJoin1 : m_sound_playerJoin2;
  AudioManager::playEffectWithPitch(clip, 1 + offset);
}

// ----------------------------------------------------------------------------------------------------
// chants

void BattleScene::stopChants() {
  for (plat::AudioSource* s : AudioManager::chantChannels) AudioManager::stop(s);
  AudioManager::stop(kLadyChantChannel);
  for (plat::AudioSource* s : AudioManager::chantChannelsHigh) AudioManager::stop(s);
  for (plat::AudioSource* s : AudioManager::chantChannelsLow) AudioManager::stop(s);
}

void BattleScene::playMutedChants() {
  chantFadeState = AudioFadeStatus::NoFade;
  for (int seat = 0; seat < kSeats; ++seat)
    if (const ICharacter* t = tenorAt(seat))
      AudioManager::play(AudioManager::chantChannels[static_cast<size_t>(seat)], t->getChant(), true, 0);
  AudioManager::play(kLadyChantChannel, lady_sing_stage1, true, 0);
  if (m_currentMode != Modes::Powerups) return;
  for (int seat = 0; seat < kSeats; ++seat)
    if (const ICharacter* t = tenorAt(seat))
      AudioManager::play(AudioManager::chantChannelsHigh[static_cast<size_t>(seat)], t->getHighChant(), true, 0);
  for (int seat = 0; seat < kSeats; ++seat)
    if (const ICharacter* t = tenorAt(seat))
      AudioManager::play(AudioManager::chantChannelsLow[static_cast<size_t>(seat)], t->getLowChant(), true, 0);
}

void BattleScene::resumeCurrentChant() {
  for (int seat = 0; seat < kSeats; ++seat) {
    if (!tenorAt(seat)) continue;
    const Clip chant = chantOf(seat);
    const auto s = static_cast<size_t>(seat);
    if (seat == m_highlightedPlayer) {
      // Only the singer's voice restarts; his other two sources are left as they are.
      AudioManager::play(ChantVoices::voiceOf(seat), chant, true, 1);
    } else {
      AudioManager::play(AudioManager::chantChannels[s], chant, true, 0);
      AudioManager::play(AudioManager::chantChannelsHigh[s], chant, true, 0);
      AudioManager::play(AudioManager::chantChannelsLow[s], chant, true, 0);
    }
  }
  AudioManager::play(kLadyChantChannel, lady_sing_stage1, true, m_highlightedPlayer == 4 ? 1.0f : 0.0f);
  for (auto* set : {&AudioManager::chantChannels, &AudioManager::chantChannelsHigh, &AudioManager::chantChannelsLow})
    for (plat::AudioSource* s : *set) seek(s, m_chantPauseTime);
}

// ----------------------------------------------------------------------------------------------------
// chant fades

std::string BattleScene::getActiveChantEffectChannel() {
  if (m_highlightedPlayer == 4) return kLadyChantChannel;
  // No singer (or a holder that is no seat): a name no channel has, so a fade changes nothing.
  if (!isSeat(m_highlightedPlayer)) return "effect";
  return "effect" + std::to_string(m_highlightedPlayer + 1);
}

namespace {
// A fade runs once per fixed step, so its step is the share of the duration that one fixed step covers:
// the fade lasts its stated time whatever the platform's fixed step length.
void startFade(AudioFadeStatus state, float from, float duration) {
  BattleScene::chantFadeState = state;
  BattleScene::fadingChannelName = BattleScene::getActiveChantEffectChannel();
  BattleScene::currentFadeVolume = from;
  const auto step = static_cast<float>(plat::Time::fixedDeltaTime());
  BattleScene::fadeStep = duration > 0 ? step / duration : 1;
  BattleScene::fadeEndTime = BattleScene::m_gameTime + duration;
}

// The summed game clock drifts by rounding; a fade is over once the clock is within a quarter step of
// its end, so it ends on the step that brings it there.
bool fadeIsOver() {
  const auto quarterStep = static_cast<float>(plat::Time::fixedDeltaTime() * 0.25);
  return BattleScene::m_gameTime >= BattleScene::fadeEndTime - quarterStep;
}
}  // namespace

void BattleScene::fadeOutActiveChant(float duration) { startFade(AudioFadeStatus::FadeOut, 1, duration); }

void BattleScene::fadeInActiveChant(float duration) { startFade(AudioFadeStatus::FadeIn, 0, duration); }

void BattleScene::updateChantFades() {
  switch (chantFadeState) {
    case AudioFadeStatus::FadeOut: updateChantFadeOut(); break;
    case AudioFadeStatus::FadeIn: updateChantFadeIn(); break;
    case AudioFadeStatus::NoFade: return;
  }
  AudioManager::setVolume(fadingChannelName, currentFadeVolume);
}

void BattleScene::updateChantFadeOut() {
  currentFadeVolume = std::max(0.0f, currentFadeVolume - fadeStep);
  if (fadeIsOver()) {
    chantFadeState = AudioFadeStatus::NoFade;
    currentFadeVolume = 0;
  }
}

void BattleScene::updateChantFadeIn() {
  currentFadeVolume = std::min(1.0f, currentFadeVolume + fadeStep);
  if (fadeIsOver()) {
    chantFadeState = AudioFadeStatus::NoFade;
    currentFadeVolume = 1;
  }
}

// ----------------------------------------------------------------------------------------------------
// flying notes

void BattleScene::addNote(int playerId, bool scoreNote) {
  if (playerId == -1 || !isInGame()) return;
  const ICharacter* tenor = tenorAt(playerId);
  if (!tenor || !p_uiSE2) {
    if (!isSeat(playerId) && playerId != 4)
      plat::Log::warningF("BattleScene: a note for seat {0}, which does not exist", {playerId});
    return;
  }
  const NoteSeat& seat = kNoteSeats[static_cast<size_t>(playerId)];

  // The start: above the tenor's head, projected to the screen, from the screen's centre.
  Vector3 world = tenor->getPosition();
  const int screenW = plat::Screen::width(), screenH = plat::Screen::height();
  if (screenW > kWideScreen && RvDeviceInfo::screenScaleFactor > 0) world = world / RvDeviceInfo::screenScaleFactor;
  world = world + Vector3{0, kNoteRise, 0};
  Vector3 start{0, 0, 0};
  if (const plat::Camera* cam = plat::Camera::main()) {
    start = cam->worldToScreenPoint(world) - Vector3{screenW * 0.5f, screenH * 0.5f, 0};
  } else if (!g_noCameraLogged) {
    g_noCameraLogged = true;
    plat::Log::warning("BattleScene: no main camera; notes start from the screen's centre");
  }

  const float halfW = RvDeviceInfo::screenWidthUIScaled * 0.5f, halfH = RvDeviceInfo::screenHeightUIScaled * 0.5f;
  const Vector3 target{seat.cornerX * (halfW + kCornerMargin), seat.cornerY * (halfH + kCornerMargin), kNoteZ};

  const int frame = Frames::m_notes[static_cast<size_t>(plat::Random::range(0, Frames::kNoteCount))];
  const int id = p_uiSE2->addSprite(start, Frames::getFrame(frame));
  if (id < 0) {
    if (!g_notePoolFullLogged) {
      g_notePoolFullLogged = true;
      plat::Log::warning("BattleScene: the note sprites are all in flight; notes are skipped until one lands");
    }
    return;
  }
  g_notePoolFullLogged = false;

  // The plain notes shrink as the singing goes on: 0.7 at first, 0.5 after 5 s, 0.65 after 10 s.
  const float sinceChange = m_gameTime - m_lastHighlightChange;
  if (sinceChange > BattleParams::NOTE_INCREASE_TIME_STEP_2 && m_noteState == 2) {
    m_noteSize = BattleParams::NOTE_SIZE_STEP_2;
    m_noteState = 3;
  } else if (sinceChange > BattleParams::NOTE_INCREASE_TIME_STEP_1 && m_noteState == 1) {
    m_noteSize = BattleParams::NOTE_SIZE_STEP_1;
    m_noteState = 2;
  } else if (m_noteState == 0) {
    m_noteSize = BattleParams::NOTE_SIZE_DEFAULT;
    m_noteState = 1;
  }

  float flight = kPlainFlight;
  if (scoreNote) {
    flight = kScoreFlight;
    const bool phantom = isPhantomMode();
    const float from = phantom ? kPhantomScoreScaleFrom : kScoreScaleFrom;
    const float to = phantom ? kPhantomScoreScaleTo : kScoreScaleTo;
    const Vector3 rgb{seat.color.r, seat.color.g, seat.color.b};
    const Vector3 white{1, 1, 1};
    // It pops in its colour, flashes white and comes back to its colour; its alpha is the sprite's own.
    p_uiSE2->setSpriteScale(id, from);
    p_uiSE2->setSpriteColor(id, seat.color, false);
    p_uiSE2->addTweenToSprite(id, TweenProperty::scale, TweenStyle::out_quad, Vector3{from, from, from},
                              Vector3{to, to, to}, kScorePopSeconds, kScorePopDelay);
    p_uiSE2->addTweenToSprite(id, TweenProperty::rgb, TweenStyle::linear, rgb, white, kScoreFlashSeconds, 0);
    p_uiSE2->addTweenToSprite(id, TweenProperty::rgb, TweenStyle::linear, white, rgb, kScoreFlashSeconds,
                              kScoreFlashSeconds);
  } else {
    p_uiSE2->setSpriteScale(id, m_noteSize);
    p_uiSE2->setSpriteColor(id, Color{seat.color.r, seat.color.g, seat.color.b, m_noteAlpha}, true);
  }
  p_uiSE2->setSpriteRotation(id, Vector3{0, 0, seat.angle});
  p_uiSE2->addTweenToSprite(id, TweenProperty::position, TweenStyle::linear, start, target, flight, 0);
  const int sway = p_uiSE2->addTweenToSprite(id, TweenProperty::additivePosition, TweenStyle::in_out_quad,
                                             Vector3{-kSway, 0, 0}, Vector3{kSway, 0, 0}, kSwaySeconds, 0);
  if (sway >= 0 && p_uiSE2->m_tweener) {
    p_uiSE2->m_tweener->setTweenRepeatTimes(sway, -1);
    p_uiSE2->m_tweener->setTweenMirror(sway);
  }
  MkEventManager::dispatchDelayedEvent(MkEventType::Effect, "remove game sprite", id, -1.0f, Vector3{0, 0, 0}, flight);
}
