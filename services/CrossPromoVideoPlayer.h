#pragma once
// The full-screen promotion player, made from the template "PromoVideoRoot" for each show: the video
// (pictures on a full-screen image, its sound through the game's paused audio), the time-left label,
// and at the end an end card with a store button (opens `storeUrl`) and a close button (closes the
// player and raises `promoClosedEvent`). A video that does not play closes the player the same way.
// The picture's texture, taken for the show at the screen's size, is handed back when the player goes.
#include <memory>
#include <string>
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"
#include "platform/core/VideoPlayer.h"
#include "services/PromoWidgets.h"

class CrossPromoVideoPlayer : public plat::Behaviour {
 public:
  static constexpr std::string_view kTemplatePath = "PromoVideoRoot";
  // The screen's layer: drawn by the screen's own camera alone.
  static constexpr int kLayer = 30;
  // Where the screen's pixel (0, 0) lies in the world, far from the stage, so no other camera sees it.
  static constexpr plat::Vector3 kScreenOrigin{-100000, -100000, 0};

  // The player on screen; null when none is.
  static CrossPromoVideoPlayer* instance();

  using Event = CallbackList<void(), 8>;
  Event promoClosedEvent{"CrossPromoVideoPlayer.promoClosedEvent"};
  Event endedEvent{"CrossPromoVideoPlayer.endedEvent"};
  std::string storeUrl;

  // Set in the template.
  plat::ComponentHandle<plat::VideoPlayer> videoPlayer;
  plat::ComponentHandle<plat::MeshRenderer> renderImage;
  plat::SceneObject onCompleteRoot;

  // Destroys the player on screen (if any), makes a new one from the template at `resourcePath`, which
  // plays `videoPath` and offers `storeAddress`. Null when the template is missing.
  static CrossPromoVideoPlayer* showPlayer(std::string_view resourcePath, std::string_view videoPath,
                                           std::string_view storeAddress);

  void playVideo(std::string_view path);
  void onPrepareComplete();
  void onVideoComplete();
  // Bound to the close button: the player goes and `promoClosedEvent` is raised.
  void Ui_click_Hide();
  // Bound to the store button: the store page opens (when its address may be used); the player stays.
  void Ui_OpenUrl();
  // Whole seconds left, rounded down; -1 while the video's length is not known.
  int timeLeft() const;

  const std::shared_ptr<plat::Texture>& texture() const { return m_texture; }

  bool onMessage(std::string_view message) override;
  void onDestroy() override;

 private:
  void releaseTexture();
  std::shared_ptr<plat::Texture> m_texture;
};

// The time-left label: the whole seconds left while the video plays, nothing before its length is
// known, and hidden when the video ends.
class UpdateTimeLeftLabel : public plat::Behaviour {
 public:
  plat::ComponentHandle<PromoText> text;
  plat::ComponentHandle<CrossPromoVideoPlayer> player;

  void awake() override;
  void update() override;
  void deactivate();
  void onDestroy() override;
};

// Registers the templates "QuilloCrossPromo" (the provider, downloading a new video as soon as a new
// configuration version arrives) and "PromoVideoRoot" (the player's screen).
void registerCrossPromoTemplates();
