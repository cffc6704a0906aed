/*
 * Gives scenes their small chores: moving on from the start-up scene, emptying the data folder,
 * switching objects off by build or platform, and turning or scaling nodes. Services come from
 * FrameServices and may be null, so each user checks first. The two longer parts are the
 * low-memory warning, whose answer can arrive after its component is gone, and the folder
 * clean-up, which settles every refusal before the first deletion.
 */
#include "frame/SceneHelpers.h"

#include <algorithm>

#include "frame/BuildScenes.h"
#include "frame/EasyDebug.h"
#include "frame/FrameServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Dialogs.h"
#include "platform/services/UrlOpener.h"

// --- LoadNextSceneOnStart ---

std::string LoadNextSceneOnStart::warningMessage(int memoryMB) {
  return "Device memory very low; game might not start - " + std::to_string(memoryMB);
}

// The limit itself counts as enough: 200 MB takes the delayed load, 199 MB the warning. Without a
// dialog service the hand-over happens at once, as no answer could ever come.
void LoadNextSceneOnStart::start() {
  const int memory = plat::Application::systemMemorySize();
  if (memory >= CRITICAL_MEMORY_LIMIT) {
    plat::Routines::start(object(), loadAfterDelay());
    return;
  }
  plat::Dialogs* dialogs = FrameServices::dialogs();
  if (!dialogs) {
    plat::Log::warningF("LoadNextSceneOnStart: memory is low ({0} MB) and no dialog can say so; going on", {memory});
    handOver();
    return;
  }
  // The component keeps the token and the dialog's handler holds it only weakly, so an answer that
  // comes after the component is destroyed finds nothing to call.
  m_token = std::make_shared<Token>(Token{this});
  std::weak_ptr<Token> weak = m_token;
  dialogs->show(plat::DialogRequest{"Warning!", warningMessage(memory), "OK", {}}, [weak](const plat::DialogEvent&) {
    if (auto t = weak.lock())
      if (t->owner) t->owner->handOver();
  });
}

void LoadNextSceneOnStart::onDestroy() {
  // Cleared before the reset because a running handler may keep the token alive through its own
  // lock; it must then see no owner instead of a dead one.
  if (m_token) m_token->owner = nullptr;
  m_token.reset();
}

void LoadNextSceneOnStart::handOver() {
  // Answered: the handler is done with, and so are the component's routines.
  if (m_token) m_token->owner = nullptr;
  m_token.reset();
  plat::Routines::stopAll(object());
  BuildScenes::loadNextScene();
}

plat::Routine LoadNextSceneOnStart::loadAfterDelay() {
  co_await plat::WaitSeconds{0.2};
  BuildScenes::loadNextScene();
}

// --- CleanUpDirectories ---

namespace {
// An empty folder stands for the data root, so "a.txt" stays "a.txt" and does not become the
// absolute "/a.txt".
std::string joinRelative(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string fullPath(const plat::DataFolder& folder, const std::string& relative) {
  return relative.empty() ? folder.root().string() : (folder.root() / relative).string();
}

// Normal form without a trailing separator ("/a/b/" and "/a/./b" are "/a/b").
std::filesystem::path normalForm(const std::filesystem::path& p) {
  std::filesystem::path n = p.lexically_normal();
  if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
  return n;
}

// Compares the text of the path only: "/a/.." counts as the root, while a relative path has no
// root directory and never does.
bool isFileSystemRoot(const std::filesystem::path& p) {
  const std::filesystem::path n = normalForm(p);
  return n.has_root_directory() && n == n.root_path();
}
}  // namespace

void CleanUpDirectories::awake() {
  plat::DataFolder* folder = FrameServices::dataFolder();
  if (!folder) {
    plat::Log::warning("CleanUpDirectories: no data folder is attached; nothing to clean");
    return;
  }
  cleanUp(*folder);
}

bool CleanUpDirectories::cleanUp(plat::DataFolder& folder) { return cleanUp(folder, folder.root()); }

bool CleanUpDirectories::cleanUp(plat::DataFolder& folder, const std::filesystem::path& target) {
  if (target.empty()) {
    plat::Log::error("CleanUpDirectories: refusing an empty path");
    return false;
  }
  if (isFileSystemRoot(target)) {
    plat::Log::errorF("CleanUpDirectories: refusing the root \"{0}\"", {target.string()});
    return false;
  }
  if (!folder.usable()) {
    plat::Log::errorF("CleanUpDirectories: the data folder is not usable; \"{0}\" is left alone", {target.string()});
    return false;
  }
  std::error_code ec;
  // Made absolute so that it can be compared with an absolute target. If that fails the path comes
  // back empty, which the next check refuses.
  const std::filesystem::path root = normalForm(std::filesystem::absolute(folder.root(), ec));
  if (root.empty() || isFileSystemRoot(root)) {
    plat::Log::errorF("CleanUpDirectories: refusing a data folder at \"{0}\"", {root.string()});
    return false;
  }
  // Where the target is within the data folder; a relative target is taken inside it.
  std::filesystem::path relative = normalForm(target);
  // With the root "/data/app", the target "/data/app/cache/" gives "cache", the root itself gives
  // "." (cleared below to the empty string), and "/data/other" gives "../other", which is left to
  // isAcceptedPath to judge.
  if (relative.is_absolute()) relative = relative.lexically_relative(root);
  std::string rel = relative.generic_string();
  while (!rel.empty() && rel.back() == '/') rel.pop_back();
  if (rel == ".") rel.clear();
  // The two empties differ: an empty `relative` means no path leads from the root to the target,
  // an empty `rel` means the data folder itself.
  if (relative.empty() || (!rel.empty() && !plat::DataFolder::isAcceptedPath(rel))) {
    plat::Log::errorF("CleanUpDirectories: refusing \"{0}\", which is outside the data folder \"{1}\"",
                      {target.string(), root.string()});
    return false;
  }
  if (!rel.empty() && !folder.isDirectory(rel)) return false;  // not there, not a folder, or a link
  cleanFolder(folder, rel);
  return true;
}

// Works from one listing, depth first: with "a.txt" and "sub/b.txt" it removes "a.txt", then
// "sub/b.txt", then "sub". The folder passed in is left to the caller, which is how cleanUp keeps
// its target while the recursion removes each child after walking it.
void CleanUpDirectories::cleanFolder(plat::DataFolder& folder, const std::string& relative) {
  EasyDebug::Log("Found folder " + fullPath(folder, relative) + ". Recursively deleting all contents.");
  const std::vector<plat::DataFolder::Entry> entries = folder.list(relative);
  for (const auto& e : entries) {
    if (e.kind != plat::DataFolder::EntryKind::File) continue;
    EasyDebug::Log("Removing " + e.name);
    folder.remove(joinRelative(relative, e.name));
  }
  for (const auto& e : entries) {
    if (e.kind != plat::DataFolder::EntryKind::Other) continue;
    plat::Log::warningF("CleanUpDirectories: \"{0}\" is a link or a special file; left alone",
                        {fullPath(folder, joinRelative(relative, e.name))});
  }
  for (const auto& e : entries) {
    if (e.kind != plat::DataFolder::EntryKind::Directory) continue;
    const std::string child = joinRelative(relative, e.name);
    EasyDebug::Log("Removing " + fullPath(folder, child));
    cleanFolder(folder, child);
    folder.remove(child);
  }
}

// --- the small ones ---

void DisableOnReleaseBuild::awake() {
  if (plat::Application::isDebugBuild()) return;
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) it->setActive(false);
}

void EnabledOnPlatform::awake() {
  // An empty platform list means no restriction, not that every platform is barred. Nothing here
  // activates a target either.
  if (allowedPlatforms.empty() || targets.empty()) return;
  if (std::find(allowedPlatforms.begin(), allowedPlatforms.end(), plat::Application::platform()) !=
      allowedPlatforms.end())
    return;
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) it->setActive(false);
}

void SplashScale::awake() {
  if (plat::Screen::width() != 480) return;
  plat::Transform t = transform();
  t.setLocalScale(t.localScale() * 0.5f);
}

void RotateVisual::update() {
  // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per second
  // over a 0.02 s frame turns 1.8 degrees.
  const float dt = static_cast<float>(plat::Time::deltaTime());
  transform().rotate(plat::Vector3{x * dt, y * dt, z * dt});
}

void LookAtTool::lookAtTarget() {
  if (!myTransform || !target) {
    plat::Log::warning("LookAtTool.lookAtTarget: myTransform and target must both be set");
    return;
  }
  myTransform.lookAt(target.position());
}

bool OpenWindowScript::openLink(std::string_view link) {
  plat::UrlOpener* urls = FrameServices::urls();
  if (!urls) {
    plat::Log::warningF("OpenWindowScript: no web-address opener is attached; \"{0}\" is not opened", {link});
    return false;
  }
  return urls->open(link);
}

void WindUpKeySpinner::start() {
  transform().rotate(plat::Vector3{0, static_cast<float>(plat::Random::range(0, 360)), 0});
}

void WindUpKeySpinner::update() {
  transform().rotate(plat::Vector3{0, 4.0f + static_cast<float>(plat::Time::deltaTime()), 0});
}
