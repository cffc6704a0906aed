/*
 * Builds the objects the game starts from and later reports how far the start got. startGame
 * attaches the platform services first, then registers the templates, makes the stage camera and
 * last adds the behaviours and the achievements. startupSummary reads the progress back through
 * the Main component of the start object. The two meet only in g_start, the handle that startGame
 * fills and the summary tests before use.
 */
#include "app/GameStart.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "content/GameAssets.h"
#include "frame/AndroidBackButton.h"
#include "frame/AppSuspension.h"
#include "frame/BuildHelper.h"
#include "frame/FrameServices.h"
#include "frame/Main.h"
#include "frame/QuilloCurves.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "playstyles/mutators/GameModeMutator.h"
#include "services/Achievement.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/ExtraStatistics.h"
#include "services/LocalAchievements.h"
#include "services/QuilloAdManager.h"
#include "services/RvSaveInterface.h"

namespace app {
namespace {

constexpr int kUiLayer = 8;
plat::SceneObject g_start;

// One achievement of the start scene, stored under its id.
template <class A, class F>
void addAchievement(plat::SceneObject holder, std::string_view id, F setUp) {
  // The id is written before setUp runs, so a setUp only has to fill in what its own achievement
  // type requires beyond it.
  holder.addConfigured<A>([&](A& a) {
    a.id.assign(id);
    setUp(a);
  });
}
template <class A>
void addAchievement(plat::SceneObject holder, std::string_view id) {
  // An achievement without settings of its own goes through the same path with a set-up that does
  // nothing.
  addAchievement<A>(holder, id, [](A&) {});
}

// One object carries all the achievements, and a type may sit on it more than once:
// PlayMultiplayerGame is added for 2 and for 4 players, WinSoloGameInMode for two modes. The id
// therefore tells them apart, not the component type, and each new entry needs an id of its own.
void addAchievements() {
  plat::SceneObject h = plat::SceneObject::create(kAchievementsObject);
  plat::SceneObject::dontDestroyOnLoad(h);
  addAchievement<HearWilhelmScream>(h, "achievement.wilhelmScream");
  addAchievement<PlayMultiplayerGame>(h, "achievement.duet", [](PlayMultiplayerGame& a) { a.requiredPlayers = 2; });
  addAchievement<PlayMultiplayerGame>(h, "achievement.fullHouse", [](PlayMultiplayerGame& a) { a.requiredPlayers = 4; });
  addAchievement<WinAsUnderdog>(h, "achievement.underdog");
  addAchievement<WinByMinorDifference>(h, "achievement.photoFinish");
  addAchievement<WinWithBigScore>(h, "achievement.bigScore");
  addAchievement<WinSoloGameInMode>(h, "achievement.soloPhantom", [](WinSoloGameInMode& a) { a.requiredMode = Modes::Phantom; });
  addAchievement<WinSoloGameInMode>(h, "achievement.soloFatLady", [](WinSoloGameInMode& a) { a.requiredMode = Modes::FatLady; });
  addAchievement<WinSoloGameInStyle>(h, "achievement.soloSanta",
                                     [](WinSoloGameInStyle& a) { a.requiredPlayStyle = GameModeMutator::Santa; });
}

// A negative time marks a stage that was not reached, while 0 counts as reached: ("start", 1.5)
// gives "start at 1.50 s" and ("start", -1) gives "start not reached".
std::string stageTime(const char* what, double t) {
  return t >= 0 ? plat::format("{0} at {1:F2} s", {what, t}) : plat::format("{0} not reached", {what});
}

}  // namespace

void startGame(plat::Services* services) {
  if (!services) services = plat::Services::current();
  ExtraStatistics::attachClock(services ? &services->clock() : nullptr);
  if (services) {
    FrameServices::attach(*services);
    RvSaveInterface::attachStore(&services->store());
  } else {
    plat::Log::warning("game: started without platform services; the quit dialog cannot open and settings are not kept");
  }

  // The packaged templates: the models, props and effects, and the developer tools' records.
  game_assets::registerGameTemplates();
  BuildHelper::registerTemplate();
  QuilloCurves::registerTemplate();
  registerCrossPromoTemplates();

  // The stage's camera. The device metrics read its aspect ratio, so it comes first; the UI layer is the
  // UI camera's alone.
  plat::SceneObject cameraObject = plat::SceneObject::create("Main Camera");
  if (auto* cam = cameraObject.addComponent<plat::Camera>()) {
    // All layers but the UI's: the complement of that one layer's mask. A UI object left on
    // another layer would be drawn by this camera too.
    cam->cullingMask = ~plat::Layers::mask(kUiLayer);
    cam->clearFlags = plat::ClearFlags::SolidColor;
    cam->setMain();
  }

  // The handle is kept at file level because startupSummary has no other way to the Main component
  // added next.
  g_start = plat::SceneObject::create("Main");
  g_start.addComponent<Main>();
  g_start.addComponent<AndroidBackButton>();
  g_start.addComponent<AppSuspension>();
  g_start.addComponent<ExtraStatistics>();
  LocalAchievements::Instance();  // made now rather than by the first menu visit
  addAchievements();
  // Off (the default) the start scene holds no ad manager, so nothing goes over the network.
  if (QuilloAdManager::enabledSetting) g_start.addComponent<QuilloAdManager>();
}

// May be asked for before a start: a dead handle, an object without Main and a Main without a game
// all end in the same single line.
std::string startupSummary() {
  const Main* m = g_start.alive() ? g_start.getComponent<Main>() : nullptr;
  if (!m || !m->game()) return "game: not started\n";
  const RompGame& game = *m->game();
  const RompGame::StartUpProgress& p = game.progress();
  std::string out = "game: ";
  // The four stages are printed whether reached or not, so the first "not reached" shows where the
  // start-up stopped.
  out += stageTime("start", p.started) + ", " + stageTime("\"TO_INITIALIZE\"", p.gameInitialized) + ", " +
         stageTime("\"TO_BATTLE\"", p.battleRequested) + ", " + stageTime("battle scene loaded", p.sceneLoaded) + "\n";
  // The battle scene is asked for its own summary only once it has loaded. The scene manager may
  // still have no current scene, which prints as "?".
  if (p.sceneLoaded >= 0) {
    const IScene* scene = game.m_sceneManager->getCurrentScene();
    out += plat::format("game: the start-up reached the scene \"{0}\"\n", {scene ? scene->name() : std::string_view("?")});
    out += BattleScene::summary();
  } else {
    out += "game: the start-up did not reach the battle scene in this run\n";
  }
  // Printed in both cases, since these values are static and need no loaded scene. An adjustment
  // of 0 is read as no round set up yet and adds that note behind the scale.
  out += plat::format("game: time scale {0:F3}{1}, game time {2:F2} s, battle {3}\n",
                      {BattleParams::TIMESCALE,
                       BattleParams::TIMESCALE_ADJUSTMENT == 0 ? " (no round set up yet)" : "",
                       BattleScene::m_gameTime, BattleScene::m_paused ? "paused" : "running"});
  return out;
}

}  // namespace app
