#pragma once
// Helpers shared by the template builders (not part of the library's interface).
#include <memory>
#include <string>
#include <string_view>

#include "content/MeshBuilder.h"
#include "content/Rig.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace game_assets::build {

// Texture paths the models start with (the game puts its own on the body and the stage).
inline constexpr std::string_view kTenorTexture = "Objects/RompCharacter/Textures/tenor_diffuse_red";
inline constexpr std::string_view kStageDark = "Levels/Opera/Textures/stage_original_dark";
inline constexpr std::string_view kStageLight = "Levels/Opera/Textures/stage_original_light";
inline constexpr std::string_view kAuditorium = "Levels/Opera/Textures/auditorium_empty";

enum class Shade { Lit, Unlit };
enum class Blend { Opaque, Transparent };

// A fresh material: white, the given texture (none for ""), vertex colours on or off.
std::shared_ptr<plat::Material> material(std::string name, Shade shade, Blend blend, bool vertexColors,
                                         std::string_view texture = {});

// A child node under `parent`, at a local pose.
plat::SceneObject child(plat::SceneObject parent, std::string_view name, plat::Vector3 position = {},
                        plat::Vector3 euler = {});

plat::MeshRenderer* addRenderer(plat::SceneObject obj, std::shared_ptr<plat::Mesh> mesh,
                                std::shared_ptr<plat::Material> material, bool enabled = true);

// Registers a template whose builder ends by handing the copy's behaviour slots to the maker.
void registerTemplate(std::string_view path, std::function<void(plat::SceneObject root)> build);

// Colours as they should look (the builder halves them for the renderer).
namespace color {
inline constexpr plat::Color gold{1.0f, 0.78f, 0.22f};
inline constexpr plat::Color ivory{0.96f, 0.9f, 0.76f};
inline constexpr plat::Color steel{0.62f, 0.64f, 0.7f};
inline constexpr plat::Color white{1, 1, 1};
inline constexpr plat::Color black{0.08f, 0.08f, 0.09f};
inline constexpr plat::Color skin{1.0f, 0.8f, 0.68f};
inline constexpr plat::Color red{0.85f, 0.12f, 0.12f};
}  // namespace color

// The builders of each group of templates.
void registerTenors();
void registerFatLady();
void registerStage();
void registerProps();
void registerEffects();

}  // namespace game_assets::build
