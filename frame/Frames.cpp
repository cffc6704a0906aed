/*
 * Maps frame ids to rectangles in the atlas pictures. The constant table kRows is the source; fill
 * copies it into m_frames, which getFrame and setFrame then index by id. Until fill has run,
 * lookups do not see the table's rectangles.
 */
#include "frame/Frames.h"

#include "platform/core/Log.h"

namespace {
using R = Frames::Row;
// x from the atlas's left edge, y down from its top edge; no row is flipped.
constexpr std::array<R, 46> kRows{{
    {Frames::ControllerLobby, {223, 1, 220, 220}},
    {Frames::ControllerLobbyLit, {223, 223, 220, 220}},
    {Frames::ControllerGame, {1, 1, 220, 220}},
    {Frames::ControllerGameLit, {1, 223, 220, 220}},
    {Frames::ControllerLobbyButton, {152, 444, 150, 150}},
    {Frames::ControllerLobbyButtonLit, {0, 444, 150, 150}},
    {Frames::ControllerGameButton, {122, 596, 120, 120}},
    {Frames::ControllerGameButtonLit, {0, 596, 120, 120}},
    {Frames::ButtonRing, {445, 246, 90, 90}},
    {Frames::ControllerArrow, {144, 718, 70, 70}},
    {Frames::ControllerTriangle, {72, 718, 70, 70}},
    {Frames::ControllerGear, {0, 718, 70, 70}},
    {Frames::ControllerCrown, {461, 449, 150, 150}},
    {Frames::ControllerHelmet, {304, 444, 150, 150}},
    {Frames::ControllerAttractButton, {482, 0, 130, 125}},
    {Frames::UIHomeButton, {444, 338, 90, 90}},
    {Frames::UIBackButton, {536, 338, 90, 90}},
    {Frames::UIInfoButton, {6, 802, 90, 90}},
    {Frames::CharacterShadow, {0, 0, 128, 128}},
    {Frames::Note1, {130, 0, 128, 106}},
    {Frames::Note2, {130, 108, 44, 75}},
    {Frames::Note3, {176, 108, 66, 75}},
    {Frames::Note4, {130, 185, 62, 93}},
    {Frames::Note5, {194, 185, 79, 80}},
    {Frames::ButtonBackgroundGradientSphere, {512, 512, 512, 512}},
    {Frames::ButtonBackgroundBlueAudience, {1024, 0, 512, 512}},
    {Frames::ButtonImageYellowTenorInSpotlight, {1536, 0, 512, 512}},
    {Frames::ButtonEdgeYellowNotes, {1024, 512, 512, 512}},
    {Frames::ButtonImageSmileyTenor, {1536, 512, 512, 512}},
    {Frames::ButtonBackgroundTrippyInstrumentsPink, {0, 1024, 512, 512}},
    {Frames::ButtonImageMaestroWithEdge, {512, 1024, 512, 512}},
    {Frames::ButtonEdgeBlackNotes, {0, 1536, 512, 512}},
    {Frames::ButtonEdgeRoses, {512, 1536, 512, 512}},
    {Frames::ButtonBackgroundStarsAndMoon, {1024, 1024, 512, 512}},
    {Frames::ButtonImageBullTenor, {1536, 1024, 512, 512}},
    {Frames::ButtonEdgeStars, {1024, 1536, 512, 512}},
    {Frames::InfoMovement, {291, 705, 648, 312}},
    {Frames::ButtonBackgroundInvisibleEmptyFrame, {2048, 2048, 512, 512}},
    {Frames::ButtonImagePhantom, {0, 2048, 512, 512}},
    {Frames::ButtonEdgePhantom, {512, 2048, 512, 512}},
    {Frames::ButtonImageFatLady, {1536, 2048, 512, 512}},
    {Frames::ButtonEdgeFatLady, {1024, 2048, 512, 512}},
    {Frames::ButtonReplay, {644, 261, 104, 104}},
    {Frames::ButtonImageRoyalRumble, {1536, 1536, 512, 512}},
    {Frames::ButtonImageLastManStanding, {2048, 0, 512, 512}},
    {Frames::ButtonBackgroundStarsOnCyan, {0, 0, 512, 512}},
}};

// Must be checked before an id is cast to size_t, since a negative id would turn into a huge
// index.
bool inTable(int id) { return id >= 0 && id < Frames::kFrameCount; }
}  // namespace

// Gives the constant rows, untouched by setFrame and clear. A row is identified by its id field,
// not its position, and the count 46 is also written at kRows, so both change when a row is added.
const std::array<Frames::Row, 46>& Frames::rows() { return kRows; }

void Frames::fill() {
  // The row's id is the index and is not checked here, so each id in the table must be below
  // kFrameCount. Rectangles stored earlier through setFrame are overwritten for listed ids and
  // kept for others.
  for (const Row& r : kRows) m_frames[static_cast<size_t>(r.id)] = r.frame;
  // These are frame ids, not rectangles; getFrame turns one into its rectangle.
  m_notes = {Note1, Note2, Note3, Note4, Note5};
}

// Afterwards a valid id yields a default FFrame with no log line, until fill or setFrame stores
// one.
void Frames::clear() {
  m_frames.fill(FFrame{});
  m_notes.fill(0);
}

// Returns a copy, so changing the result leaves the table as it was. An id outside the range gives
// a default FFrame, the same value a cleared entry has; only the error line tells them apart.
FFrame Frames::getFrame(int id) {
  if (!inTable(id)) {
    plat::Log::errorF("Frames: frame id {0} is outside 0 to {1}", {id, kFrameCount - 1});
    return FFrame{};
  }
  return m_frames[static_cast<size_t>(id)];
}

void Frames::setFrame(int id, const FFrame& frame) {
  if (!inTable(id)) {
    plat::Log::errorF("Frames: frame id {0} is outside 0 to {1}; nothing stored", {id, kFrameCount - 1});
    return;
  }
  // Lasts until the next fill, if the id has a row, or the next clear.
  m_frames[static_cast<size_t>(id)] = frame;
}
