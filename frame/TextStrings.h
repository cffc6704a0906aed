#pragma once
// The fixed English texts of the acts, the buttons, the info card, the credits and the host's briefing.
// "\n" is a line break.
#include <array>
#include <string>
#include <string_view>

#include "playstyles/lastman/Params.h"

class TextStrings {
 public:
  TextStrings() = delete;

  static constexpr std::string_view GAME_ACT_ONE = "Act I";
  static constexpr std::string_view GAME_ACT_TWO = "Act II";
  static constexpr std::string_view GAME_FINAL_ACT = "Final Act";

  static constexpr std::string_view BUTTON_START_ACT_ONE = "START ACT ONE";
  static constexpr std::string_view BUTTON_CONTINUE_ACT_TWO = "CONTINUE TO ACT TWO";
  static constexpr std::string_view BUTTON_CONTINUE_FINAL_ACT = "CONTINUE TO FINAL ACT";
  static constexpr std::string_view BUTTON_START_FINAL_ACT = "START FINAL ACT";
  static constexpr std::string_view BUTTON_LAST_NOT_LEAST = "LAST BUT NOT LEAST";
  static constexpr std::string_view BUTTON_AGAIN_MORE_FEELING = "AGAIN - WITH MORE FEELING";
  static constexpr std::string_view BUTTON_PLAY_AGAIN = "PLAY AGAIN";
  static constexpr std::string_view BUTTON_RESUME = "RESUME";
  static constexpr std::string_view BUTTON_FINISH_TUTORIAL = "TUTORIAL COMPLETED";
  static constexpr std::string_view BUTTON_FINISH_TUTORIAL2 = "WELCOME TO ENCORE BRAWL";
  static constexpr std::string_view BUTTON_STEAL_SPOTLIGHT = "STEAL THE SPOTLIGHT";
  static constexpr std::string_view BUTTON_STEAL_SPOTLIGHT_FATLADY = "STEAL BACK THE SPOTLIGHT";
  static constexpr std::string_view BUTTON_CATCH_SPOTLIGHT = "CATCH THE SPOTLIGHT";
  static constexpr std::string_view BUTTON_INFO_DEATHMATCH = "KNOCK OTHERS OFF TO SCORE";
  // The last-man style's lives, then the words.
  static inline const std::string BUTTON_INFO_LASTMANSTANDING =
      std::to_string(GameMode::LastMan::Params::LIVES_AMOUNT) + " LIVES - STAY ON STAGE";

  static constexpr std::string_view infoMovementTitle = "Controlling a tenor";
  static constexpr std::string_view infoMovementText1 = "Tenor spins\nautomatically";
  static constexpr std::string_view infoMovementText2 = "Hold button\nto run";
  static constexpr std::string_view infoMovementText3 = "Release button\nto change direction";

  static constexpr std::string_view creditsHeading = "Credits";
  static constexpr std::string_view creditsTitleConcept = "Game Concept";
  static constexpr std::string_view creditsTitleDesign = "Graphic Design";
  static constexpr std::string_view creditsTitleMusic = "Music and Sound Effects";
  static constexpr std::string_view creditsTitleProgramming = "Programming";
  static constexpr std::string_view creditsTitleProducer = "Producer";
  // What the game is made with, one entry per line: its own contributors, and the libraries, fonts and
  // voice it is built from, with the notices their licences ask for. Lines are short enough for the
  // credits page's two columns.
  static constexpr std::string_view creditsNamesConcept = "The game's contributors";
  static constexpr std::string_view creditsNamesDesign =
      "Pictures drawn in code\nDejaVu fonts (Bitstream\nVera licence), rendered\nwith FreeType (FTL)\n"
      "(c) The FreeType Project\nwww.freetype.org\nPNG files through stb\nOpenGL via libepoxy";
  static constexpr std::string_view creditsNamesMusic = "Sounds from code\nVoice: espeak-ng";
  static constexpr std::string_view creditsNamesProgramming =
      "C++20, CMake\nSDL2 (zlib)\nlibcurl (curl)\nSQLite\ndate library (MIT)\nlibepoxy (MIT)\nTests: GoogleTest\n"
      "and Benchmark";
  static constexpr std::string_view creditsNamesProducer = "The game's contributors";
  static constexpr std::string_view smallPrint = "Made with free software; each part keeps its own licence.";

  // The host's briefing, one slide after the other.
  static constexpr std::array<std::string_view, 2> briefingSlides{
      "I'm Mr Lorenzo Strambo,\nyour host here at the opera.\n\nI'm trying to make opera popular\namong the masses "
      "again.\n\nI came up with Encore Brawl -\nfight for fame battle for tenors!\n\nYour job is to control a "
      "tenor;\nSLOW: practice, FAST: showtime!",
      "A New Play Style:\n\nQuick Play!\n\nShorter rounds\nand random play styles\nfor quick Encore Brawl battles.",
  };
};
