#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Audio.h"
#include "platform/desktop/AudioMixer.h"
#include "services/CrossPromoVideoPlayer.h"
#include "tests/services_promo/PromoWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using plat::ComponentHandle;
using promotest::PromoWorld;
using testsupport::LogCapture;

struct PlayerWorld : PromoWorld {
  PlayerWorld() {
    video = promotest::readBytes(promotest::testVideoPath());
    EXPECT_GT(video.size(), 1000u);
    EXPECT_LT(video.size(), 200000u);  // the test video stays tiny
    EXPECT_TRUE(folder().writeFile("promo.mp4", video));
    path = (folder().root() / "promo.mp4").string();
    PromoAddresses::allowedHostsSetting = {"store.example.org"};
  }
  ComponentHandle<CrossPromoVideoPlayer> show(const std::string& file) {
    CrossPromoVideoPlayer* p = CrossPromoVideoPlayer::showPlayer("PromoVideoRoot", file, "https://store.example.org/game");
    if (p) {
      p->promoClosedEvent.subscribe([this] { ++closed; });
      p->endedEvent.subscribe([this] { ++ended; });
    }
    return p;
  }
  // A finger down and up at a screen point, a frame each.
  void tap(plat::Vector2 at) {
    plat::ScriptEvent e;
    e.kind = plat::ScriptEvent::Kind::TouchBegin;
    e.position = at;
    driver.inject(e);
    frame();
    e.kind = plat::ScriptEvent::Kind::TouchEnd;
    driver.inject(e);
    frame();
    frame();
  }
  static PromoText* label(CrossPromoVideoPlayer& p) {
    return p.object().transform().find("TimeLeft").object().getComponent<PromoText>();
  }

  std::string video, path;
  int closed = 0, ended = 0;
};

// The whole video: the label is empty until the length is known, then counts 9 ... 0 in whole seconds,
// the pictures change, and at the end the label goes and the end card comes.
TEST(PromoPlayer, TheVideoPlaysWithItsCountdownAndEndsOnTheEndCard) {
  PlayerWorld w;
  ComponentHandle<CrossPromoVideoPlayer> p = w.show(w.path);
  ASSERT_TRUE(p);
  ASSERT_EQ(CrossPromoVideoPlayer::instance(), p.get());
  EXPECT_EQ(p.get()->timeLeft(), -1);
  const plat::SceneObject endCard = p.get()->onCompleteRoot;
  EXPECT_FALSE(endCard.activeSelf());
  PromoText* label = PlayerWorld::label(*p.get());
  ASSERT_NE(label, nullptr);
  std::vector<std::string> shown{label->text()};
  uint64_t centreSum = 0;
  for (int i = 0; i < 12 * 30 && w.ended == 0; ++i) {
    w.frame();
    if (label->text() != shown.back()) shown.push_back(label->text());
    if (i == 60) {
      const auto& px = p.get()->texture()->pixels();
      const size_t centre = (static_cast<size_t>(120) * 320 + 160) * 4;
      ASSERT_GT(px.size(), centre + 3);
      centreSum = px[centre] + px[centre + 1] + px[centre + 2];
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(w.ended, 1);
  EXPECT_TRUE(endCard.activeSelf());
  EXPECT_FALSE(label->object().activeSelf());
  EXPECT_GT(centreSum, 60u);  // a coloured picture, not the black of an empty texture
  plat::VideoPlayer* v = p.get()->videoPlayer.get();
  EXPECT_NEAR(v->length(), 9.5, 0.15);
  EXPECT_GE(v->framesShown(), 90);
  EXPECT_EQ(w.closed, 0);
  EXPECT_EQ(CrossPromoVideoPlayer::instance(), p.get());  // the end card stays until it is closed
}

// The show pauses the game's audio; the video's sound goes on in the mixer, the game's sources do not.
TEST(PromoPlayer, TheVideosSoundIsHeardThroughTheGamesAudioPause) {
  PlayerWorld w;
  plat::SceneObject game = plat::SceneObject::create("GameMusic");
  plat::AudioSource* music = game.addComponent<plat::AudioSource>();
  music->setClip(std::make_shared<plat::AudioClip>("hum", 22050, 1, std::vector<float>(22050 * 20, 0.25f)));
  music->loop = true;
  music->play();
  ComponentHandle<CrossPromoVideoPlayer> p = w.show(w.path);
  plat::Audio::setPaused(true);
  for (int i = 0; i < 30; ++i) w.frame();
  plat::AudioSource* sound = p.get()->videoPlayer.get()->audioSource();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->ignoreGlobalPause);
  EXPECT_GT(sound->time(), 0.5);

  plat::AudioVoice voices[16];
  const int n = plat::Audio::voices(voices, 16);
  plat::AudioMixer mixer(48000);
  mixer.setVoices(voices, n);
  std::vector<float> out(4800 * 2);
  mixer.mix(out.data(), 4800);
  double energy = 0;
  for (float s : out) energy += static_cast<double>(s) * s;
  const double rms = std::sqrt(energy / static_cast<double>(out.size()));
  EXPECT_TRUE(mixer.sounding(sound->id()));
  EXPECT_FALSE(mixer.sounding(music->id()));
  EXPECT_GT(rms, 0.2);  // the 440 Hz tone at half volume, and not the game's hum on top
  EXPECT_LT(rms, 0.45);
}

// The close button on the end card closes the player, raises the closed event and hands the picture's
// texture back; the store button opens the store page and leaves the player up.
TEST(PromoPlayer, TheEndCardsButtonsOpenTheStoreAndClose) {
  PlayerWorld w;
  EXPECT_EQ(plat::Texture::temporaryCount(), 0);
  ComponentHandle<CrossPromoVideoPlayer> p = w.show(w.path);
  EXPECT_EQ(plat::Texture::temporaryCount(), 1);
  // Before the end the buttons are not there to press.
  w.tap({160, 20});
  EXPECT_EQ(w.closed, 0);
  ASSERT_TRUE(w.runUntil([&] { return w.ended == 1; }, 60));
  w.tap({160, 150});
  ASSERT_TRUE(p);
  ASSERT_NE(w.services.urlRecorder(), nullptr);
  EXPECT_EQ(w.services.urlRecorder()->opened, std::vector<std::string>{"https://store.example.org/game"});
  w.tap({160, 20});
  EXPECT_EQ(w.closed, 1);
  EXPECT_FALSE(p);
  EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
  EXPECT_EQ(plat::Texture::temporaryCount(), 0);
}

// The store page opens only as https on an allowed host; the player stays up either way.
TEST(PromoPlayer, TheStoreButtonOpensOnlyAnAllowedHttpsAddress) {
  struct Case {
    const char* store;
    bool opens;
    int warnings;
  };
  for (const Case& c : {Case{"https://store.example.org/game", true, 0}, Case{"", false, 0},
                        Case{"https://store.example.net/game", false, 1}, Case{"http://store.example.org/game", false, 1},
                        Case{"market://details?id=game", false, 1}}) {
    SCOPED_TRACE(c.store);
    PlayerWorld w;
    ComponentHandle<CrossPromoVideoPlayer> p = w.show(w.path);
    ASSERT_TRUE(p);
    p.get()->storeUrl = c.store;
    LogCapture log(plat::LogLevel::Warning);
    p.get()->Ui_OpenUrl();
    EXPECT_EQ(w.services.urlRecorder()->opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(log.count(plat::LogLevel::Warning), c.warnings) << log.all();
    w.frame();
    EXPECT_TRUE(p);
    EXPECT_EQ(w.closed, 0);
  }
}

// A file that is not a video closes the player as its close button would, with one warning.
TEST(PromoPlayer, AVideoThatDoesNotPlayClosesThePlayerWithOneWarning) {
  for (const std::string& bytes : {std::string("<html>not a video</html>"), std::string(), std::string(4000, '\x17')}) {
    PlayerWorld w;
    ASSERT_TRUE(w.folder().writeFile("promo.mp4", bytes));
    LogCapture log(plat::LogLevel::Warning);
    ComponentHandle<CrossPromoVideoPlayer> p = w.show(w.path);
    ASSERT_TRUE(p);
    for (int i = 0; i < 5; ++i) w.frame();
    EXPECT_EQ(w.closed, 1);
    EXPECT_FALSE(p);
    EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
    EXPECT_EQ(plat::Texture::temporaryCount(), 0);
    EXPECT_EQ(log.count(plat::LogLevel::Warning), 1) << log.all();
  }
  // The video cut short: it plays what it has, and the player still ends.
  PlayerWorld w;
  ASSERT_TRUE(w.folder().writeFile("promo.mp4", w.video.substr(0, w.video.size() * 2 / 3)));
  ASSERT_TRUE(w.show(w.path));
  EXPECT_TRUE(w.runUntil([&] { return w.ended + w.closed > 0; }, 60));
}

// A second show while a player is up puts the new one in the old one's place.
TEST(PromoPlayer, ASecondShowReplacesThePlayerOnScreen) {
  PlayerWorld w;
  ComponentHandle<CrossPromoVideoPlayer> first = w.show(w.path);
  w.frame();
  ComponentHandle<CrossPromoVideoPlayer> second = w.show(w.path);
  EXPECT_EQ(CrossPromoVideoPlayer::instance(), second.get());
  w.frame();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(plat::Texture::temporaryCount(), 1);
  second.get()->Ui_click_Hide();
  w.frame();
  EXPECT_EQ(plat::Texture::temporaryCount(), 0);
}

}  // namespace
