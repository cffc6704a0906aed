/*
 * Shows one promotion video at a time and drives it from loading to closing. showPlayer replaces
 * the player held in s_instance, then gives the new one its store address and video. playVideo
 * connects the callbacks and starts preparing; playback begins once onPrepareComplete runs. The
 * end of the video raises endedEvent, on which UpdateTimeLeftLabel hides its text, while closing
 * raises promoClosedEvent. The temporary texture shared by the video player and the material is
 * tracked in m_texture and goes back through releaseTexture.
 */
#include "services/CrossPromoVideoPlayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "frame/FrameServices.h"
#include "frame/ResourcesHelper.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"
#include "services/PromoAddresses.h"
#include "services/PromoWidgets.h"

namespace {
plat::ComponentHandle<CrossPromoVideoPlayer> s_instance;
}  // namespace

CrossPromoVideoPlayer* CrossPromoVideoPlayer::instance() { return s_instance.get(); }

CrossPromoVideoPlayer* CrossPromoVideoPlayer::showPlayer(std::string_view resourcePath, std::string_view videoPath,
                                                         std::string_view storeAddress) {
  if (CrossPromoVideoPlayer* old = s_instance.get()) plat::SceneObject::destroy(old->object());
  // Cleared before loading, so instance() gives null if the template turns out to hold no player.
  s_instance.reset();
  plat::SceneObject o = ResourcesHelper::LoadAndInstantiate(resourcePath);
  CrossPromoVideoPlayer* p = o.alive() ? o.getComponent<CrossPromoVideoPlayer>() : nullptr;
  if (!p) {
    if (o.alive()) plat::SceneObject::destroy(o);
    plat::Log::warningF("CrossPromoVideoPlayer: \"{0}\" holds no player; nothing is shown", {resourcePath});
    return nullptr;
  }
  s_instance = p;
  p->storeUrl.assign(storeAddress);
  p->playVideo(videoPath);
  return p;
}

void CrossPromoVideoPlayer::playVideo(std::string_view path) {
  plat::VideoPlayer* v = videoPlayer.get();
  if (!v) {
    plat::Log::warning("CrossPromoVideoPlayer: no video player in the template");
    return;
  }
  // A repeated call must hand back the earlier texture before m_texture is overwritten, or that
  // texture could no longer be released.
  releaseTexture();
  v->url.assign(path);
  m_texture = plat::Texture::getTemporary(plat::Screen::width(), plat::Screen::height());
  v->targetTexture = m_texture;
  if (plat::MeshRenderer* r = renderImage.get()) r->material()->mainTexture = m_texture;
  // The callbacks hold a handle instead of `this`, so one that arrives after the player is gone
  // finds null and does nothing.
  const plat::ComponentHandle<CrossPromoVideoPlayer> self(this);
  v->loopPointReached = [self](plat::VideoPlayer&) {
    if (CrossPromoVideoPlayer* p = self.get()) p->onVideoComplete();
  };
  v->prepareCompleted = [self](plat::VideoPlayer&) {
    if (CrossPromoVideoPlayer* p = self.get()) p->onPrepareComplete();
  };
  // The player's warning is the one line; the screen closes as its close button would.
  v->errorReceived = [self](plat::VideoPlayer&, const std::string&) {
    if (CrossPromoVideoPlayer* p = self.get()) p->Ui_click_Hide();
  };
  // Comes last, so the target texture and the callbacks are in place before preparing can finish
  // or fail.
  v->prepare();
}

void CrossPromoVideoPlayer::onPrepareComplete() {
  if (plat::VideoPlayer* v = videoPlayer.get()) v->play();
}

void CrossPromoVideoPlayer::onVideoComplete() {
  endedEvent.invoke();
  if (onCompleteRoot.alive()) onCompleteRoot.setActive(true);
}

void CrossPromoVideoPlayer::Ui_click_Hide() {
  // The button sits on the player on screen; a player already replaced by a newer show closes only itself.
  plat::SceneObject::destroy(object());
  promoClosedEvent.invoke();
  // A subscriber of promoClosedEvent may have called showPlayer, so the slot is cleared only while
  // it still holds this player.
  if (s_instance.get() == this) s_instance.reset();
  releaseTexture();
}

void CrossPromoVideoPlayer::Ui_OpenUrl() {
  if (storeUrl.empty()) return;
  std::string why;
  if (!PromoAddresses::isAllowed(storeUrl, &why)) {
    plat::Log::warningF("CrossPromoVideoPlayer: the store address {0} is refused: {1}", {storeUrl, why});
    return;
  }
  plat::UrlOpener* urls = FrameServices::urls();
  if (!urls) {
    plat::Log::warning("CrossPromoVideoPlayer: no web-address opener; the store page is not opened");
    return;
  }
  urls->open(storeUrl);
}

int CrossPromoVideoPlayer::timeLeft() const {
  const plat::VideoPlayer* v = videoPlayer.get();
  const double len = v ? v->length() : 0;
  // A missing video player counts as length 0 and so gives -1 too.
  if (len <= 0) return -1;
  // With a length of 30 s at 12.4 s, 17.6 becomes 17. At 30.2 s the floor is -1, which is raised
  // to 0 because -1 already means an unknown length.
  const double left = std::floor(len - v->time());
  return left < 0 ? 0 : static_cast<int>(left);
}

bool CrossPromoVideoPlayer::onMessage(std::string_view message) {
  if (message == "Ui_click_Hide") {
    Ui_click_Hide();
    return true;
  }
  if (message == "Ui_OpenUrl") {
    Ui_OpenUrl();
    return true;
  }
  return false;
}

// Runs from playVideo, Ui_click_Hide and onDestroy; the null check makes a repeated call harmless.
// The video player and the material drop their references first, so neither still uses the texture
// once it is handed back.
void CrossPromoVideoPlayer::releaseTexture() {
  if (!m_texture) return;
  if (plat::VideoPlayer* v = videoPlayer.get()) v->targetTexture.reset();
  if (plat::MeshRenderer* r = renderImage.get()) r->material()->mainTexture.reset();
  plat::Texture::releaseTemporary(m_texture);
  m_texture.reset();
}

void CrossPromoVideoPlayer::onDestroy() {
  releaseTexture();
  if (s_instance.get() == this) s_instance.reset();
}

void UpdateTimeLeftLabel::awake() {
  // `player` must be set before awake, or the label is not hidden at the end of the video.
  if (CrossPromoVideoPlayer* p = player.get()) p->endedEvent.subscribe(this, &UpdateTimeLeftLabel::deactivate);
}

void UpdateTimeLeftLabel::update() {
  const CrossPromoVideoPlayer* p = player.get();
  PromoText* t = text.get();
  if (!p || !t) return;
  const int left = p->timeLeft();
  if (left < 0) {
    t->setText("");
    return;
  }
  // Room for the longest 32-bit int, "-2147483648" (11 characters), and the closing zero.
  char digits[12];
  const int n = std::snprintf(digits, sizeof digits, "%d", left);
  t->setText(std::string_view(digits, n > 0 ? static_cast<size_t>(n) : 0));
}

void UpdateTimeLeftLabel::deactivate() {
  if (PromoText* t = text.get()) t->object().setActive(false);
}

void UpdateTimeLeftLabel::onDestroy() {
  if (CrossPromoVideoPlayer* p = player.get()) p->endedEvent.unsubscribe(this, &UpdateTimeLeftLabel::deactivate);
}
