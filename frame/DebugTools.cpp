/*
 * Sends category messages and failed tests to the log, and gathers the category messages in one
 * string.
 */
#include "frame/DebugTools.h"

#include "platform/core/Log.h"

void QuilloDebug::write(std::string_view prefix, std::string_view message) {
  std::string line;
  line.reserve(prefix.size() + message.size());
  line.append(prefix).append(message);
  plat::Log::info(line);
  // Stored without the prefix, and kept until clearAllMessages is called.
  s_allMessages.append(message).push_back('\n');
}

void QuilloDebug::printCompoundLog() { plat::Log::info("Compound log:\n" + s_allMessages); }

void Assert::Test(bool comparison, std::string_view message) {
  if (!comparison) plat::Log::warning(message);
}

void Assert::Throw(std::string_view message) { plat::Log::warning(message); }
