/*
 * Every write and read of the shared static table passes one range check, so a bad id costs a
 * warning and never touches memory outside the array. The scaled getters build on getFrame and
 * inherit its zero result. The table has no lock and no record of being filled, so a read before
 * loadMenuFrames quietly gives zeros.
 */
#include "menu/MenuUIFrames.h"

#include "battle/BattleParams.h"
#include "platform/core/Log.h"

namespace {
// Must run before the cast to size_t, which would turn -1 into a huge index. Ids 0 and 99 pass;
// 100 is refused.
bool inTable(int id, const char* operation) {
  if (id >= 0 && id < MenuUIFrames::kSlots) return true;
  // The range in this text is fixed and does not follow kSlots.
  plat::Log::warningF("MenuUIFrames.{0}: frame id {1} is outside 0-99", {operation, id});
  return false;
}
}  // namespace

void MenuUIFrames::setFrame(int id, const FFrame& frame) {
  if (inTable(id, "setFrame")) m_frames[static_cast<size_t>(id)] = frame;
}

FFrame MenuUIFrames::getFrame(int id) { return inTable(id, "getFrame") ? m_frames[static_cast<size_t>(id)] : FFrame{}; }

// An id outside the table gives 0 after getFrame's warning. With a multiplier of 0.5,
// GreyButtonCircle's width of 85 gives 42.5, as the fraction is kept.
float MenuUIFrames::getFrameWidthScaled(int id) {
  return static_cast<float>(getFrame(id).width) * BattleParams::SCREENSIZE_MULTIPLIER;
}

float MenuUIFrames::getFrameHeightScaled(int id) {
  return static_cast<float>(getFrame(id).height) * BattleParams::SCREENSIZE_MULTIPLIER;
}

void MenuUIFrames::clear() { m_frames.fill(FFrame{}); }

// Overwrites only the slots named below, so a repeated call is harmless and other slots keep their
// contents.
void MenuUIFrames::loadMenuFrames() {
  // x and y from the atlas's top-left corner, in pixels. Level cards 2048 x 2048; curtain, curtain top
  // and host 1024 x 1024; the toggles in the lobby's atlas. The costume frames 81 to 84 lie on their
  // side (the costume screen turns them); 85 stands upright.
  setFrame(BackgroundCurtain, {0, 0, 1024, 768});
  setFrame(OriginalPlayCard, {1, 486, 444, 515});
  setFrame(PhantomPlayCard, {436, 0, 424, 496});
  setFrame(FatLadyPlayCard, {0, 0, 398, 496});
  setFrame(NetPlayPicture, {1536, 0, 512, 512});
  setFrame(AnnouncerBoss, {1, 1, 1024, 712});
  setFrame(BriefingIcon, {480, 500, 507, 500});
  setFrame(ForegroundCurtainTopAndShadow, {0, 0, 1024, 455});
  setFrame(FacebookButton, {304, 459, 130, 216});
  setFrame(CreditsButton, {442, 484, 134, 191});
  setFrame(Logo, {280, 686, 289, 296});
  setFrame(BanderollTitleWelcome, {486, 722, 548, 94});
  setFrame(BanderollTitleNewPerformance, {486, 809, 548, 94});
  setFrame(DirectorAtlasBackButton, {2, 933, 90, 90});
  setFrame(ToggleControlContainer, {654, 2, 278, 112});
  setFrame(SpeedToggleIcon, {646, 115, 93, 110});
  setFrame(RobotToggleIcon, {742, 115, 93, 110});
  setFrame(ToggleActiveBackground, {840, 115, 93, 110});
  setFrame(GreyButtonCircle, {444, 246, 85, 86});
  setFrame(MoreGamesPromoCard, {968, 500, 512, 512});
  setFrame(BattlePlayCard, {1576, 515, 421, 475});
  setFrame(LastManStandingCard, {1, 1001, 405, 480});
  setFrame(PowerupsCard, {472, 1001, 395, 480});
  // Ends exactly at the atlas's corner: 1693 + 355 and 1794 + 254 are both 2048.
  setFrame(MutatorCardNormal, {1693, 1794, 355, 254});
  setFrame(MutatorCardSanta, {1693, 1539, 355, 254});
  setFrame(MutatorCardPenguin, {1337, 1794, 355, 254});
  setFrame(MutatorCardWrestleRush, {1337, 1539, 355, 254});
  // Width is the short side here, but the long side in the four frames above.
  setFrame(MutatorCardSpringPlate, {1800, 1166, 244, 355});
  setFrame(BullToggleIcon, {557, 125, 78, 87});
  setFrame(RapidoCard, {1, 1480, 405, 496});
}
