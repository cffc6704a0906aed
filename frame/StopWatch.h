#pragma once
// A stopwatch component counting the scaled frame time, and the one static stopwatch that the static
// operations use (made on first need on its own object "StopWatch").
#include <string>

#include "platform/core/Object.h"

class StopWatch : public plat::Behaviour {
 public:
  float elapsed = 0;       // seconds
  float recordedTime = 0;  // seconds
  bool paused = true;

  // --- this stopwatch ---
  void update() override;  // unless paused, adds the scaled frame time
  float getTime() const { return elapsed; }
  void startTimer(float from);
  // Logs an error when the stopwatch is not running (use startTimer), and pauses it anyway.
  void pauseTimer();
  void resumeTimer() { paused = false; }
  void recordTime() { recordedTime = elapsed; }
  float getRecordedTimeINternal() const { return recordedTime; }
  void stopTimer() { setEnabled(false); }
  void clearTimer();

  // --- the static stopwatch (made when absent) ---
  static float getRecordedTime();
  static float getTimeFloat();
  static std::string getTimeString();       // mm:ss:hh
  static std::string getTimeStringShort();  // ss:hh below a minute
  static void start(float from);
  static void stop();
  static void pause();
  static void resume();
  static void clear();
  static void recordCurrentTime();

  // Without the static stopwatch: "--:--:--" for exactly 0, else the long form of `time`.
  static std::string getTimeString(float time);
  static void destroyInstance();
  static StopWatch* existingInstance() { return s_instance; }

  // The text forms of a time in seconds (rounded to whole milliseconds; hours are dropped).
  static std::string longForm(double seconds);
  static std::string shortForm(double seconds);

  void onDestroy() override;

 private:
  static StopWatch& ensureInstance();
  static inline StopWatch* s_instance = nullptr;
};
