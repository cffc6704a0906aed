/*
 * Fetches packaged templates by path and turns them into scene objects. The loading methods go
 * through loadTemplate, log an error and return an empty result when it yields null, and otherwise
 * instantiate. prototypeOf serves reads that need no new copy: it keeps one hidden object per
 * template path in a static list and hands it out again until the template is replaced. That list
 * has no lock, so calls must not overlap across threads.
 */
#include "frame/ResourcesHelper.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "frame/FrameServices.h"
#include "platform/services/DataFolder.h"

namespace resourcesdetail {

std::string fullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free once the text is
  // copied. On failure the raw type name is used, and free accepts null.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

namespace {
// One per template path; a template registered anew under the same path gets a new prototype.
struct Prototype {
  std::string path;
  // Weak, so the list does not keep the template loaded; an expired pointer locks to null and
  // cannot match the template asked for.
  std::weak_ptr<plat::Template> tmpl;
  plat::SceneObject object;
};
std::vector<Prototype>& prototypes() {
  static std::vector<Prototype> list;
  return list;
}
}  // namespace

plat::SceneObject prototypeOf(const std::shared_ptr<plat::Template>& tmpl) {
  if (!tmpl) return {};
  auto& list = prototypes();
  auto it = std::find_if(list.begin(), list.end(), [&](const Prototype& p) { return p.path == tmpl->path(); });
  if (it != list.end()) {
    // Reuse needs a living object and the very same template instance. If a path cached for
    // template A arrives with template B, A's object is destroyed and the entry is refilled from
    // B.
    if (it->object.alive() && it->tmpl.lock() == tmpl) return it->object;
    if (it->object.alive()) plat::SceneObject::destroyImmediate(it->object);
  } else {
    it = list.insert(list.end(), Prototype{tmpl->path(), {}, {}});
  }
  // Instantiating may call back into this function and reallocate the vector, so the iterator must
  // not be used past this point; the entry is found again by path.
  plat::SceneObject obj = plat::SceneObject::instantiate(tmpl);
  obj.setActive(false);
  plat::SceneObject::dontDestroyOnLoad(obj);
  // The list may have grown meanwhile (a builder that asks for another template).
  for (Prototype& p : list) {
    if (p.path == tmpl->path()) {
      p.tmpl = tmpl;
      p.object = obj;
    }
  }
  return obj;
}

std::vector<std::string> templatePaths(std::string_view folder) {
  return plat::detail::listResources(plat::detail::resourceType<plat::Template>(), folder);
}

std::shared_ptr<plat::Template> loadTemplate(std::string_view path) {
  return plat::Resources::load<plat::Template>(path);
}

void warnFewerComponents() {
  plat::Log::warning(
      "Loaded more objects than found components; check the folder you are loading from. You may be parsing all "
      "Resources/ folders and subfolders.");
}

void warnFewerAssets(const std::type_info& type) {
  plat::Log::warning("Loaded more objects than were able to be converted into: " + fullTypeName(type));
}

}  // namespace resourcesdetail

plat::SceneObject ResourcesHelper::LoadAndInstantiate(std::string_view assetPath) {
  auto tmpl = resourcesdetail::loadTemplate(assetPath);
  if (!tmpl) {
    plat::Log::errorF("ResourcesHelper.LoadAndInstantiate: no template at \"{0}\"; nothing made", {assetPath});
    return {};
  }
  return plat::SceneObject::instantiate(tmpl);
}

plat::SceneObject ResourcesHelper::LoadAndInstantiate(std::string_view assetPath, plat::Vector3 position,
                                                      plat::Quaternion rotation) {
  auto tmpl = resourcesdetail::loadTemplate(assetPath);
  if (!tmpl) {
    plat::Log::errorF("ResourcesHelper.LoadAndInstantiate: no template at \"{0}\"; nothing made", {assetPath});
    return {};
  }
  return plat::SceneObject::instantiate(tmpl, position, rotation);
}

std::vector<plat::SceneObject> ResourcesHelper::LoadAndInstantiateMany(std::string_view assetPath, int count) {
  std::vector<plat::SceneObject> out;
  auto tmpl = resourcesdetail::loadTemplate(assetPath);
  if (!tmpl) {
    plat::Log::errorF("ResourcesHelper.LoadAndInstantiateMany: no template at \"{0}\"; nothing made", {assetPath});
    return out;
  }
  // Tested after the load, so a bad path is reported even for a count of zero. A negative count
  // must not reach reserve, where the cast would make it a huge size.
  if (count <= 0) return out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(plat::SceneObject::instantiate(tmpl));
  return out;
}

plat::SceneObject ResourcesHelper::InstantiateAndParent(plat::SceneObject original, plat::Transform parent) {
  plat::SceneObject copy = plat::SceneObject::instantiate(original);
  copy.transform().setParent(parent, true);
  return copy;
}

plat::SceneObject ResourcesHelper::InstantiateAndParent(const std::shared_ptr<plat::Template>& tmpl,
                                                        plat::Transform parent) {
  plat::SceneObject copy = plat::SceneObject::instantiate(tmpl);
  copy.transform().setParent(parent, true);
  return copy;
}

std::string AndroidInternalPath::getInternalPath() {
  plat::DataFolder* folder = FrameServices::dataFolder();
  if (!folder || !folder->usable()) {
    plat::Log::warning("AndroidInternalPath: no data folder is attached; no path to give");
    return {};
  }
  std::error_code ec;
  // The error_code overload reports failure instead of throwing. A root that cannot be resolved,
  // for example because it does not exist, is returned as it stands.
  std::filesystem::path canonical = std::filesystem::canonical(folder->root(), ec);
  return (ec ? folder->root() : canonical).string();
}
