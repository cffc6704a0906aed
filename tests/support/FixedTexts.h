#pragma once
// Every fixed text of the game's text table (frame/TextStrings.h), by its name there, for the tests that
// draw them with the generated fonts. The values come from the table itself, so an edited text is drawn
// as it now reads; declaredTextNames() reads the table's source, so a test can check that a text added
// there is listed here too.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/TextStrings.h"

namespace testsupport {

struct FixedText {
  std::string name;  // the member's name; briefing slides as "briefingSlides[i]"
  std::string text;
};

inline std::vector<FixedText> fixedTexts() {
  using T = TextStrings;
  std::vector<FixedText> out = {
      {"GAME_ACT_ONE", std::string(T::GAME_ACT_ONE)},
      {"GAME_ACT_TWO", std::string(T::GAME_ACT_TWO)},
      {"GAME_FINAL_ACT", std::string(T::GAME_FINAL_ACT)},
      {"BUTTON_START_ACT_ONE", std::string(T::BUTTON_START_ACT_ONE)},
      {"BUTTON_CONTINUE_ACT_TWO", std::string(T::BUTTON_CONTINUE_ACT_TWO)},
      {"BUTTON_CONTINUE_FINAL_ACT", std::string(T::BUTTON_CONTINUE_FINAL_ACT)},
      {"BUTTON_START_FINAL_ACT", std::string(T::BUTTON_START_FINAL_ACT)},
      {"BUTTON_LAST_NOT_LEAST", std::string(T::BUTTON_LAST_NOT_LEAST)},
      {"BUTTON_AGAIN_MORE_FEELING", std::string(T::BUTTON_AGAIN_MORE_FEELING)},
      {"BUTTON_PLAY_AGAIN", std::string(T::BUTTON_PLAY_AGAIN)},
      {"BUTTON_RESUME", std::string(T::BUTTON_RESUME)},
      {"BUTTON_FINISH_TUTORIAL", std::string(T::BUTTON_FINISH_TUTORIAL)},
      {"BUTTON_FINISH_TUTORIAL2", std::string(T::BUTTON_FINISH_TUTORIAL2)},
      {"BUTTON_STEAL_SPOTLIGHT", std::string(T::BUTTON_STEAL_SPOTLIGHT)},
      {"BUTTON_STEAL_SPOTLIGHT_FATLADY", std::string(T::BUTTON_STEAL_SPOTLIGHT_FATLADY)},
      {"BUTTON_CATCH_SPOTLIGHT", std::string(T::BUTTON_CATCH_SPOTLIGHT)},
      {"BUTTON_INFO_DEATHMATCH", std::string(T::BUTTON_INFO_DEATHMATCH)},
      {"BUTTON_INFO_LASTMANSTANDING", T::BUTTON_INFO_LASTMANSTANDING},
      {"infoMovementTitle", std::string(T::infoMovementTitle)},
      {"infoMovementText1", std::string(T::infoMovementText1)},
      {"infoMovementText2", std::string(T::infoMovementText2)},
      {"infoMovementText3", std::string(T::infoMovementText3)},
      {"creditsHeading", std::string(T::creditsHeading)},
      {"creditsTitleConcept", std::string(T::creditsTitleConcept)},
      {"creditsTitleDesign", std::string(T::creditsTitleDesign)},
      {"creditsTitleMusic", std::string(T::creditsTitleMusic)},
      {"creditsTitleProgramming", std::string(T::creditsTitleProgramming)},
      {"creditsTitleProducer", std::string(T::creditsTitleProducer)},
      {"creditsNamesConcept", std::string(T::creditsNamesConcept)},
      {"creditsNamesDesign", std::string(T::creditsNamesDesign)},
      {"creditsNamesMusic", std::string(T::creditsNamesMusic)},
      {"creditsNamesProgramming", std::string(T::creditsNamesProgramming)},
      {"creditsNamesProducer", std::string(T::creditsNamesProducer)},
      {"smallPrint", std::string(T::smallPrint)},
  };
  for (size_t i = 0; i < T::briefingSlides.size(); ++i)
    out.push_back({"briefingSlides[" + std::to_string(i) + "]", std::string(T::briefingSlides[i])});
  return out;
}

// The names of the string members the table's source declares, in the order they stand (the briefing
// slides are an array, which fixedTexts() walks whole); empty when the file cannot be read.
inline std::vector<std::string> declaredTextNames(const std::string& headerPath) {
  std::ifstream in(headerPath);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string source = ss.str();
  std::vector<std::string> names;
  static const std::regex member(R"(static\s+(?:constexpr\s+std::string_view|inline\s+const\s+std::string)\s+(\w+))");
  for (std::sregex_iterator it(source.begin(), source.end(), member), end; it != end; ++it)
    names.push_back((*it)[1]);
  return names;
}

}  // namespace testsupport
