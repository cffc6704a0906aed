#pragma once
// Resources by path without extension ("UI/UIMaterial", "Fonts/Badad/properties", "Sounds/collision1a").
// A missing resource gives an empty handle and one warning naming the path.
//
// Files under the resource root, by kind (the path plus an extension):
//   Texture    <path>.png
//   Material   <path>.material   text lines: "texture <resource path>", "color r g b a",
//                                 "scale x y", "offset x y", "transparent 0|1", "lit 0|1"; unknown lines ignored
//   TextAsset  <path>.txt
//   AudioClip  <path>.wav        (loader registered by the audio code)
// Further kinds register a loader for their extension; registering one for a type and extension that
// already has a loader replaces it (a drawing backend's PNG loader that also reads the pixels).
// Code-registered resources come before files of the same path.
// A path with a ".." step, or an absolute one, is refused with a warning (folders of loadAll may start
// with a slash: "/Levels/Opera" is "Levels/Opera").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace plat {

class TextAsset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A resource that builds an object tree when instantiated (see SceneObject::instantiate).
class Template {
 public:
  using Builder = std::function<void(SceneObject root)>;
  Template(std::string path, Builder build) : path_(std::move(path)), build_(std::move(build)) {}
  const std::string& path() const { return path_; }
  // Builds a fresh tree under `root` (named after the template's last path step).
  void build(SceneObject root) const { if (build_) build_(root); }

 private:
  std::string path_;
  Builder build_;
};

class Resources {
 public:
  // The folder holding the files the asset makers wrote. Default: $GAME_RESOURCE_DIR, else
  // "resources" beside the executable or in the folder above it.
  static void setRoot(std::string folder);
  static const std::string& root();

  // T is Texture, Material, TextAsset, AudioClip, Template or Mesh.
  template <class T>
  static std::shared_ptr<T> load(std::string_view path);
  // Every resource of type T directly under `folder`, sorted by name.
  template <class T>
  static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder);
  // Drops cached resources that nothing else holds.
  static void unloadUnusedAssets();

  // Code-built resources: templates, and any typed resource a tool or test provides.
  static void registerTemplate(std::string path, Template::Builder build);
  template <class T>
  static void registerResource(std::string path, std::shared_ptr<T> res);

  // Game behaviours made by name, for templates and copies.
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  static void registerFactory(std::string name, Factory f);
  // Adds the named behaviour to obj; nullptr with an error line when no factory has that name.
  // `settings` are "key=value" words separated by spaces ("effectWhenTriggered=MegaSize"), handed to the
  // behaviour's setField before its awake runs; copies of the object are made with them too. (Inside a
  // template's builder the awake waits for the whole copy anyway, so the builder may also set typed
  // fields on the returned behaviour.)
  static Behaviour* addBehaviour(SceneObject obj, std::string_view factoryName, std::string_view settings = {});

  // A loader makes a T from the file <root>/<path><extension>; it returns nullptr (after its own log
  // line) when the file is malformed.
  template <class T>
  static void registerLoader(std::string extension,
                             std::function<std::shared_ptr<T>(const std::string& path, const std::string& file)> loader);

  // Forgets every cached and registered resource, loader and factory; the built-in loaders come back.
  static void clearForTests();
};

// --- the typed front over one type-erased store ---
namespace detail {
using ResourceType = const void*;
template <class T>
ResourceType resourceType() {
  static const char tag = 0;
  return &tag;
}
using ErasedLoader = std::function<std::shared_ptr<void>(const std::string& path, const std::string& file)>;
std::shared_ptr<void> loadResource(ResourceType type, std::string_view path);
// Paths of every resource of the type directly under the folder, sorted by name.
std::vector<std::string> listResources(ResourceType type, std::string_view folder);
void registerResource(ResourceType type, std::string path, std::shared_ptr<void> res);
void registerLoader(ResourceType type, std::string extension, ErasedLoader loader);
}  // namespace detail

template <class T>
std::shared_ptr<T> Resources::load(std::string_view path) {
  return std::static_pointer_cast<T>(detail::loadResource(detail::resourceType<T>(), path));
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::loadAll(std::string_view folder) {
  std::vector<std::shared_ptr<T>> out;
  for (const std::string& p : detail::listResources(detail::resourceType<T>(), folder))
    if (auto r = load<T>(p)) out.push_back(std::move(r));
  return out;
}

template <class T>
void Resources::registerResource(std::string path, std::shared_ptr<T> res) {
  detail::registerResource(detail::resourceType<T>(), std::move(path), std::static_pointer_cast<void>(std::move(res)));
}

template <class T>
void Resources::registerLoader(std::string extension,
                               std::function<std::shared_ptr<T>(const std::string& path, const std::string& file)> loader) {
  detail::ErasedLoader erased;
  if (loader)
    erased = [f = std::move(loader)](const std::string& path, const std::string& file) -> std::shared_ptr<void> {
      return std::static_pointer_cast<void>(f(path, file));
    };
  detail::registerLoader(detail::resourceType<T>(), std::move(extension), std::move(erased));
}

}  // namespace plat
