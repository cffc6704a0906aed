#pragma once
// The announcer's numbered voice lines. For now only the request side is here: playAudio names the line
// in the log and remembers it; loading the recordings of "English" and playing one variant of a line on
// the announcer's own source come with the stage actors' voice lines.
enum class SpeechID : int {
  Welcome = 1,
  Controls = 2,
  StealSpotlight = 3,
  PlayWithFriends = 4,
  PleaseRate = 6,
  PickTenorColor = 7,
  ReadyForActTwo = 8,
  Congratulations = 9,
  ReadyForActThreeBull = 10,
};

class SoundBites {
 public:
  using SpeechID = ::SpeechID;

  // Plays one variant of the line, stopping the line that plays; reports nothing.
  static void playAudio(SpeechID id);

  // The last line asked for and how many were asked for since the start (read by tests).
  static SpeechID lastRequested() { return s_last; }
  static int requestCount() { return s_count; }
  static void resetRequests() {
    s_last = SpeechID{};
    s_count = 0;
  }

 private:
  static inline SpeechID s_last{};
  static inline int s_count = 0;
};
