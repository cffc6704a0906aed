/*
 * Keeps the messages in a ring and shows the front one through a single string, laid out anew for
 * each message. insertMessage fills the slot behind the last waiting one; update() lays out the
 * front one once, fades it, counts its time down and steps to the next. When the ring runs empty
 * the string is hidden.
 */
#include "engine2d/FConsole.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Time.h"

FConsole::FConsole(std::string fontFolder, plat::Vector2 position, FAlign xAlign, FAlign yAlign, plat::Camera* camera,
                   int layer, float fontScale)
    : m_fontEngine(std::make_unique<FFontEngine>(std::move(fontFolder), kFontCapacity, camera, layer, false)),
      m_xAlign(xAlign),
      m_yAlign(yAlign),
      m_fontSize(fontScale),
      m_position(position) {
  m_fontEngine->m_spriteEngine->set2dMode(true);
  for (FMessage& m : messageBuffer) m.message.reserve(kReservedMessageLength);
  messageAnchor = m_fontEngine->createString("", plat::Vector3{position.x, position.y, 0}, 1, xAlign, yAlign);
}

void FConsole::insertMessage(std::string_view message) {
  if (messageCount >= MESSAGE_BUFFER_SIZE) return;  // the ring is full: the message is lost
  // With startIndex 28 and 5 messages in the ring, the slot is 33 % 30 = 3.
  FMessage& m = messageBuffer[static_cast<size_t>((startIndex + messageCount) % MESSAGE_BUFFER_SIZE)];
  m.message.assign(message);
  m.messageTime = MESSAGE_DEFAULT_TIME;
  m.displayed = false;
  ++messageCount;
}

void FConsole::update() {
  // (The anchor is -1 only if the font's table had no room for it; the timing still runs then.)
  const bool shown = messageAnchor >= 0;
  if (messageCount > 0) {
    FMessage& m = messageBuffer[static_cast<size_t>(startIndex)];
    if (!m.displayed) {
      m_fontEngine->createString(messageAnchor, m.message, m_fontSize, m_xAlign, m_yAlign);
      if (shown) m_fontEngine->m_spriteEngine->setSpriteColor(messageAnchor, kMessageColor, true, true);
      m.displayed = true;
    }
    // Stays 1 until 0.3 s are left; at 0.15 s it is 0.5, which becomes the alpha.
    const float f = std::clamp(m.messageTime / FADE_TIME, 0.0f, 1.0f);
    if (f < 1 && shown) {
      plat::Color faded = kMessageColor;
      faded.a = f;
      m_fontEngine->m_spriteEngine->setSpriteColor(messageAnchor, faded, true, true);
    }
    // Alone, a message runs for its whole time; every message waiting behind it speeds it up.
    const float speed = std::pow(SPEED_UP_PER_WAITING, static_cast<float>(messageCount - 1));
    // With three messages in the ring the speed is 1.2 squared, 1.44, so a full 1.5 s passes in
    // about 1.04 s.
    m.messageTime -= static_cast<float>(plat::Time::deltaTime()) * speed;
    if (m.messageTime <= 0) {
      startIndex = (startIndex + 1) % MESSAGE_BUFFER_SIZE;
      --messageCount;
      if (messageCount == 0 && shown) m_fontEngine->m_spriteEngine->setSpriteVisibility(messageAnchor, false, true);
    }
  }
  m_fontEngine->update();
}

void FConsole::destroy() { m_fontEngine->destroy(); }
