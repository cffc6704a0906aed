#pragma once
// Loading packaged resources by path (object templates, typed assets, whole folders) and making scene
// objects from templates. Paths are relative to the resource root and carry no extension.
//
// A template's own components (read without making a copy, as BuildHelper and QuilloCurves are) live on
// its prototype: one copy of the template built the first time they are asked for, inactive and kept
// across scene loads, so it never steps. Like any copy its behaviours' awake has run, so a template
// read this way keeps its work out of awake.
//
// The folder loaders walk the engine's listing (sorted by name) from its last entry to its first, so
// their results come in the reverse of the loading order; a folder whose resources did not all give an
// item logs one warning and returns what it found.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace resourcesdetail {
// The type's full name, namespaces included ("plat::Texture").
std::string fullTypeName(const std::type_info& type);
// The inactive prototype of a loaded template (built on first use).
plat::SceneObject prototypeOf(const std::shared_ptr<plat::Template>& tmpl);
std::vector<std::string> templatePaths(std::string_view folder);
std::shared_ptr<plat::Template> loadTemplate(std::string_view path);
void warnFewerComponents();
void warnFewerAssets(const std::type_info& type);
}  // namespace resourcesdetail

class ResourcesHelper {
 public:
  ResourcesHelper() = delete;

  // A new scene object copied from the template, placed where the template places it. An empty handle,
  // after an error line, when there is no template at the path.
  static plat::SceneObject LoadAndInstantiate(std::string_view assetPath);
  static plat::SceneObject LoadAndInstantiate(std::string_view assetPath, plat::Vector3 position,
                                              plat::Quaternion rotation);
  // `count` copies of the template, loaded once, in the order they were made.
  static std::vector<plat::SceneObject> LoadAndInstantiateMany(std::string_view assetPath, int count);
  // A copy of a template the caller holds (a live object or a template resource), made a child of
  // `parent`; the copy keeps its world placement.
  static plat::SceneObject InstantiateAndParent(plat::SceneObject original, plat::Transform parent);
  static plat::SceneObject InstantiateAndParent(const std::shared_ptr<plat::Template>& tmpl, plat::Transform parent);

  // Copies the template at the path and returns the copy's component of type T. Nothing at the path:
  // nullptr and no object. A copy without the component stays in the scene and nullptr comes back.
  template <class T>
  static T* InstantiateGetComponent(std::string_view resourcePath) {
    auto tmpl = resourcesdetail::loadTemplate(resourcePath);
    if (!tmpl) return nullptr;
    return plat::SceneObject::instantiate(tmpl).getComponent<T>();
  }

  // The resource of type T at the path. For a component type, the template's own component of that
  // type (see LoadTemplateComponent); for an asset type, the asset. Null when there is none.
  template <class T>
  static auto Load(std::string_view resourcePath) {
    if constexpr (std::is_base_of_v<plat::Component, T>)
      return LoadTemplateComponent<T>(resourcePath);
    else
      return plat::Resources::load<T>(resourcePath);
  }

  // The template's own component of type T, without making a copy; null when there is no template or
  // it has no such component.
  template <class T>
  static T* LoadTemplateComponent(std::string_view resourcePath) {
    auto tmpl = resourcesdetail::loadTemplate(resourcePath);
    if (!tmpl) return nullptr;
    return resourcesdetail::prototypeOf(tmpl).getComponent<T>();
  }

  // Every asset of type T directly under the folder, last loaded first.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAllAssetsOfType(std::string_view folder) {
    std::vector<std::shared_ptr<T>> loaded;
    for (const std::string& p : plat::detail::listResources(plat::detail::resourceType<T>(), folder))
      loaded.push_back(plat::Resources::load<T>(p));
    std::vector<std::shared_ptr<T>> out;
    out.reserve(loaded.size());
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
      if (*it) out.push_back(*it);
    if (out.size() < loaded.size()) resourcesdetail::warnFewerAssets(typeid(T));
    return out;
  }

  // The component T of every template under the folder that has one, last loaded first.
  template <class T>
  static std::vector<T*> LoadAllTemplateComponents(std::string_view folder) {
    return allComponents<T>(folder, false);
  }

  // Copies every template under the folder (last loaded first) and returns the component T of each copy
  // that has one; the copies without it stay in the scene.
  template <class T>
  static std::vector<T*> LoadAndInstantiateAllTemplateComponents(std::string_view folder) {
    return allComponents<T>(folder, true);
  }

 private:
  template <class T>
  static std::vector<T*> allComponents(std::string_view folder, bool copy) {
    std::vector<std::shared_ptr<plat::Template>> loaded;
    for (const std::string& p : resourcesdetail::templatePaths(folder))
      loaded.push_back(plat::Resources::load<plat::Template>(p));
    std::vector<T*> out;
    out.reserve(loaded.size());
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
      if (!*it) continue;
      plat::SceneObject obj = copy ? plat::SceneObject::instantiate(*it) : resourcesdetail::prototypeOf(*it);
      if (T* c = obj.getComponent<T>()) out.push_back(c);
    }
    if (out.size() < loaded.size()) resourcesdetail::warnFewerComponents();
    return out;
  }
};

// The app's private files folder: here, the platform's data folder, as a canonical path. Empty, after a
// warning, when no data folder is attached.
class AndroidInternalPath : public plat::Behaviour {
 public:
  static std::string getInternalPath();
};
