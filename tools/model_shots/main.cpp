// model_shots: pictures of the game's models through the desktop renderer, for a person to judge.
//   model_shots [--out <folder>] [--size WxH] [--offscreen]
// Writes, into the folder (default "model-shots"):
//   tenor_<clip>.png      the tenor in each of his clips, three moments side by side
//   lady_<clip>.png       the fat lady likewise
//   costumes.png          the seat and robot bodies and the four costume sets
//   stage_<style>.png     the stage from the game's camera in each play style, with tenors, the light,
//                         pick-ups, dummies and a carried bomb
//   stage_wide.png        the stage, audience, moon and stars from the back of the house
//   lobby_high.png        the lobby camera's first view, with the phantom and the balcony
//   props.png, effects.png, glass_cracks.png
// Needs a display: run under xvfb-run -a, or with --offscreen (SDL's offscreen driver).
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "platform/core/Animation.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Particles.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopApp.h"
#include "tests/support/ShotHarness.h"

namespace {

using plat::Quaternion;
using plat::SceneObject;
using plat::Vector3;

// Every simulation step in this tool has this fixed length, so a picture depends on the number of
// steps and not on how fast the machine draws: 30 steps are 30/60 = 0.5 s.
constexpr double kFrame = 1.0 / 60;

// The scene being photographed. A picture function fills it with make(), freezes figures with
// pose(), aims with look() or topDown(), then calls take() and clear(). Whatever is listed in
// objects goes at clear(); the camera is not listed there, so one camera serves all scenes.
struct Shots {
  plat::DesktopApp& app;
  std::string folder;
  plat::Camera* camera = nullptr;
  std::vector<SceneObject> objects;

  // Places an instance and lists it for clear(). The euler angles are degrees. The root scale is
  // overwritten even with the default of 1, so a template that must keep its own scale or
  // placement has to be instantiated directly and pushed onto objects by hand, as lobby() does.
  SceneObject make(const char* path, Vector3 pos = {}, Vector3 euler = {}, float scale = 1) {
    auto t = plat::Resources::load<plat::Template>(path);
    SceneObject o = SceneObject::instantiate(t, pos, Quaternion::euler(euler));
    o.transform().setLocalScale({scale, scale, scale});
    objects.push_back(o);
    return o;
  }
  // Empties the scene and runs one step, so the next scene is built after a frame without the old
  // objects. Without it the figures of one picture would stand in the next.
  void clear() {
    for (SceneObject o : objects) SceneObject::destroyImmediate(o);
    objects.clear();
    app.step(kFrame);
  }
  // Switches the camera back to perspective as well as aiming it, so the picture does not depend
  // on an earlier projection setting.
  void look(Vector3 from, Vector3 at, float fov = 50) {
    camera->transform().setPosition(from);
    camera->transform().lookAt(at);
    camera->fieldOfView = fov;
    camera->orthographic = false;
  }
  // A pitch of 90 degrees looks straight down from above the origin. Stage pictures use a height
  // of 7.6 and the lobby 27.
  void topDown(float height, float fov = 84) {
    camera->transform().setPosition({0, height, 0});
    camera->transform().setEulerAngles({90, 0, 0});
    camera->fieldOfView = fov;
  }
  // Runs the given number of steps in total and takes the picture in the last one: frames = 2 is
  // one plain step and one with the screenshot pending. Zero or less still runs that last step.
  void take(const std::string& name, int frames = 1) {
    for (int i = 0; i < frames - 1; ++i) app.step(kFrame);
    // The request comes before the step, because the step is what draws the frame to be saved.
    app.requestScreenshot(folder + "/" + name + ".png");
    app.step(kFrame);
  }
};

std::shared_ptr<plat::Texture> texture(const std::string& path) { return plat::Resources::load<plat::Texture>(path); }

// Recolours the body by swapping the texture on the "Spine" node; a figure without a mesh renderer
// there is left as it is. Several tenors in one scene get different textures this way, so it
// counts on material() giving each figure its own material.
void setBodyTexture(SceneObject figure, const std::string& path) {
  if (auto* r = figure.transform().find("Spine").object().getComponent<plat::MeshRenderer>())
    r->material()->mainTexture = texture(path);
}

// Turns on the renderer of one costume part, named by its path below the figure. A path that is
// not found, or has no mesh renderer, is skipped without a message, so a misspelt node shows up
// only as a missing part in the picture.
void show(SceneObject figure, const std::string& node, const std::string& bodyTexture = {}) {
  plat::Transform t = figure.transform().find(node);
  auto* r = t ? t.object().getComponent<plat::MeshRenderer>() : nullptr;
  if (!r) return;
  r->enabled = true;
  // A part whose material has no texture keeps it that way, and an empty bodyTexture leaves the
  // part's own texture alone.
  if (!bodyTexture.empty() && r->material()->mainTexture) r->material()->mainTexture = texture(bodyTexture);
}

// Holds a clip at a fraction of its length.
void pose(SceneObject figure, const std::string& clip, float fraction) {
  // The search includes children, so the animation need not sit on the root. An unknown clip makes
  // play() fail, and the figure keeps the pose it had.
  plat::Animation* a = figure.getComponentInChildren<plat::Animation>();
  if (!a || !a->play(clip)) return;
  plat::AnimationState* s = a->state(clip);
  // A fraction of 0.3 in a 2 s clip gives 0.6 s. The speed of 0 below keeps the clip there while
  // take() steps the simulation; otherwise the pose would drift with the number of frames.
  s->time = fraction * s->length();
  s->speed = 0;
}

// Colour names as they stand in the texture file names, in seat order. stage() and wide() use all
// four, figureClips() the last three.
const char* const kSeats[] = {"red", "blue", "orange", "green"};
const std::string kTex = "Objects/RompCharacter/Textures/";

// Takes one picture per clip found on the template, so a newly added clip is covered without a
// change here. The prefix names the files and also selects the tenor's textures and framing, so it
// must be exactly "tenor" for him.
void figureClips(Shots& s, const char* path, const char* prefix, float spacing) {
  SceneObject probe = s.make(path);
  std::vector<std::string> clips;
  if (auto* a = probe.getComponent<plat::Animation>())
    for (int i = 0; i < a->clipCount(); ++i) clips.push_back(a->stateAt(i)->name());
  // The probe was needed just for its clip names. They are copied into strings first, since the
  // animation they come from is destroyed here.
  s.clear();
  const bool tenor = std::string(prefix) == "tenor";
  for (const std::string& clip : clips) {
    const float phases[] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < 3; ++i) {
      // The three copies stand at -spacing, 0 and +spacing, showing 20, 50 and 80 percent of the
      // clip from one side to the other.
      SceneObject f = s.make(path, {(static_cast<float>(i) - 1) * spacing, 0, 0}, {0, 25, 0}, 0.14f);
      if (tenor) setBodyTexture(f, kTex + "tenor_diffuse_" + kSeats[i + 1]);
      pose(f, clip, phases[i]);
    }
    // The camera distance grows with the spacing so that the row stays in view: 1.6 * 2.6 = 4.16
    // for the tenor and 2.4 * 2.6 = 6.24 for the lady.
    s.look({0, tenor ? 2.6f : 3.4f, spacing * 2.6f}, {0, tenor ? 1.2f : 1.9f, 0});
    // The lady's entry starts high above the stage: frame it whole.
    if (clip == "FatLadyEntry") s.look({0, 4.5f, spacing * 4.2f}, {0, 3.2f, 0});
    std::string file = std::string(prefix) + "_" + clip;
    s.take(file, 2);
    s.clear();
  }
}

void costumes(Shots& s) {
  // One costume: a body texture without its folder, and the paths of the parts to turn on.
  struct Look {
    std::string texture;
    std::vector<std::string> nodes;
  };
  const std::string head = "Spine/Spine1/Spine2/Neck/Head/";
  const Look looks[] = {
      {"tenor_diffuse_red", {head + "crown/default"}},
      {"robot_brass_diffuse_blue", {"Spine/Spine1/Spine2/veto/avain", head + "helmet/default"}},
      {"tenor_diffuse_santaclaus", {head + "helmet/christmas", head + "crown/christmas"}},
      {"tenor_diffuse_green_penguin", {head + "penguin_huivi", head + "penguin_nose", head + "crown/penguin"}},
      {"tenor_diffuse_orange_sumo", {"Spine/Spine1/sumo_pants", head + "helmet/sumo"}},
      {"tenor_diffuse_blue", {head + "helmet/futis", "Spine/Spine1/Spine2/futis_panssari", head + "crown/futis"}},
      {"tenor_diffuse_orange_penguin", {head + "helmet/penguin", head + "penguin_huivi"}},
      {"tenor_diffuse_green_sumo", {"Spine/Spine1/sumo_pants", head + "crown/sumo"}},
  };
  const int n = static_cast<int>(std::size(looks));
  // The row is centred on the origin: with eight looks and a step of 1.6, x runs from -5.6 to 5.6.
  for (int i = 0; i < n; ++i) {
    SceneObject f = s.make("Objects/RompCharacter/Tenor-animated", {(static_cast<float>(i) - (n - 1) * 0.5f) * 1.6f, 0, 0},
                           {0, 20, 0}, 0.14f);
    setBodyTexture(f, kTex + looks[i].texture);
    // The parts take the same texture as the body, so a costume's texture has to cover both.
    for (const std::string& node : looks[i].nodes) show(f, node, kTex + looks[i].texture);
    pose(f, "Standing", 0.3f);
  }
  s.look({0, 2.8f, 9.5f}, {0, 1.3f, 0}, 45);
  s.take("costumes", 2);
  s.clear();

  // The low-end twin beside the full one.
  s.make("Objects/RompCharacter/Tenor-animated", {-1.2f, 0, 0}, {0, 30, 0}, 0.14f);
  s.make("Objects/RompCharacter/Tenor-animated-lowend", {1.2f, 0, 0}, {0, 30, 0}, 0.14f);
  // This can pose everything in the list because clear() has just emptied it and the two tenors
  // are all it holds.
  for (SceneObject o : s.objects) pose(o, "Singing2", 0.3f);
  s.look({0, 2.4f, 5.5f}, {0, 1.2f, 0});
  s.take("tenor_full_and_lowend", 2);
  s.clear();
}

// The name is pasted into the paths of the dark and the light stage texture and into the picture's
// file name, so it must match the asset spelling, capitals included. The auditorium is a complete
// texture name.
struct StageStyle {
  const char* name;
  const char* auditorium;
};

// Builds one play style seen from above. With withProps set it adds the pick-ups, dummies, bomb
// and glimmer and lets them run longer before the picture.
void stage(Shots& s, const StageStyle& style, bool withProps) {
  const float cs = 1.35f, size = style.name == std::string("phantom") ? 1.1f : 1.3f;
  SceneObject st = s.make("Levels/Opera/Stage", {}, {}, cs);
  st.getComponent<plat::MeshRenderer>()->material()->mainTexture =
      texture(std::string("Levels/Opera/Textures/stage_") + style.name + "_dark");
  SceneObject aud = s.make("Levels/Opera/Audience", {0, -3, 0}, {}, 1.35f);
  aud.getComponent<plat::MeshRenderer>()->material()->mainTexture =
      texture(std::string("Levels/Opera/Textures/") + style.auditorium);
  aud.getComponent<plat::MeshRenderer>()->material()->color = {0.8f, 0.8f, 0.8f, 1};

  // The light at p, its texture scaled and shifted as the game does.
  const Vector3 p{1.6f, 0.05f, -0.9f};
  SceneObject light = s.make("Levels/Opera/Spotlight", p, {}, size);
  plat::Material* lm = light.getComponent<plat::MeshRenderer>()->material();
  lm->mainTexture = texture(std::string("Levels/Opera/Textures/stage_") + style.name + "_light");
  // The disc shows a cut-out of the lit stage texture that must line up with the dark stage below.
  // With cs = 1.35 and size = 1.3, f is about 0.963 and k is 0.055.
  const float f = size * (1.35f / cs) / 1.35f, k = 0.07425f / cs;
  lm->textureScale = {f, f};
  // Subtracting f / 2 puts the middle of the cut-out at 0.5 - p * k. For p.x = 1.6 that is 0.5 -
  // 0.088 = 0.412, so the offset is 0.412 - 0.481 = -0.069. Changing the scale without the offset
  // would slide the lit picture off the stage.
  lm->textureOffset = {-p.x * k + 0.5f - f / 2, -p.z * k + 0.5f - f / 2};
  // atan2 measures from the x axis towards z, while yaw is measured from z towards x, hence 90 -
  // bearing. Here the bearing is about -29.4 degrees, giving a yaw of 119.4, which points outward
  // from the centre through p.
  const float bearing = std::atan2(p.z, p.x) * plat::kRad2Deg;
  s.make("Levels/Opera/SpotlightCone", p, {0, 90 - bearing, 0}, size);

  // A tenor's place, his heading in degrees, and the clip with the fraction at which pose() holds
  // it.
  struct Seat {
    Vector3 at;
    float heading;
    const char* clip;
    float phase;
  };
  // The first tenor has the x and z of the light, so he stands in it; he is also the one who gets
  // the crown and the glimmer.
  const Seat seats[] = {{{1.6f, 0, -0.9f}, 200, "Singing2", 0.3f},
                        {{-2.5f, 0, 1.8f}, 130, "Running", 0.25f},
                        {{-1.5f, 0, -2.6f}, 40, "Aiming", 0.5f},
                        {{3.2f, 0, 2.4f}, 250, "Pushed-left", 0.2f}};
  for (int i = 0; i < 4; ++i) {
    SceneObject t = s.make("Objects/RompCharacter/Tenor-animated", seats[i].at, {0, seats[i].heading, 0}, 0.14f);
    setBodyTexture(t, kTex + "tenor_diffuse_" + kSeats[i]);
    pose(t, seats[i].clip, seats[i].phase);
    if (i == 0) show(t, "Spine/Spine1/Spine2/Neck/Head/crown/default");
    if (i == 2 && withProps) {
      // The bomb over his head, as the game parents it.
      SceneObject bomb = s.make("Levels/Opera/CarriedBomb", seats[i].at + Vector3{0, 2, 0});
      bomb.transform().setParent(t.transform(), true);
      // Local units are the tenor's, whose scale is 0.14, so 20 of them lift the bomb 20 * 0.14 =
      // 2.8 above his position. This replaces the height of 2 it was made at.
      bomb.transform().setLocalPosition({0, 20, 0});
    }
  }
  if (withProps) {
    // The factor of about 1.22 stretches the whole vector, height included: 0.55 becomes 0.67.
    const float r = 5.5f / 4.5f;
    s.make("Powerups/MegaMushroom", Vector3{-0.95f, 0.55f, 3.05f} * r);
    s.make("Powerups/MiniMushroom", Vector3{2.6f, 0.55f, 1.8f} * r);
    s.make("Powerups/Shout", Vector3{1.85f, 0.55f, -2.78f} * r);
    s.make("Powerups/Bomb", Vector3{-2.6f, 0.55f, -1.7f} * r);
    const float a = 5.5f - 0.25f;
    for (Vector3 d : {Vector3{a, 0, -0.5f}, Vector3{-a, 0, 0.5f}, Vector3{0.5f, 0, a}, Vector3{-0.5f, 0, -a}}) {
      // The negated components turn a dummy towards the centre: at (5.25, 0, -0.5) the yaw is
      // about -84.6 degrees, which faces along -x.
      const float yaw = std::atan2(-d.x, -d.z) * plat::kRad2Deg;
      s.make("Objects/TackleDummy", d, {0, yaw, 0}, 0.6f);
    }
    s.make("Effects/Particles/Glimmer", seats[0].at + Vector3{0, 2.3f, 0});
  }
  s.topDown(7.6f);
  // Thirty steps give the particles half a second to appear. The tenors do not move meanwhile, as
  // pose() has stopped their clips.
  s.take(std::string("stage_") + style.name, withProps ? 30 : 2);
  s.clear();
}

void wide(Shots& s) {
  s.make("Levels/Opera/Stage", {}, {}, 1.35f);
  SceneObject aud = s.make("Levels/Opera/Audience", {0, -3, 0}, {}, 1.35f);
  aud.getComponent<plat::MeshRenderer>()->material()->mainTexture = texture("Levels/Opera/Textures/auditorium_full");
  s.make("Levels/Opera/Sun", {5.1f, 8.5f, 1.8f}, {0, 0, 270}, 3);
  // Position and yaw of each star; the roll of 270 degrees is common to all and is added in the
  // loop.
  const struct {
    Vector3 at;
    float y;
  } stars[] = {{{-6.5f, 8, 1}, 80},  {{3, 7, 5}, 180},   {{2, 13, -4.5f}, 200}, {{-5, 10, 5}, 30},   {{0, 6, -5.5f}, 100},
               {{-3, 8.5f, 3}, 240}, {{-3.8f, 7, 1}, 180}, {{8.5f, 8, -3.5f}, 180}, {{6.5f, 10, 5.5f}, 180}};
  for (const auto& star : stars) s.make("Levels/Opera/Star", star.at, {0, star.y, 270}, 3);
  // The singers stand at x = -3.3, -1.1, 1.1 and 3.3, every second one half a unit further back,
  // and hold the same clip at 0.2, 0.4, 0.6 and 0.8 so that they differ.
  for (int i = 0; i < 4; ++i) {
    SceneObject t = s.make("Objects/RompCharacter/Tenor-animated",
                           {(static_cast<float>(i) - 1.5f) * 2.2f, 0, 0.5f * static_cast<float>(i % 2)}, {0, 180, 0}, 0.14f);
    setBodyTexture(t, kTex + "tenor_diffuse_" + kSeats[i]);
    pose(t, "Aria", 0.2f + 0.2f * static_cast<float>(i));
  }
  SceneObject lady = s.make("Objects/RompCharacter/FatLady-animated", {0, 0, 2.5f}, {0, 180, 0}, 0.14f);
  pose(lady, "StageSing", 0.3f);
  // No texture is passed, so the helmet keeps its own.
  show(lady, "Spine/Spine1/Spine2/Neck/Head/helmet");
  s.look({0, 7, -15}, {0, 3.5f, 2}, 60);
  s.take("stage_wide", 2);
  s.clear();
}

void lobby(Shots& s) {
  s.make("Levels/Opera/Stage", {}, {}, 1.35f);
  SceneObject aud = s.make("Levels/Opera/Audience", {0, -3, 0}, {}, 1.35f);
  aud.getComponent<plat::MeshRenderer>()->material()->mainTexture =
      texture("Levels/Opera/Textures/auditorium_empty_phantom");
  // Instantiated without a position, so the template's own placement and scale survive; make()
  // would overwrite both. It must then be listed by hand, or clear() would leave it in later
  // pictures.
  SceneObject phantom = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/phantom"));
  s.objects.push_back(phantom);
  const Vector3 at = phantom.transform().position();
  // Only x and z are moved; the height is the one stored in the template.
  phantom.transform().setPosition({-20.5f, at.y, -0.5f});
  pose(phantom, "PhantomAnimation", 0.45f);
  SceneObject balcony = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/BalconyProp"));
  s.objects.push_back(balcony);
  pose(balcony, "BalconySing", 0.1f);
  s.make("Levels/Opera/Sun", {5.1f, 8.5f, 1.8f}, {0, 0, 270}, 3);
  for (Vector3 p : {Vector3{-6.5f, 8, 1}, Vector3{3, 7, 5}, Vector3{-5, 10, 5}, Vector3{6.5f, 10, 5.5f}})
    s.make("Levels/Opera/Star", p, {0, 80, 270}, 3);
  s.topDown(27);
  s.take("lobby_high", 2);
  s.clear();

  // The same two up close.
  SceneObject ph = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/phantom"));
  s.objects.push_back(ph);
  ph.transform().setPosition({-3, 0, 0});
  pose(ph, "PhantomAnimation", 0.5f);
  SceneObject bal = SceneObject::instantiate(plat::Resources::load<plat::Template>("Levels/Opera/BalconyProp"));
  s.objects.push_back(bal);
  bal.transform().setPosition({4, 0, 0});
  bal.transform().setEulerAngles({0, 200, 0});
  pose(bal, "BalconySing", 0.0f);
  s.look({0.5f, 6, -11}, {0.5f, 2.8f, 0});
  s.take("phantom_and_balcony", 2);
  s.clear();
}

void props(Shots& s) {
  const char* pickups[] = {"Powerups/MegaMushroom", "Powerups/MiniMushroom", "Powerups/Shout", "Powerups/Bomb"};
  for (int i = 0; i < 4; ++i) s.make(pickups[i], {(static_cast<float>(i) - 1.5f) * 1.4f, 0.55f, 1.2f});
  s.make("Levels/Opera/CarriedBomb", {-2.4f, 1.6f, -0.6f});
  s.make("Objects/RompCharacter/helmet", {-0.6f, 0, -0.8f}, {0, 30, 0}, 0.14f);
  SceneObject dummy = s.make("Objects/TackleDummy", {1.4f, 0, -0.8f}, {0, -20, 0}, 0.6f);
  // One dummy is caught early in its bounce and the other is left unposed, for comparison.
  pose(dummy, "Bounce", 0.12f);
  s.make("Objects/TackleDummy", {3.0f, 0, -0.8f}, {0, 20, 0}, 0.6f);
  s.look({0, 3.2f, 6.5f}, {0.2f, 0.7f, 0});
  s.take("props", 10);
  s.clear();
}

void effects(Shots& s) {
  const char* paths[] = {"Effects/Particles/Puff",    "Effects/Particles/SmallPuff",
                         "Effects/Particles/Hurt",    "Effects/Particles/BigHurt",
                         "Effects/Particles/Glimmer", "Effects/Particles/FlashbangEffect"};
  for (int i = 0; i < 6; ++i) s.make(paths[i], {(static_cast<float>(i) - 2.5f) * 2.8f, 1.2f, 0});
  SceneObject snow = s.make("Objects/RompCharacter/lumisade_prefab");
  // The snow hangs on the camera at its origin, so it follows when look() moves the camera
  // afterwards.
  snow.transform().setParent(s.camera->transform(), false);
  snow.transform().setLocalPosition({});
  s.look({0, 2.5f, 11}, {0, 1.2f, 0}, 60);
  s.take("effects", 12);
  // An empty transform as parent detaches the snow from the camera, which outlives this scene,
  // before clear() destroys it.
  snow.transform().setParent(plat::Transform{}, true);
  s.clear();

  // Cracks on the glass, through an interface camera like the game's.
  SceneObject ui = SceneObject::create("UI Camera", {0, 0, -250}, Quaternion::identity());
  auto* cam = ui.addComponent<plat::Camera>();
  cam->orthographic = true;
  // This is half the visible height. At 960 x 540 the half width is 384 * 960 / 540 = 682.7, so
  // cracks at x = 683 or y = 384 are centred on the edges of the picture.
  cam->orthographicSize = 384;
  cam->cullingMask = plat::Layers::mask(game_assets::kUiLayer);
  // Clearing depth alone keeps the colours of the stage already drawn by the main camera; with a
  // solid colour the cracks would stand on an empty background.
  cam->clearFlags = plat::ClearFlags::Depth;
  cam->depth = 1;
  // Listed so that clear() removes this second camera too and it does not draw over a later scene.
  s.objects.push_back(ui);
  s.make("Levels/Opera/Stage", {}, {}, 1.35f);
  const Vector3 cracks[] = {{-300, 384, -12}, {150, 384, -12}, {683, 100, -12}, {-683, -200, -12}, {0, -384, -12}};
  for (int i = 0; i < 5; ++i) {
    SceneObject c = s.make("Effects/GlassCrack", cracks[i], {0, 180, 0});
    // Turns of 0, 70, 140, 210 and 280 degrees keep the five copies of one crack from looking
    // alike.
    c.transform().rotate({0, 0, 70.0f * static_cast<float>(i)});
  }
  s.topDown(7.6f);
  s.take("glass_cracks", 2);
  s.clear();
}

}  // namespace

int main(int argc, char** argv) {
  ShotHarness harness("model_shots", "model-shots");
  // Defaults, set before open() reads the arguments so that a size given there can replace them.
  harness.options().width = 960;
  harness.options().height = 540;
  if (int rc = harness.open(argc, argv)) return rc;
  plat::DesktopApp& app = harness.app();
  // Must come before the first make(), which looks templates up by path.
  game_assets::registerGameTemplates();

  // Kept out of Shots::objects on purpose: clear() would otherwise destroy the camera that Shots
  // points to after the first picture.
  SceneObject camObj = SceneObject::create("Main Camera");
  auto* cam = camObj.addComponent<plat::Camera>();
  cam->clearFlags = plat::ClearFlags::SolidColor;
  cam->backgroundColor = {0.07f, 0.05f, 0.09f, 1};
  cam->setMain();

  Shots s{app, harness.folder(), cam, {}};
  app.step(kFrame);
  figureClips(s, "Objects/RompCharacter/Tenor-animated", "tenor", 1.6f);
  figureClips(s, "Objects/RompCharacter/FatLady-animated", "lady", 2.4f);
  costumes(s);
  const StageStyle styles[] = {{"original", "auditorium_full"},      {"phantom", "auditorium_full_phantom"},
                               {"fatlady", "auditorium_empty"},      {"RoyalRumble", "auditorium_full"},
                               {"powerups", "auditorium_full"},      {"lastmanstanding", "auditorium_empty"},
                               {"penguin", "auditorium_empty_phantom"}};
  // The names are compared as std::string because == on two char pointers would compare addresses,
  // not text.
  for (const StageStyle& st : styles) stage(s, st, std::string(st.name) == "powerups" || std::string(st.name) == "original");
  wide(s);
  lobby(s);
  props(s);
  effects(s);
  app.step(kFrame);
  std::printf("model_shots: pictures in %s\n", harness.folder().c_str());
  return harness.finish(0);
}
