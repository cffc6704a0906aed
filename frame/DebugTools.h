#pragma once
// Developer tools: the category log, warnings-only asserts, and two scene components that do nothing
// (the key-listening stub and the dumper), kept so scenes that name them still load.
#include <string>
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"

// Category messages at information level; each message also goes into one compound log.
class QuilloDebug : public plat::Behaviour {
 public:
  static void IAP(std::string_view message) { write("IAP: ", message); }
  static void Ads(std::string_view message) { write("ADS: ", message); }
  static void Misc(std::string_view message) { write("MISCELLANEOUS: ", message); }
  static void Performance(std::string_view message) { write("PERFORMANCE: ", message); }
  static void Audio(std::string_view message) { write("AUDIO: ", message); }

  // Logs "Compound log:\n" and every category message so far, one per line.
  static void printCompoundLog();
  static const std::string& allMessages() { return s_allMessages; }
  static void clearAllMessages() { s_allMessages.clear(); }

 private:
  static void write(std::string_view prefix, std::string_view message);
  static inline std::string s_allMessages;
};

// Failed tests are warnings: the game carries on.
class Assert {
 public:
  Assert() = delete;
  // A false comparison logs the message as a warning (an editor would pause here; the game does not).
  static void Test(bool comparison, std::string_view message);
  static void Throw(std::string_view message);
};

// Key listening for debug builds: every operation does nothing and every query answers false.
class DebugKeys : public plat::Behaviour {
 public:
  using KeyCallback = Callback<void()>;
  void startListeningDown(int keyCode, KeyCallback callback) { (void)keyCode, (void)callback; }
  void startListeningUp(int keyCode, KeyCallback callback) { (void)keyCode, (void)callback; }
  void stopListeningDown(int keyCode) { (void)keyCode; }
  void stopListeningUp(int keyCode) { (void)keyCode; }
  static void startListeningKeyDown(int keyCode, KeyCallback callback) { (void)keyCode, (void)callback; }
  static void startListeningKeyUp(int keyCode, KeyCallback callback) { (void)keyCode, (void)callback; }
  static void stopListeningKeyDown(int keyCode) { (void)keyCode; }
  static void stopListeningKeyUp(int keyCode) { (void)keyCode; }
  static bool getKey(int keyCode) { return (void)keyCode, false; }
  static bool getKeyDown(int keyCode) { return (void)keyCode, false; }
  static bool getKeyUp(int keyCode) { return (void)keyCode, false; }
};

class DebugDumper : public plat::Behaviour {};
