#pragma once
// The framed logger through which the game writes its own messages, at information level: a line break,
// the line symbol five times and a line break before and after the message.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

class EasyDebug {
 public:
  static constexpr std::string_view DEFAULT_LINE_SYMBOL = "*";

  EasyDebug() = delete;

  static void Log(std::string_view lineSymbol, std::string_view message);
  // The framed text is used as a composite format ({0}, {1}, ...) filled from the arguments.
  static void Log(std::string_view lineSymbol, std::string_view message,
                  std::initializer_list<plat::FormatArg> arguments);
  static void Log(std::string_view message) { Log(DEFAULT_LINE_SYMBOL, message); }
  static void Log(std::string_view message, std::initializer_list<plat::FormatArg> arguments) {
    Log(DEFAULT_LINE_SYMBOL, message, arguments);
  }

  // The framed text itself, without formatting.
  static std::string frame(std::string_view lineSymbol, std::string_view message);
};
