#pragma once
// Small components that scenes and templates attach; no game code makes or calls them. Each runs at a
// fixed moment (when its object is created, when it starts, every rendered frame, or when a scene
// element invokes it) and works on its own object or on the objects set on it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace plat {
class DataFolder;
}

// The start-up scene's hand-over: on a device with at least 200 MB the next scene of the build loads
// 0.2 s (scaled) after start; below that a native warning comes first, and the next scene loads once it
// is answered either way.
class LoadNextSceneOnStart : public plat::Behaviour {
 public:
  static constexpr int CRITICAL_MEMORY_LIMIT = 200;  // MB

  void start() override;
  void onDestroy() override;

  // The warning's text for a device with `memoryMB`.
  static std::string warningMessage(int memoryMB);

 private:
  struct Token {
    LoadNextSceneOnStart* owner;
  };
  void handOver();
  static plat::Routine loadAfterDelay();
  std::shared_ptr<Token> m_token;
};

// Empties the app's persistent data folder when its object is created (the services' downloaded
// promotion video goes with it). The deletion walks the folder without ever following a symbolic link:
// links are left where they are, and so is whatever they point to.
class CleanUpDirectories : public plat::Behaviour {
 public:
  void awake() override;

  // Empties `target`, which must be the data folder or a folder inside it; the target itself stays.
  // Refused, with an error line, for an empty path, a file-system root, and anything outside the data
  // folder. A target that is not there (or is a link) leaves everything as it is. True when it was
  // walked.
  static bool cleanUp(plat::DataFolder& folder, const std::filesystem::path& target);
  // The whole data folder.
  static bool cleanUp(plat::DataFolder& folder);

 private:
  static void cleanFolder(plat::DataFolder& folder, const std::string& relative);
};

class KeepBetweenScenes : public plat::Behaviour {
 public:
  void awake() override { plat::SceneObject::dontDestroyOnLoad(object()); }
};

class DestroyThisTimedCs : public plat::Behaviour {
 public:
  float time = 0;  // seconds, scaled
  void start() override { plat::SceneObject::destroy(object(), time); }
};

// Developer-only objects: deactivated when the build is not a debug build.
class DisableOnReleaseBuild : public plat::Behaviour {
 public:
  std::vector<plat::SceneObject> targets;
  void awake() override;
};

class EnabledOnPlatform : public plat::Behaviour {
 public:
  std::vector<plat::SceneObject> targets;
  std::vector<plat::PlatformId> allowedPlatforms;
  // With both lists set and the running platform not allowed, deactivates the targets (last first).
  void awake() override;
};

// The splash at half size on screens exactly 480 pixels wide.
class SplashScale : public plat::Behaviour {
 public:
  void awake() override;
};

class RotateVisual : public plat::Behaviour {
 public:
  float x = 0, y = 0, z = 0;  // degrees per second about the object's own axes
  void update() override;
};

class LookAtTool : public plat::Behaviour {
 public:
  plat::Transform myTransform;
  plat::Transform target;
  // The editor's reset: the node to turn is the component's own.
  void reset() { myTransform = transform(); }
  // Turns myTransform to face target's world position (world up as up).
  void lookAtTarget();
};

// Opens a web address through the platform's opener (http and https only).
class OpenWindowScript : public plat::Behaviour {
 public:
  bool openLink(std::string_view link);
};

// A wind-up key turning on its own up axis: a random start angle, then 4 degrees plus the frame time
// in seconds every rendered frame.
class WindUpKeySpinner : public plat::Behaviour {
 public:
  void start() override;
  void update() override;
};

// Marks a field as read-only in an editor's inspector; no behaviour in the game.
struct DisplayOnlyAttribute {};
