/*
 * Builds the framed text and logs it, as it stands or as a composite format.
 */
#include "frame/EasyDebug.h"

namespace {
void appendLine(std::string& out, std::string_view symbol) {
  out += '\n';
  for (int i = 0; i < 5; ++i) out += symbol;
  out += '\n';
}
}  // namespace

std::string EasyDebug::frame(std::string_view lineSymbol, std::string_view message) {
  std::string text;
  // Each symbol line is five symbols and two line breaks: with "*" and a 10-character message, 10
  // + 2 * 7 = 24.
  text.reserve(message.size() + 2 * (5 * lineSymbol.size() + 2));
  appendLine(text, lineSymbol);
  text += message;
  appendLine(text, lineSymbol);
  return text;
}

void EasyDebug::Log(std::string_view lineSymbol, std::string_view message) {
  plat::Log::info(frame(lineSymbol, message));
}

void EasyDebug::Log(std::string_view lineSymbol, std::string_view message,
                    std::initializer_list<plat::FormatArg> arguments) {
  // Framing comes first, so placeholders in the line symbol are filled too.
  plat::Log::info(plat::format(frame(lineSymbol, message), arguments));
}
