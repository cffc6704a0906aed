#pragma once
// The menu atlas frame table: 100 atlas rectangles addressed by named ids. The menu scene fills it once
// when it is made (loadMenuFrames), during the battle's initialisation and so before any lobby opens;
// the lobby's twist toggles read it too. A slot never set holds an all-zero rectangle.
#include <array>

#include "engine2d/FFrame.h"

class MenuUIFrames {
 public:
  MenuUIFrames() = delete;
  static constexpr int kSlots = 100;

  // The ids the menu and the twist toggles use.
  static constexpr int BackgroundCurtain = 2;
  static constexpr int OriginalPlayCard = 26;
  static constexpr int PhantomPlayCard = 27;
  static constexpr int FatLadyPlayCard = 28;
  static constexpr int NetPlayPicture = 42;
  static constexpr int AnnouncerBoss = 44;
  static constexpr int BriefingIcon = 45;
  static constexpr int ForegroundCurtainTopAndShadow = 47;
  static constexpr int FacebookButton = 54;
  static constexpr int CreditsButton = 55;
  static constexpr int Logo = 56;
  static constexpr int BanderollTitleWelcome = 57;
  static constexpr int BanderollTitleNewPerformance = 58;
  static constexpr int DirectorAtlasBackButton = 60;
  static constexpr int ToggleControlContainer = 63;
  static constexpr int SpeedToggleIcon = 64;
  static constexpr int RobotToggleIcon = 65;
  static constexpr int ToggleActiveBackground = 66;
  static constexpr int GreyButtonCircle = 67;
  static constexpr int MoreGamesPromoCard = 69;
  static constexpr int BattlePlayCard = 71;
  static constexpr int LastManStandingCard = 72;
  static constexpr int PowerupsCard = 73;
  static constexpr int MutatorCardNormal = 81;
  static constexpr int MutatorCardSanta = 82;
  static constexpr int MutatorCardPenguin = 83;
  static constexpr int MutatorCardWrestleRush = 84;
  static constexpr int MutatorCardSpringPlate = 85;
  static constexpr int BullToggleIcon = 86;
  static constexpr int RapidoCard = 89;

  // Stores a copy; an id outside 0-99 logs a warning and stores nothing.
  static void setFrame(int id, const FFrame& frame);
  // A copy of the slot; an id outside 0-99 logs a warning and gives a zero rectangle.
  static FFrame getFrame(int id);
  // The frame's width / height times BattleParams::SCREENSIZE_MULTIPLIER.
  static float getFrameWidthScaled(int id);
  static float getFrameHeightScaled(int id);

  // Stores every frame of the menu's atlases (the menu scene's loadFrames).
  static void loadMenuFrames();
  // Every slot back to zero (tests).
  static void clear();

 private:
  static inline std::array<FFrame, kSlots> m_frames{};
};
