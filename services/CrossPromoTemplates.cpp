// The two templates of the cross-promotion: "QuilloCrossPromo", the provider's object, and
// "PromoVideoRoot", the player's screen laid out in pixels of the screen it is made on.
#include <memory>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Device.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "platform/core/VideoPlayer.h"
#include "services/AdproviderQuilloInternal.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/PromoWidgets.h"

namespace {

using plat::Color;
using plat::SceneObject;
using plat::Vector2;
using plat::Vector3;

SceneObject child(SceneObject parent, std::string_view name, Vector3 local) {
  SceneObject o = SceneObject::create(name);
  // The player's camera draws a single layer, so every child has to take its parent's.
  o.setLayer(parent.layer());
  // False keeps the local values instead of preserving the world position; the offset set next is
  // then relative to the parent.
  o.transform().setParent(parent.transform(), false);
  o.transform().setLocalPosition(local);
  return o;
}

// A rectangle of w x h pixels around its object, showing a colour (and later a texture).
plat::MeshRenderer* rectangle(SceneObject o, float w, float h, Color color, bool transparent) {
  auto mesh = std::make_shared<plat::Mesh>();
  mesh->setVertices({{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0}});
  mesh->setUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Both triangles run the same way round (0-2-1 and 0-3-2), so the whole rectangle faces one
  // side.
  mesh->setTriangles({0, 2, 1, 0, 3, 2});
  // Each rectangle gets its own material, so changing one's texture or colour leaves the others
  // alone.
  auto material = std::make_shared<plat::Material>();
  material->name = std::string(o.name());
  material->color = color;
  material->transparent = transparent;
  // The mesh carries no vertex colours; the tint comes from the material.
  material->vertexColors = false;
  plat::MeshRenderer* r = o.addComponent<plat::MeshRenderer>();
  r->mesh = mesh;
  r->setSharedMaterial(material);
  return r;
}

PromoText* label(SceneObject o, plat::Camera* camera, std::string_view font, float size, std::string_view text) {
  PromoText* t = o.addComponent<PromoText>();
  t->fontFolder.assign(font);
  t->size = size;
  t->camera = camera;
  // The countdown passes an empty text and is left unset here.
  if (!text.empty()) t->setText(text);
  return t;
}

void button(SceneObject root, SceneObject parent, plat::Camera* camera, std::string_view name, Vector3 at, Vector2 size,
            Color color, std::string_view text, std::string_view message) {
  SceneObject b = child(parent, name, at);
  rectangle(b, size.x, size.y, color, false);
  PromoButton* hit = b.addComponent<PromoButton>();
  // Half extents around the centre: a 360 x 90 button gets 180 and 45, matching the rectangle
  // drawn.
  hit->halfSize = {size.x / 2, size.y / 2};
  hit->message.assign(message);
  // The message goes to the root, which carries the CrossPromoVideoPlayer, not to the button's own
  // parent.
  hit->target = root;
  hit->screenOrigin = CrossPromoVideoPlayer::kScreenOrigin;
  label(child(b, "Label", {0, 6, -1}), camera, "Fonts/Badad", 1.3f, text);  // the font sits a little low
}

void buildPlayer(SceneObject root) {
  // Read once, when the player is built; the layout does not follow a later change of screen size.
  const float w = static_cast<float>(plat::Screen::width()), h = static_cast<float>(plat::Screen::height());
  // Set before any child is made, because child() copies the layer.
  root.setLayer(CrossPromoVideoPlayer::kLayer);
  root.transform().setPosition(CrossPromoVideoPlayer::kScreenOrigin);

  // Centred so that one unit is one pixel: at 1920 x 1080 the camera sits at (960, 540) and its
  // half height of 540 shows exactly 1080 units, with the root at the bottom left corner.
  SceneObject camObject = child(root, "Camera", {w / 2, h / 2, -10});
  plat::Camera* camera = camObject.addComponent<plat::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = h / 2;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 100;
  camera->depth = 100;
  camera->cullingMask = plat::Layers::mask(CrossPromoVideoPlayer::kLayer);
  // Clears depth only, so the player is drawn over the picture already there without being hidden
  // by its depth.
  camera->clearFlags = plat::ClearFlags::Depth;

  plat::VideoPlayer* video = root.addComponent<plat::VideoPlayer>();
  CrossPromoVideoPlayer* player = root.addComponent<CrossPromoVideoPlayer>();
  player->videoPlayer = video;
  player->renderImage = rectangle(child(root, "RawImage", {w / 2, h / 2, 0}), w, h, Color{1, 1, 1, 1}, false);

  // Measured from the top right corner: (1850, 1020) on a 1920 x 1080 screen.
  SceneObject timeLeft = child(root, "TimeLeft", {w - 70, h - 60, -1});
  PromoText* countdown = label(timeLeft, camera, "Fonts/Quadranta", 1.4f, "");

  // Placed at the root's own origin, so its children use the same pixel coordinates.
  SceneObject endCard = child(root, "EndCard", {0, 0, 0});
  // Smaller z is nearer the camera: video at 0, countdown at -1, this shade at -2, title and
  // buttons at -3, button labels at -4. The shade thus dims the video and the countdown but not
  // the card's own content.
  rectangle(child(endCard, "Shade", {w / 2, h / 2, -2}), w, h, Color{0, 0, 0, 0.6f}, true);
  label(child(endCard, "Title", {w / 2, h / 2 + 150, -3}), camera, "Fonts/Quadranta", 1.3f, "Thanks for watching!");
  button(root, endCard, camera, "StoreButton", {w / 2, h / 2 + 30, -3}, {360, 90}, Color{0.9f, 0.68f, 0.15f, 1},
         "GET THE GAME", "Ui_OpenUrl");
  button(root, endCard, camera, "CloseButton", {w / 2, h / 2 - 100, -3}, {240, 70}, Color{0.35f, 0.36f, 0.4f, 1},
         "CLOSE", "Ui_click_Hide");
  // Hidden once its children are complete; the player receives it as onCompleteRoot.
  endCard.setActive(false);
  player->onCompleteRoot = endCard;

  // Comes last because it needs both the countdown label and the player.
  UpdateTimeLeftLabel* timer = root.addComponent<UpdateTimeLeftLabel>();
  timer->text = countdown;
  timer->player = player;
}

}  // namespace

void registerCrossPromoTemplates() {
  plat::Resources::registerTemplate("QuilloCrossPromo", [](SceneObject root) {
    root.addConfigured<AdproviderQuilloInternal>([](AdproviderQuilloInternal& p) { p.autoCacheNewOnConfigChange = true; });
  });
  // The provider asks for the player by its own constant, "PromoVideoRoot", so kTemplatePath has
  // to stay equal to that.
  plat::Resources::registerTemplate(std::string(CrossPromoVideoPlayer::kTemplatePath), buildPlayer);
}
