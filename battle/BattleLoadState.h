#pragma once
// The first state of the battle state machine. Its entry loads, by resource path and in one go, every
// object template, texture and sound clip of the battle into BattleScene's static tables (lighter
// variants on a low-end device), then calls the scene's initialize. A path that finds nothing, or finds
// a resource of another kind, leaves its field empty; loading goes on and reports nothing of its own.
//
// The loads go through an asset source: the engine's resource catalogue unless a test installs its own
// (a recording source that sees exactly which paths the battle asks for).
#include <memory>
#include <string_view>

#include "frame/StateMachine.h"

class BattleScene;
namespace plat {
class AudioClip;
class Texture;
class Template;
}  // namespace plat

// Where the battle's assets come from.
class IBattleAssetSource {
 public:
  virtual ~IBattleAssetSource() = default;
  virtual std::shared_ptr<plat::Template> loadTemplate(std::string_view path) = 0;
  virtual std::shared_ptr<plat::Texture> loadTexture(std::string_view path) = 0;
  virtual std::shared_ptr<plat::AudioClip> loadClip(std::string_view path) = 0;
};

// What a loading asked for and found, by kind.
struct BattleLoadCounts {
  int templatesAsked = 0, templatesFound = 0;
  int texturesAsked = 0, texturesFound = 0;
  int clipsAsked = 0, clipsFound = 0;
};

class BattleLoadState : public IState {
 public:
  // Keeps the owner when it is a battle scene, loads everything, then initialises the owner.
  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override {}

  // The shared loading steps, run by enter in this order.
  static void loadCommonTemplates();
  static void loadCommonTextures();
  static void loadCommonAudio();

  // The asset source of every load (not owned); null restores the engine's resources.
  static void setAssetSource(IBattleAssetSource* source);
  static IBattleAssetSource& assetSource();

  using Counts = BattleLoadCounts;
  // What the last loading asked for and found.
  static const Counts& counts() { return s_counts; }

  BattleScene* m_parent = nullptr;

 private:
  friend struct BattleLoadCounting;
  static inline Counts s_counts{};
};
