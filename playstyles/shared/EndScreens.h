#pragma once
// Helpers of the three screens with buttons (pause, act end, game end): the round "quit"/"end" buttons
// they own in place, the back key bound to the first of them, the central cluster; and the steps the act
// end and the game end take alike on entry.
#include <optional>
#include <string_view>

#include "controls/BasicButton.h"
#include "controls/PlayButtonCluster.h"
#include "frame/MkEventManager.h"
#include "platform/core/Math.h"

namespace GameMode::Shared {

// Two side buttons and the central cluster of one screen.
class ScreenButtons {
 public:
  static constexpr float kPopTime = 0.5f;

  ScreenButtons() = default;
  ~ScreenButtons() { clear(); }
  ScreenButtons(const ScreenButtons&) = delete;
  ScreenButtons& operator=(const ScreenButtons&) = delete;

  // The two buttons sending `eventName`, placed and turned, popping in (0 to 1, out_bounce, 0.5 s).
  void makeSideButtons(std::string_view eventName, plat::Vector3 pos1, plat::Vector3 rot1, plat::Vector3 pos2,
                       plat::Vector3 rot2);
  // The cluster of `type` for `round`, hidden.
  void makeCluster(PlayButtonClusterType type, int round);
  void showCluster();
  void hideCluster();

  // The back key taps the first side button (nothing without it).
  void bindBackKey();
  void unbindBackKey();

  // Both side buttons: their running tweens dropped, 1.1 to 0 (out_quad, 0.1 s) after `delay`.
  void shrinkSideButtons(float delay);

  // Ends both side buttons and the cluster (their entities go).
  void clear();

  std::optional<BasicButton> m_quit1, m_quit2;
  std::optional<PlayButtonCluster> m_playButtonCluster;

 private:
  bool m_backKeyBound = false;
};

// The act end's and the game end's first step: the light stops following and the room is lit; `screen`
// listens for Level events.
void openEndScreen(IListenerDispatcher* screen);
// Controllers off, every shown tenor standing, the light hidden.
void standDownForEndScreen();
// After the outro started: the audience murmurs, and without the full auditorium the outro is cut
// `cutAfter` s from now; the chants stop and the light's phantom modes go off.
void startOutro(float cutAfter);

}  // namespace GameMode::Shared
