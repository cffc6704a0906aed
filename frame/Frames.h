#pragma once
// The frame table of the battle's three atlases: 100 atlas rectangles addressed by named ids, zero until
// the game root fills them on "TO_INITIALIZE", and the five flying-note ids. The atlas a row is cut from
// is the sprite engine that draws it: UI = the 1024 x 1024 "UI/UIMaterial" of the first UI engine,
// splash = the 2560 x 2560 "UI/SplashMaterial" of the splash engine (a 5 x 5 grid of 512 cells),
// in-game = the 512 x 512 "Effects/IngameSpriteMaterial" of the in-game and second UI engines.
#include <array>

#include "engine2d/FFrame.h"

class Frames {
 public:
  Frames() = delete;

  static constexpr int kFrameCount = 100;
  static constexpr int kNoteCount = 5;

  // UI atlas.
  static constexpr int ControllerLobby = 0;
  static constexpr int ControllerLobbyLit = 1;
  static constexpr int ControllerGame = 2;
  static constexpr int ControllerGameLit = 3;
  static constexpr int ControllerLobbyButton = 4;
  static constexpr int ControllerLobbyButtonLit = 5;
  static constexpr int ControllerGameButton = 6;
  static constexpr int ControllerGameButtonLit = 7;
  static constexpr int ButtonRing = 8;
  static constexpr int ControllerArrow = 10;
  static constexpr int ControllerTriangle = 11;
  static constexpr int ControllerGear = 12;
  static constexpr int ControllerCrown = 13;
  static constexpr int ControllerHelmet = 14;
  static constexpr int ControllerAttractButton = 15;
  static constexpr int UIHomeButton = 16;
  static constexpr int UIBackButton = 17;
  static constexpr int UIInfoButton = 28;
  // In-game atlas.
  static constexpr int CharacterShadow = 31;
  static constexpr int Note1 = 32;
  static constexpr int Note2 = 33;
  static constexpr int Note3 = 34;
  static constexpr int Note4 = 35;
  static constexpr int Note5 = 36;
  // Splash atlas.
  static constexpr int ButtonBackgroundGradientSphere = 40;
  static constexpr int ButtonBackgroundBlueAudience = 41;
  static constexpr int ButtonImageYellowTenorInSpotlight = 42;
  static constexpr int ButtonEdgeYellowNotes = 43;
  static constexpr int ButtonImageSmileyTenor = 44;
  static constexpr int ButtonBackgroundTrippyInstrumentsPink = 45;
  static constexpr int ButtonImageMaestroWithEdge = 46;
  static constexpr int ButtonEdgeBlackNotes = 47;
  static constexpr int ButtonEdgeRoses = 48;
  static constexpr int ButtonBackgroundStarsAndMoon = 49;
  static constexpr int ButtonImageBullTenor = 50;
  static constexpr int ButtonEdgeStars = 51;
  static constexpr int InfoMovement = 60;  // UI atlas
  static constexpr int ButtonBackgroundInvisibleEmptyFrame = 61;
  static constexpr int ButtonImagePhantom = 62;
  static constexpr int ButtonEdgePhantom = 63;
  static constexpr int ButtonImageFatLady = 66;
  static constexpr int ButtonEdgeFatLady = 67;
  static constexpr int ButtonReplay = 68;  // UI atlas
  static constexpr int ButtonImageRoyalRumble = 69;
  static constexpr int ButtonImageLastManStanding = 70;
  static constexpr int ButtonBackgroundStarsOnCyan = 71;

  struct Row {
    int id;
    FFrame frame;
  };
  // The 46 named rows, in id order.
  static const std::array<Row, 46>& rows();

  // Fills the named rows and the note ids (the game root does this once, on "TO_INITIALIZE").
  static void fill();
  // Back to the class start: every record zero, the note ids zero.
  static void clear();

  // A copy of the record; an id outside 0 to 99 logs an error and gives a zero rectangle.
  static FFrame getFrame(int id);
  // An id outside 0 to 99 logs an error and stores nothing.
  static void setFrame(int id, const FFrame& frame);

  static inline std::array<FFrame, kFrameCount> m_frames{};
  // The flying-note pictures.
  static inline std::array<int, kNoteCount> m_notes{};
};
