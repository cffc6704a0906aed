#pragma once
// A message console: short text messages shown one after another at a fixed place on the screen, each
// for MESSAGE_DEFAULT_TIME seconds and fading out over its last FADE_TIME; while more messages wait
// behind the one on show, it runs out faster (1.2 times per waiting message, compounded). A debugging
// aid on a font engine of its own; the owner calls update() once per rendered frame.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine2d/FFontEngine.h"
#include "engine2d/FFrame.h"
#include "platform/core/Math.h"

namespace plat {
class Camera;
}

struct FMessage {
  std::string message;
  float messageTime = 0;   // seconds left
  bool displayed = false;  // laid out on the screen
};

class FConsole {
 public:
  static constexpr int MESSAGE_BUFFER_SIZE = 30;
  static constexpr float MESSAGE_DEFAULT_TIME = 1.5f;
  static constexpr float FADE_TIME = 0.3f;
  static constexpr float SPEED_UP_PER_WAITING = 1.2f;
  static constexpr int kFontCapacity = 300;
  // Room kept in every slot of the ring, so queueing messages up to this length allocates nothing.
  static constexpr size_t kReservedMessageLength = 256;
  static constexpr plat::Color kMessageColor{0.2f, 1.0f, 0.2f, 1.0f};

  FConsole(std::string fontFolder, plat::Vector2 position, FAlign xAlign, FAlign yAlign, plat::Camera* camera,
           int layer, float fontScale);

  // Queues the message; dropped when MESSAGE_BUFFER_SIZE messages wait already.
  void insertMessage(std::string_view message);
  // Shows, times and fades the front message, then updates the font engine.
  void update();
  void destroy();

  std::array<FMessage, MESSAGE_BUFFER_SIZE> messageBuffer;
  int startIndex = 0;    // ring position of the message on show
  int messageCount = 0;  // messages in the ring
  std::unique_ptr<FFontEngine> m_fontEngine;
  FAlign m_xAlign = FAlign::LEFT, m_yAlign = FAlign::TOP;
  float m_fontSize = 1;
  plat::Vector2 m_position;
  int messageAnchor = -1;  // the one string that shows the current message
};
