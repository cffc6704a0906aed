/*
 * Compares the interface's static tables with values written out by hand: sprite frames, shown
 * texts and info card positions. The rows in kRows are the common reference for the frames; one
 * test holds them against what Frames::fill puts in the game's table, another against the text
 * file the atlas makers read. A change to a frame therefore has to be made in all three places.
 * The tests share a fixture whose guard member lives as long as a single test.
 */
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "RoadSupport.h"
#include "frame/InfoTextLayout.h"
#include "frame/TextStrings.h"

namespace {

// The frame test uses the id and the rectangle; name and atlas matter when the makers' file is
// read. That file is split at white space, so a name here cannot contain a blank.
struct Row {
  int id;
  const char* name;
  FFrame frame;
  const char* atlas;  // the key of the atlas in the asset makers' table
};

// The battle's frame rows as the interface is designed.
const Row kRows[] = {
    {0, "ControllerLobby", {223, 1, 220, 220}, "UI"},
    {1, "ControllerLobbyLit", {223, 223, 220, 220}, "UI"},
    {2, "ControllerGame", {1, 1, 220, 220}, "UI"},
    {3, "ControllerGameLit", {1, 223, 220, 220}, "UI"},
    {4, "ControllerLobbyButton", {152, 444, 150, 150}, "UI"},
    {5, "ControllerLobbyButtonLit", {0, 444, 150, 150}, "UI"},
    {6, "ControllerGameButton", {122, 596, 120, 120}, "UI"},
    {7, "ControllerGameButtonLit", {0, 596, 120, 120}, "UI"},
    {8, "ButtonRing", {445, 246, 90, 90}, "UI"},
    {10, "ControllerArrow", {144, 718, 70, 70}, "UI"},
    {11, "ControllerTriangle", {72, 718, 70, 70}, "UI"},
    {12, "ControllerGear", {0, 718, 70, 70}, "UI"},
    {13, "ControllerCrown", {461, 449, 150, 150}, "UI"},
    {14, "ControllerHelmet", {304, 444, 150, 150}, "UI"},
    {15, "ControllerAttractButton", {482, 0, 130, 125}, "UI"},
    {16, "UIHomeButton", {444, 338, 90, 90}, "UI"},
    {17, "UIBackButton", {536, 338, 90, 90}, "UI"},
    {28, "UIInfoButton", {6, 802, 90, 90}, "UI"},
    {31, "CharacterShadow", {0, 0, 128, 128}, "Ingame"},
    {32, "Note1", {130, 0, 128, 106}, "Ingame"},
    {33, "Note2", {130, 108, 44, 75}, "Ingame"},
    {34, "Note3", {176, 108, 66, 75}, "Ingame"},
    {35, "Note4", {130, 185, 62, 93}, "Ingame"},
    {36, "Note5", {194, 185, 79, 80}, "Ingame"},
    {40, "ButtonBackgroundGradientSphere", {512, 512, 512, 512}, "Splash"},
    {41, "ButtonBackgroundBlueAudience", {1024, 0, 512, 512}, "Splash"},
    {42, "ButtonImageYellowTenorInSpotlight", {1536, 0, 512, 512}, "Splash"},
    {43, "ButtonEdgeYellowNotes", {1024, 512, 512, 512}, "Splash"},
    {44, "ButtonImageSmileyTenor", {1536, 512, 512, 512}, "Splash"},
    {45, "ButtonBackgroundTrippyInstrumentsPink", {0, 1024, 512, 512}, "Splash"},
    {46, "ButtonImageMaestroWithEdge", {512, 1024, 512, 512}, "Splash"},
    {47, "ButtonEdgeBlackNotes", {0, 1536, 512, 512}, "Splash"},
    {48, "ButtonEdgeRoses", {512, 1536, 512, 512}, "Splash"},
    {49, "ButtonBackgroundStarsAndMoon", {1024, 1024, 512, 512}, "Splash"},
    {50, "ButtonImageBullTenor", {1536, 1024, 512, 512}, "Splash"},
    {51, "ButtonEdgeStars", {1024, 1536, 512, 512}, "Splash"},
    {60, "InfoMovement", {291, 705, 648, 312}, "UI"},
    {61, "ButtonBackgroundInvisibleEmptyFrame", {2048, 2048, 512, 512}, "Splash"},
    {62, "ButtonImagePhantom", {0, 2048, 512, 512}, "Splash"},
    {63, "ButtonEdgePhantom", {512, 2048, 512, 512}, "Splash"},
    {66, "ButtonImageFatLady", {1536, 2048, 512, 512}, "Splash"},
    {67, "ButtonEdgeFatLady", {1024, 2048, 512, 512}, "Splash"},
    {68, "ButtonReplay", {644, 261, 104, 104}, "UI"},
    {69, "ButtonImageRoyalRumble", {1536, 1536, 512, 512}, "Splash"},
    {70, "ButtonImageLastManStanding", {2048, 0, 512, 512}, "Splash"},
    {71, "ButtonBackgroundStarsOnCyan", {0, 0, 512, 512}, "Splash"},
};

class FrameRoadTables : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for every test, so there is a separate guard around each
  // test's changes to the static tables.
  road::StaticsGuard guard;
};

TEST_F(FrameRoadTables, FramesHoldTheFortySixRowsAndTheNoteIdsAndNothingElse) {
  // The table has to be blank first; otherwise rows left in it beforehand could pass for the work
  // of fill.
  for (int id = 0; id < Frames::kFrameCount; ++id) EXPECT_EQ(Frames::getFrame(id), FFrame{}) << "id " << id;

  Frames::fill();
  // The count is written out so that a row dropped from the list above fails here instead of
  // quietly shrinking the test.
  ASSERT_EQ(std::size(kRows), 46u);
  std::set<int> named;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    // Remembers which ids have a row, so the loop below can demand that the rest stayed blank.
    named.insert(r.id);
    EXPECT_EQ(Frames::getFrame(r.id), r.frame);
    EXPECT_FALSE(Frames::getFrame(r.id).flipX);
    EXPECT_FALSE(Frames::getFrame(r.id).flipY);
  }
  // Covers the gaps between the rows, such as 18 to 27 or 64 and 65, as well as the ids after 71.
  // A row stored under a wrong id shows up here.
  for (int id = 0; id < Frames::kFrameCount; ++id) {
    if (!named.count(id)) {
      EXPECT_EQ(Frames::getFrame(id), FFrame{}) << "id " << id;
    }
  }
  EXPECT_EQ(Frames::getFrame(9), FFrame{});

  EXPECT_EQ(Frames::m_notes, (std::array<int, 5>{32, 33, 34, 35, 36}));
  // Note1 is the twentieth row, at index 19, and the other notes follow it directly. A row added
  // or removed above them shifts this index.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Frames::getFrame(Frames::m_notes[static_cast<size_t>(k)]), kRows[19 + k].frame);

  // The named ids are the rows' ids.
  EXPECT_EQ(Frames::ButtonRing, 8);
  EXPECT_EQ(Frames::UIHomeButton, 16);
  EXPECT_EQ(Frames::CharacterShadow, 31);
  EXPECT_EQ(Frames::InfoMovement, 60);
  EXPECT_EQ(Frames::ButtonBackgroundStarsOnCyan, 71);
}

TEST_F(FrameRoadTables, FrameIdsOutsideTheTableLogAnErrorAndTouchNothing) {
  Frames::fill();
  // A full copy, so that a stray write to any entry is noticed and not just one near the bad id.
  const auto before = Frames::m_frames;
  // The first id below the table, the first one past its end, and one far outside.
  for (int id : {-1, 100, 1000}) {
    SCOPED_TRACE(id);
    // Made afresh for every id, so the count below starts from nothing each time.
    testsupport::LogCapture errors(plat::LogLevel::Error);
    EXPECT_EQ(Frames::getFrame(id), FFrame{});
    Frames::setFrame(id, FFrame{1, 2, 3, 4, true, true});
    // One error from the read and one from the write. Neither call stops the program: the read
    // hands back a blank frame and the write is dropped.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Frames::m_frames, before);
  }
  // 99 is the last valid id; together with 100 above it marks the exact edge of the table. The two
  // flip flags differ here, so swapping them would show.
  Frames::setFrame(99, FFrame{1, 2, 3, 4, true, false});
  EXPECT_EQ(Frames::getFrame(99), (FFrame{1, 2, 3, 4, true, false}));
}

// The asset makers draw the atlases from their own copy of the rows; both copies must agree.
TEST_F(FrameRoadTables, TheAtlasMakersRowsAreTheSame) {
  std::ifstream in(FRAMES_TABLE_FILE);
  ASSERT_TRUE(in) << FRAMES_TABLE_FILE;
  std::map<int, Row> byId;
  // Indexed by id because the file may list the rows in another order.
  for (const Row& r : kRows) byId[r.id] = r;
  std::set<int> seen;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, atlas, table, name;
    int id = 0;
    FFrame f;
    // Passes over blank lines and lines of another kind.
    if (!(words >> kind) || kind != "frame") continue;
    // The words come in the order atlas, table, id, name, x, y, width, height. A line that does
    // not read this way is skipped, but a row lost like that is missed by the final count.
    if (!(words >> atlas >> table >> id >> name >> f.x >> f.y >> f.width >> f.height)) continue;
    // The file also has room for rows of other tables, which are not compared here.
    if (table != "Frames") continue;
    SCOPED_TRACE(line);
    // Has to come before the lookup: indexing the map with an unknown id would add an empty row
    // and so change the size compared at the end.
    ASSERT_TRUE(byId.count(id));
    const Row& r = byId[id];
    EXPECT_EQ(name, r.name);
    EXPECT_EQ(atlas, r.atlas);
    EXPECT_EQ(f, r.frame);
    seen.insert(id);
  }
  // Only known ids get into the set, so equal sizes mean that every row was found. A repeated line
  // counts once.
  EXPECT_EQ(seen.size(), byId.size());
}

TEST_F(FrameRoadTables, TextsAsTheGameShowsThem) {
  struct Case {
    // As a string_view, the text is compared by its characters and not by its address.
    std::string_view actual;
    const char* expected;
  };
  const Case cases[] = {
      {TextStrings::GAME_ACT_ONE, "Act I"},
      {TextStrings::GAME_ACT_TWO, "Act II"},
      {TextStrings::GAME_FINAL_ACT, "Final Act"},
      {TextStrings::BUTTON_START_ACT_ONE, "START ACT ONE"},
      {TextStrings::BUTTON_CONTINUE_ACT_TWO, "CONTINUE TO ACT TWO"},
      {TextStrings::BUTTON_CONTINUE_FINAL_ACT, "CONTINUE TO FINAL ACT"},
      {TextStrings::BUTTON_START_FINAL_ACT, "START FINAL ACT"},
      {TextStrings::BUTTON_LAST_NOT_LEAST, "LAST BUT NOT LEAST"},
      {TextStrings::BUTTON_AGAIN_MORE_FEELING, "AGAIN - WITH MORE FEELING"},
      {TextStrings::BUTTON_PLAY_AGAIN, "PLAY AGAIN"},
      {TextStrings::BUTTON_RESUME, "RESUME"},
      {TextStrings::BUTTON_FINISH_TUTORIAL, "TUTORIAL COMPLETED"},
      {TextStrings::BUTTON_FINISH_TUTORIAL2, "WELCOME TO ENCORE BRAWL"},
      {TextStrings::BUTTON_STEAL_SPOTLIGHT, "STEAL THE SPOTLIGHT"},
      {TextStrings::BUTTON_STEAL_SPOTLIGHT_FATLADY, "STEAL BACK THE SPOTLIGHT"},
      {TextStrings::BUTTON_CATCH_SPOTLIGHT, "CATCH THE SPOTLIGHT"},
      {TextStrings::BUTTON_INFO_DEATHMATCH, "KNOCK OTHERS OFF TO SCORE"},
      {TextStrings::BUTTON_INFO_LASTMANSTANDING, "9 LIVES - STAY ON STAGE"},
      {TextStrings::infoMovementTitle, "Controlling a tenor"},
      {TextStrings::infoMovementText1, "Tenor spins\nautomatically"},
      {TextStrings::infoMovementText2, "Hold button\nto run"},
      {TextStrings::infoMovementText3, "Release button\nto change direction"},
      {TextStrings::creditsHeading, "Credits"},
      {TextStrings::creditsTitleConcept, "Game Concept"},
      {TextStrings::creditsTitleDesign, "Graphic Design"},
      {TextStrings::creditsTitleMusic, "Music and Sound Effects"},
      {TextStrings::creditsTitleProgramming, "Programming"},
      {TextStrings::creditsTitleProducer, "Producer"},
      {TextStrings::briefingSlides[0],
       "I'm Mr Lorenzo Strambo,\nyour host here at the opera.\n\nI'm trying to make opera popular\namong the masses "
       "again.\n\nI came up with Encore Brawl -\nfight for fame battle for tenors!\n\nYour job is to control a tenor;"
       "\nSLOW: practice, FAST: showtime!"},
      {TextStrings::briefingSlides[1],
       "A New Play Style:\n\nQuick Play!\n\nShorter rounds\nand random play styles\nfor quick Encore Brawl battles."},
  };
  // Line breaks are part of the texts, so moving one fails just as a changed word does.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  // The table checks two slides by index; a third would go unchecked without this line.
  EXPECT_EQ(TextStrings::briefingSlides.size(), 2u);
  // Names and small print only have to be there; their wording is left open.
  for (std::string_view credits : {TextStrings::creditsNamesConcept, TextStrings::creditsNamesDesign,
                                   TextStrings::creditsNamesMusic, TextStrings::creditsNamesProgramming,
                                   TextStrings::creditsNamesProducer, TextStrings::smallPrint})
    EXPECT_FALSE(credits.empty());
}

TEST_F(FrameRoadTables, InfoCardPositions) {
  // The three texts stand at one height, 240 units apart around the middle. The phantom card has
  // two, at -120 and 120, which keeps the same spacing.
  EXPECT_EQ(InfoTextLayout::text1Position, (plat::Vector3{-240, -155, 0}));
  EXPECT_EQ(InfoTextLayout::text2Position, (plat::Vector3{0, -155, 0}));
  EXPECT_EQ(InfoTextLayout::text3Position, (plat::Vector3{240, -155, 0}));
  EXPECT_EQ(InfoTextLayout::titlePosition, (plat::Vector3{-340, 222, 0}));
  EXPECT_EQ(InfoTextLayout::titlePositionPlus, (plat::Vector3{0, 30, 0}));
  EXPECT_EQ(InfoTextLayout::text1PositionPhantom, (plat::Vector3{-120, -155, 0}));
  EXPECT_EQ(InfoTextLayout::text2PositionPhantom, (plat::Vector3{120, -155, 0}));
}

}  // namespace
