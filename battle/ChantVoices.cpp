/*
 * Makes one of a seat's three chant sources audible, chosen by the tenor's size at the moment of
 * the call and stored nowhere, so a later size change moves the voice only when it is picked
 * again.
 */
#include "battle/ChantVoices.h"

#include "actors/CharacterLogic.h"
#include "battle/BattleScene.h"
#include "frame/AudioManager.h"

namespace {
bool isSeat(int seat) { return seat >= 0 && seat < AudioManager::kChantSeats; }
}  // namespace

PowerItemState ChantVoices::sizeOf(int seat) {
  if (!isSeat(seat)) return PowerItemState::Neutral;
  const auto* tenor = dynamic_cast<const CharacterLogic*>(BattleScene::m_players[static_cast<size_t>(seat)]);
  return tenor ? tenor->sizeItemState() : PowerItemState::Neutral;
}

plat::AudioSource* ChantVoices::sourceFor(int seat, PowerItemState size) {
  if (!isSeat(seat)) return nullptr;
  const auto s = static_cast<size_t>(seat);
  switch (size) {
    case PowerItemState::Positive: return AudioManager::chantChannelsLow[s];
    case PowerItemState::Negative: return AudioManager::chantChannelsHigh[s];
    default: return AudioManager::chantChannels[s];
  }
}

plat::AudioSource* ChantVoices::voiceOf(int seat) { return sourceFor(seat, sizeOf(seat)); }

void ChantVoices::mute(int seat) {
  if (!isSeat(seat)) return;
  const auto s = static_cast<size_t>(seat);
  AudioManager::setVolume(AudioManager::chantChannels[s], 0);
  AudioManager::setVolume(AudioManager::chantChannelsHigh[s], 0);
  AudioManager::setVolume(AudioManager::chantChannelsLow[s], 0);
}

void ChantVoices::openVoice(int seat) {
  // Muting all three first silences the source used before a size change; for a grown tenor in
  // seat 2 all three go to 0, then the low one to 1.
  mute(seat);
  AudioManager::setVolume(voiceOf(seat), 1);
}
