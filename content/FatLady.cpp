// The fat lady, a diva in a purple gown with blonde braids, a head taller than the tenors and twice as
// round; and the balcony she sings from in the fat-lady style's lobby.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Build.h"
#include "platform/core/Animation.h"

namespace game_assets::build {

using plat::Color;
using plat::SceneObject;
using plat::Vector3;

namespace {

using namespace joints;

// Models the singer and her balcony in code and registers a template for each. One skeleton ties
// the full figure together: makeBody() shapes the skinned body on its joints, makeClips() keys the
// same joints, and buildLady() lays the joints out as nodes before hanging meshes and clips on
// them. The balcony's bust has no skeleton; it is made of separate rigid meshes on named nodes,
// which a single clip turns. Meshes and clips are made once in registerFatLady() and shared by the
// copies, while nodes and materials are made for each copy.
const Color kGown{0.52f, 0.12f, 0.46f};
const Color kGownDark{0.36f, 0.07f, 0.33f};
const Color kBlonde{1.0f, 0.84f, 0.36f};
const Color kLips{0.82f, 0.08f, 0.16f};

// Built on first use and then returned by reference, so the body, the clips and the nodes agree on
// one set of joints. Each entry gives a joint's offset and its resting angles; the left side is at
// negative x.
const Skeleton& skeleton() {
  static const Skeleton s({
      {kSpine, {0, 7.0f, 0}, {}},
      {kSpine1, {0, 1.8f, 0}, {}},
      {kSpine2, {0, 2.6f, 0}, {}},
      {kNeck, {0, 3.0f, 0.2f}, {}},
      {kHead, {0, 0.7f, 0}, {}},
      {kHead + "/helmet", {}, {}},
      {kHead + "/crown", {}, {}},
      {kLArm, {-4.1f, 2.1f, 0}, {0, 0, -18}},
      {kLFore, {0, -3.2f, 0}, {-15, 0, 0}},
      {kLHand, {0, -2.9f, 0}, {}},
      {kRArm, {4.1f, 2.1f, 0}, {0, 0, 18}},
      {kRFore, {0, -3.2f, 0}, {-15, 0, 0}},
      {kRHand, {0, -2.9f, 0}, {}},
  });
  return s;
}

// The helmet and crown nodes are left out because no clip keys them; they follow the head they
// hang from.
const std::vector<std::string>& animatedJoints() {
  static const std::vector<std::string> j = {kSpine, kSpine1, kSpine2, kNeck,  kHead,  kLArm,
                                             kLFore, kLHand,  kRArm,   kRFore, kRHand};
  return j;
}

// The diva's head, face and hair, in her head joint's space; shared with the balcony's bust.
void divaHead(MeshBuilder& m, int s, int st) {
  m.setColor(color::skin);
  m.ellipsoid({0, 2.0f, 0.3f}, {2.2f, 2.3f, 2.15f}, s, st);
  m.ellipsoid({0, 1.75f, 2.4f}, {0.4f, 0.45f, 0.4f}, 8, 5);
  m.setColor({1.0f, 0.6f, 0.6f});
  m.ellipsoid({-1.2f, 1.5f, 2.0f}, {0.5f, 0.4f, 0.3f}, 8, 5);
  m.ellipsoid({1.2f, 1.5f, 2.0f}, {0.5f, 0.4f, 0.3f}, 8, 5);
  m.setColor({0.12f, 0.15f, 0.35f});
  m.ellipsoid({-0.78f, 2.35f, 2.22f}, {0.34f, 0.42f, 0.2f}, 8, 5);
  m.ellipsoid({0.78f, 2.35f, 2.22f}, {0.34f, 0.42f, 0.2f}, 8, 5);
  m.setColor(kLips);
  m.ellipsoid({0, 1.15f, 2.25f}, {0.6f, 0.34f, 0.25f}, 8, 5);
  m.setColor({0.3f, 0.02f, 0.05f});
  m.ellipsoid({0, 1.12f, 2.38f}, {0.34f, 0.22f, 0.14f}, 8, 5);
  m.setColor(kBlonde);
  // The hair is a shell slightly larger than the skull, 2.35 against 2.2 across, so that it lies
  // outside the skin.
  const Vector3 hc{0, 2.3f, 0.05f}, hr{2.35f, 2.4f, 2.35f};
  // This piece covers the top, from 18 degrees above the middle to the pole. The next one goes
  // down to -45 degrees but only round the back, from 100 to 260 degrees, which leaves the face
  // open.
  m.ellipsoid(hc, hr, s, st / 2 + 1, 18, 90);
  m.ellipsoid(hc, hr, s / 2 + 2, st / 2 + 1, -45, 18, 100, 260);
  m.ellipsoid({0, 4.4f, -0.6f}, {1.1f, 0.9f, 1.0f}, 10, 6);  // the bun
  for (float sx : {-1.0f, 1.0f})
    for (int i = 0; i < 6; ++i) {
      // Runs from 0 to 1 along the braid: the beads go from height 1.4 down to -1.9 while moving
      // outwards and forwards. They are 0.66 apart in height and 1.0 tall, so they overlap into
      // one strand.
      const float f = static_cast<float>(i) / 5.0f;
      m.ellipsoid({sx * (2.0f + 0.45f * f), 1.4f - 3.3f * f, -0.2f + 1.3f * f}, {0.42f, 0.5f, 0.42f}, 8, 5);
    }
}

SkinBuilder::Result makeBody() {
  // Each part is drawn in its own joint's space, and finish() joins the parts into one mesh with
  // its skin.
  SkinBuilder sb(skeleton(), kSpine, true);
  constexpr int s = 20, st = 14, l = 10;

  MeshBuilder& hips = sb.part(kSpine);
  hips.setColor(kGown);
  hips.ellipsoid({0, 1.2f, 0}, {3.7f, 1.8f, 3.3f}, s, st);
  // The spine joint rests at height 7, so a hem at -6.8 hangs 0.2 above the root's level. The gold
  // band below sits just over it.
  hips.ovalTube({0, 1.0f, 0}, {0, -6.8f, 0.1f}, 3.8f, 3.4f, 6.3f, 5.7f, s, false, true);
  hips.setColor(color::gold);
  hips.torus({0, -6.6f, 0.1f}, 6.0f, 0.35f, s, 6);

  MeshBuilder& belly = sb.part(kSpine1);
  belly.setColor(kGown);
  belly.ellipsoid({0, 1.2f, 0.2f}, {3.95f, 2.7f, 3.55f}, s, st);
  belly.setColor(kGownDark);
  belly.torus({0, 0.1f, 0.2f}, 3.55f, 0.3f, s, 6);

  MeshBuilder& chest = sb.part(kSpine2);
  chest.setColor(kGown);
  chest.ellipsoid({0, 1.0f, 0.2f}, {3.8f, 2.2f, 3.3f}, s, st);
  chest.ellipsoid({-1.4f, 1.5f, 2.4f}, {1.6f, 1.4f, 1.35f}, l, l / 2 + 2);
  chest.ellipsoid({1.4f, 1.5f, 2.4f}, {1.6f, 1.4f, 1.35f}, l, l / 2 + 2);
  chest.setColor(color::skin);
  chest.ellipsoid({0, 2.3f, 1.2f}, {2.6f, 1.1f, 1.9f}, s, st / 2 + 2);
  chest.ellipsoid({-3.7f, 2.0f, 0}, {1.45f, 1.35f, 1.4f}, l, l / 2 + 2);
  chest.ellipsoid({3.7f, 2.0f, 0}, {1.45f, 1.35f, 1.4f}, l, l / 2 + 2);
  chest.setColor(color::gold);
  for (int i = 0; i < 9; ++i) {
    // Nine beads spread from -1.12 to 1.12 radians. The middle one (i 4, angle 0) is the lowest
    // and furthest forward, at height 2.55 and z 1.8, which makes the necklace sag.
    const float a = (static_cast<float>(i) - 4.0f) * 0.28f;
    chest.ellipsoid({std::sin(a) * 1.45f, 2.95f - std::cos(a) * 0.4f, 0.6f + std::cos(a) * 1.2f}, {0.2f, 0.2f, 0.2f}, 6, 4);
  }

  MeshBuilder& neck = sb.part(kNeck);
  neck.setColor(color::skin);
  neck.tube({0, -0.3f, 0}, {0, 1.1f, 0}, 1.1f, 1.0f, l, false, false);

  MeshBuilder& head = sb.part(kHead);
  divaHead(head, s, st);

  // Both sides use the same shapes, since the outward tilt of the arms belongs to the skeleton's
  // joints.
  for (int side = 0; side < 2; ++side) {
    MeshBuilder& a = sb.part(side == 0 ? kLArm : kRArm);
    a.setColor(color::skin);
    // The tube ends at -3.2, exactly where the forearm joint sits, and the forearm starts 0.3
    // above that joint, so the elbow stays covered when it bends. Changing an arm's length here
    // means changing the skeleton's offset too.
    a.tube({0, 0.2f, 0}, {0, -3.2f, 0}, 1.25f, 1.05f, l, true, true);
    MeshBuilder& f = sb.part(side == 0 ? kLFore : kRFore);
    f.setColor(kGown);
    f.tube({0, 0.3f, 0}, {0, -2.9f, 0}, 1.05f, 0.85f, l, true, true);
    MeshBuilder& h = sb.part(side == 0 ? kLHand : kRHand);
    h.setColor(color::skin);
    h.ellipsoid({0, -0.6f, 0.05f}, {0.8f, 0.95f, 0.6f}, l, l / 2 + 2);
  }
  return sb.finish();
}

std::shared_ptr<plat::Mesh> vikingHelmet(float scale) {
  MeshBuilder m(true);
  // Set before any shape is added, so that the scale applies to all of them.
  m.setTransform(place({}, {}, {scale, scale, scale}));
  m.setColor({0.72f, 0.74f, 0.8f});
  // The dome is wider than the hair's 2.35, and it starts 5 degrees above its middle, which leaves
  // it open below.
  m.ellipsoid({0, 2.3f, 0.25f}, {2.55f, 2.6f, 2.5f}, 20, 8, 5, 90);
  m.setColor(color::gold);
  m.torus({0, 2.45f, 0.25f}, 2.5f, 0.3f, 20, 6);
  m.tube({0, 4.7f, 0.25f}, {0, 5.3f, 0.25f}, 0.35f, 0.05f, 8);
  m.setColor(color::ivory);
  for (float sx : {-1.0f, 1.0f}) {
    const Vector3 pts[] = {{2.1f * sx, 3.4f, 0.3f}, {3.1f * sx, 4.0f, 0.5f}, {3.6f * sx, 5.2f, 0.6f}, {3.4f * sx, 6.3f, 0.4f}};
    // Each piece starts at the radius where the last one ended: 0.6 to 0.42, then to 0.24, then to
    // 0.06 at the tip. Only the first piece differs in its flags.
    for (int i = 0; i < 3; ++i) m.tube(pts[i], pts[i + 1], 0.6f - 0.18f * i, 0.42f - 0.18f * i, 8, i == 0, false);
  }
  return m.build();
}

std::shared_ptr<plat::Mesh> tiara() {
  MeshBuilder m(true);
  m.setColor(color::gold);
  m.torus({0, 4.1f, 0.3f}, 1.55f, 0.2f, 20, 6);
  for (int i = 0; i < 7; ++i) {
    const float a = (static_cast<float>(i) - 3.0f) * 0.32f;
    const Vector3 base{std::sin(a) * 1.55f, 4.15f, 0.3f + std::cos(a) * 1.55f};
    // The middle spike is 1.3 tall. The others shrink with their angle from the front: 0.67 beside
    // the middle and 0.42 at the ends.
    m.tube(base, base + Vector3{0, i == 3 ? 1.3f : 0.8f - std::fabs(a) * 0.4f, 0.1f}, 0.3f, 0.03f, 6, true, false);
  }
  m.setColor({0.2f, 0.75f, 0.95f});
  m.ellipsoid({0, 4.5f, 1.9f}, {0.3f, 0.3f, 0.2f}, 8, 5);
  return m.build();
}

// Lets a clip be written as a base pose plus a change, as when a lift of the spine is added to an
// arm pose that does not name the spine.
Pose operator+(const Pose& a, const Pose& b) { return merged(a, b); }

std::vector<std::shared_ptr<plat::AnimationClip>> makeClips() {
  const Skeleton& sk = skeleton();
  auto clip = [&](const char* name, float len) { return ClipMaker(sk, animatedJoints(), name, len); };
  std::vector<std::shared_ptr<plat::AnimationClip>> out;
  {  // FatLadyEntry: she drops from the flies, arms flailing, and lands at the very end with a squash.
    ClipMaker c = clip("FatLadyEntry", 1.4f);
    const float h = 30, fall = 1.3f;
    const float times[] = {0.0f, 0.35f, 0.7f, 0.95f, 1.15f};
    for (int i = 0; i < 5; ++i) {
      // The fraction of the fall that has passed. Squaring it in the height gives the steady
      // acceleration of a free fall: 30 at the start, about 21 at 0.7 seconds and 6.5 at 1.15.
      const float t = times[i], f = t / fall;
      // The same swing is added to both arms, so they do not move as mirror images: with 15, the
      // left is at -130 and the right at 160.
      const float wob = i % 2 == 0 ? 15.0f : -15.0f;
      c.key(t, {{kSpine, {0, 0, 0}, {0, h * (1 - f * f), 0}},
                {kLArm, {0, 0, -145 + wob}, {}},
                {kRArm, {0, 0, 145 + wob}, {}},
                {kLFore, {-20, 0, 0}, {}},
                {kRFore, {-20, 0, 0}, {}},
                {kHead, {-15, 0, 0}, {}}});
    }
    // The landing takes her 0.7 below her standing height; the last key, a tenth of a second
    // later, brings her back up to 0.2 below.
    c.key(fall, {{kSpine, {}, {0, -0.7f, 0}}, {kSpine1, {8, 0, 0}, {}}, {kLArm, {0, 0, -95}, {}}, {kRArm, {0, 0, 95}, {}}});
    c.key(1.4f, {{kSpine, {}, {0, -0.2f, 0}}, {kLArm, {-20, 0, -105}, {}}, {kRArm, {-20, 0, 105}, {}},
                 {kHead, {-10, 0, 0}, {}}});
    c.wrap(plat::WrapMode::Once);
    out.push_back(c.make());
  }
  {  // StageSing: arms thrown wide, one hand to her bosom and then the other, head back.
    const Pose heart = {{kRArm, {-50, 0, -10}, {}}, {kRFore, {-100, 0, 0}, {}}, {kLArm, {-20, 0, -110}, {}},
                        {kLFore, {-30, 0, 0}, {}},  {kSpine2, {-10, 0, 0}, {}}, {kHead, {-25, 0, 6}, {}}};
    ClipMaker c = clip("StageSing", 2.0f);
    // The first and last keys are the same pose, so the loop closes without a jump. The mirrored
    // pose halfway swaps the hands, and a small lift of the body comes between the two.
    c.key(0, heart).key(0.5f, heart + Pose{{kSpine, {}, {0, 0.25f, 0}}}).key(1.0f, mirrored(heart))
        .key(1.5f, mirrored(heart) + Pose{{kSpine, {}, {0, 0.25f, 0}}})
        .key(2.0f, heart)
        .wrap(plat::WrapMode::Loop);
    out.push_back(c.make());
  }
  {  // Idle1: hands on hips, looking about.
    // Only the left arm is written out; its mirror image supplies the right.
    const Pose hip = {{kLArm, {0, -10, -48}, {}}, {kLFore, {0, 0, 82}, {}}};
    const Pose base = hip + mirrored(hip);
    ClipMaker c = clip("Idle1", 2.0f);
    c.key(0, base).key(0.6f, base + Pose{{kHead, {0, 30, 0}, {}}}).key(1.3f, base + Pose{{kHead, {0, -30, 0}, {}}})
        .key(2.0f, base)
        .wrap(plat::WrapMode::Once);
    out.push_back(c.make());
  }
  {  // Pushed from each side: a lurch that she shakes off.
    const Pose back = {{kSpine1, {18, 0, 0}, {}}, {kSpine2, {8, 0, 0}, {}}, {kHead, {-15, 0, 0}, {}},
                       {kLArm, {40, 0, -40}, {}}, {kRArm, {40, 0, 40}, {}}};
    const Pose front = {{kSpine1, {-16, 0, 0}, {}}, {kHead, {15, 0, 0}, {}}, {kLArm, {-70, 0, -30}, {}},
                        {kRArm, {-70, 0, 30}, {}}};
    const Pose left = {{kSpine1, {0, 0, 18}, {}}, {kSpine2, {0, 0, 6}, {}}, {kHead, {0, 0, -10}, {}},
                       {kRArm, {0, 0, 120}, {}},  {kLArm, {0, 0, -50}, {}}};
    struct Side {
      const char* name;
      Pose pose;
    };
    // The push from the right is the left one mirrored, so a change to the left pose changes both.
    for (const Side& s : {Side{"StagePushed-Back", back}, Side{"StagePushed-Front", front},
                          Side{"StagePushed-Left", left}, Side{"StagePushed-Right", mirrored(left)}}) {
      ClipMaker c = clip(s.name, 0.6f);
      // Empty poses at both ends mean the clip adds nothing there. The blow takes 0.12 seconds to
      // arrive and 0.48 to wear off.
      c.key(0, {}).key(0.12f, s.pose).key(0.6f, {}).wrap(plat::WrapMode::Once);
      out.push_back(c.make());
    }
  }
  return out;
}

struct LadyParts {
  SkinBuilder::Result body;
  std::shared_ptr<plat::Mesh> helmet, crown;
  std::vector<std::shared_ptr<plat::AnimationClip>> clips;
};

void buildLady(SceneObject root, const LadyParts& p) {
  // The nodes have to exist first, because the find() calls below look them up by path.
  skeleton().build(root);
  plat::Transform t = root.transform();
  addRenderer(t.find(kHead + "/helmet").object(), p.helmet, material("LadyHelmet", Shade::Lit, Blend::Opaque, true));
  addRenderer(t.find(kHead + "/crown").object(), p.crown, material("LadyCrown", Shade::Lit, Blend::Opaque, true));
  auto* anim = root.addComponent<plat::Animation>();
  for (const auto& c : p.clips) anim->addClip(c);
  anim->setDefaultClip("Idle1");
  // The renderer and the skin go on the spine node, the same joint makeBody() gave to its
  // SkinBuilder.
  SceneObject spine = t.find(kSpine).object();
  addRenderer(spine, p.body.mesh, material("LadyBody", Shade::Lit, Blend::Opaque, true));
  spine.addComponent<BodySkin>(p.body.skin);
}

// --- the balcony ------------------------------------------------------------------------------
// World units. The root stands behind the stage (the top of the screen), facing the stage; the lady's
// bust rises over a stone parapet with red drapes behind her.

struct BalconyParts {
  std::shared_ptr<plat::Mesh> balcony, torso, head, armL, armR;
  std::shared_ptr<plat::AnimationClip> sing;
};

BalconyParts makeBalcony() {
  BalconyParts p;
  {
    MeshBuilder m(true);
    m.setColor({0.92f, 0.86f, 0.74f});
    // Floor slab: a half disc.
    m.ellipsoid({0, 0, 0}, {3.6f, 0.35f, 2.4f}, 24, 4, -90, 90, -90, 90);
    m.setColor({0.86f, 0.8f, 0.68f});
    for (int i = 0; i <= 8; ++i) {
      // Nine posts from -90 to 90 degrees follow the slab's curved front edge, a little inside it:
      // post 4 stands at x 0, z 2.2.
      const float a = (static_cast<float>(i) / 8.0f - 0.5f) * plat::kPi;
      m.tube({std::sin(a) * 3.3f, 0.3f, std::cos(a) * 2.2f}, {std::sin(a) * 3.3f, 1.6f, std::cos(a) * 2.2f}, 0.22f, 0.22f,
             8);
    }
    m.setColor(color::gold);
    m.ovalTube({0, 1.6f, 0}, {0, 1.95f, 0}, 3.55f, 2.45f, 3.55f, 2.45f, 24, false, false);
    m.setColor({0.62f, 0.06f, 0.1f});
    for (int i = 0; i < 7; ++i) {
      // The drapes stand 1.2 apart and are 1.3 wide at the foot, so neighbours overlap there. They
      // end at height 6, where the gold rod runs.
      const float x = -3.6f + 1.2f * static_cast<float>(i);
      m.tube({x, 0.2f, -0.4f}, {x, 6.0f, -0.6f}, 0.65f, 0.55f, 10);
    }
    m.setColor(color::gold);
    m.tube({-4.2f, 6.0f, -0.7f}, {4.2f, 6.0f, -0.7f}, 0.25f, 0.25f, 8);
    p.balcony = m.build();
  }
  {
    MeshBuilder m(true);
    // Her bust is modelled in the larger units of the full figure, and 0.24 brings it to the
    // balcony's world units. Offsets between her nodes have to be scaled by the same factor.
    m.setTransform(place({}, {}, {0.24f, 0.24f, 0.24f}));
    m.setColor(kGown);
    m.ellipsoid({0, 1.0f, 0}, {3.9f, 2.8f, 3.4f}, 16, 10);
    m.ellipsoid({0, 4.2f, 0.2f}, {3.7f, 2.2f, 3.2f}, 16, 10);
    m.setColor(color::skin);
    m.ellipsoid({0, 5.4f, 1.1f}, {2.5f, 1.1f, 1.8f}, 14, 8);
    m.tube({0, 5.5f, 0.2f}, {0, 7.2f, 0.3f}, 1.05f, 1.0f, 10);
    p.torso = m.build();
  }
  {
    MeshBuilder m(true);
    m.setTransform(place({}, {}, {0.24f, 0.24f, 0.24f}));
    divaHead(m, 16, 10);
    m.setColor({0.72f, 0.74f, 0.8f});
    m.ellipsoid({0, 2.3f, 0.25f}, {2.55f, 2.6f, 2.5f}, 16, 6, 5, 90);
    m.setColor(color::ivory);
    for (float sx : {-1.0f, 1.0f}) m.tube({2.1f * sx, 3.4f, 0.3f}, {3.5f * sx, 5.6f, 0.5f}, 0.6f, 0.05f, 8, true, false);
    p.head = m.build();
  }
  for (int side = 0; side < 2; ++side) {
    MeshBuilder m(true);
    // The arm hangs down from the origin, which is therefore the shoulder the clip turns it about.
    // Left and right are the same shape and differ only in the pose of their nodes.
    m.setTransform(place({}, {}, {0.24f, 0.24f, 0.24f}));
    m.setColor(color::skin);
    m.tube({0, 0.3f, 0}, {0, -3.2f, 0}, 1.2f, 1.0f, 10);
    m.setColor(kGown);
    m.tube({0, -3.2f, 0}, {0, -6.0f, 0}, 1.0f, 0.85f, 10);
    m.setColor(color::skin);
    m.ellipsoid({0, -6.6f, 0}, {0.8f, 0.95f, 0.6f}, 10, 6);
    (side == 0 ? p.armL : p.armR) = m.build();
  }
  {
    // Arms open and close with the phrase; the head rocks with it.
    auto clip = std::make_shared<plat::AnimationClip>("BalconySing");
    // A wide arm (1) stands at -120 degrees and a nearly closed one (0.3) at -78.
    auto arms = [](float open) { return Vector3{-30, 0, -60 - 60 * open}; };
    std::vector<plat::Keyframe<Vector3>> l, r, head, torso;
    const float times[] = {0.0f, 0.4f, 0.8f, 1.2f, 1.6f};
    for (int i = 0; i < 5; ++i) {
      // Even keys are open, so keys 0 and 4 match and the loop closes smoothly.
      const float open = i % 2 == 0 ? 1.0f : 0.3f;
      const Vector3 a = arms(open);
      l.push_back({times[i], a});
      // Negating y and z mirrors the left arm's angles for the right one.
      r.push_back({times[i], Vector3{a.x, -a.y, -a.z}});
      // The head leans one way at the first and last keys and the other way at the three between
      // them.
      head.push_back({times[i], Vector3{-20 + 8 * open, 0, i % 4 == 0 ? 6.0f : -6.0f}});
      torso.push_back({times[i], Vector3{-4 * open, 0, 0}});
    }
    // These paths start at the node that holds the Animation and must match the names of the
    // children that registerFatLady() creates; renaming a node there would leave its keys without
    // a target.
    clip->addEulerKeys("Lady/ArmL", l);
    clip->addEulerKeys("Lady/ArmR", r);
    clip->addEulerKeys("Lady/Head", head);
    clip->addEulerKeys("Lady", torso);
    clip->setLength(1.6f);
    clip->wrapMode = plat::WrapMode::Loop;
    p.sing = clip;
  }
  return p;
}

}  // namespace

void registerFatLady() {
  // The builder captures this pointer, which keeps the meshes and clips alive after the function
  // returns.
  auto p = std::make_shared<LadyParts>();
  p->body = makeBody();
  p->helmet = vikingHelmet(1.0f);
  p->crown = tiara();
  p->clips = makeClips();
  registerTemplate("Objects/RompCharacter/FatLady-animated", [p](SceneObject root) { buildLady(root, *p); });

  auto b = std::make_shared<BalconyParts>(makeBalcony());
  registerTemplate("Levels/Opera/BalconyProp", [b](SceneObject root) {
    root.transform().setLocalPosition({0, 1.0f, 10.5f});
    root.transform().setLocalEulerAngles({0, 180, 0});
    SceneObject model = child(root, "BalconyModel");
    addRenderer(model, b->balcony, material("Balcony", Shade::Lit, Blend::Opaque, true));
    SceneObject lady = child(model, "Lady", {0, 0.9f, 0.4f});
    addRenderer(lady, b->torso, material("BalconyLady", Shade::Lit, Blend::Opaque, true));
    // 7.2 is where the torso's neck ends before scaling, so the head is placed 1.73 above the
    // lady's node.
    SceneObject head = child(lady, "Head", {0, 7.2f * 0.24f, 0.05f});
    addRenderer(head, b->head, material("BalconyLadyHead", Shade::Lit, Blend::Opaque, true));
    // The resting angles equal the clip's first key, so the arms do not jump when the singing
    // begins.
    SceneObject armL = child(lady, "ArmL", {-3.9f * 0.24f, 5.0f * 0.24f, 0}, {-30, 0, -120});
    addRenderer(armL, b->armL, material("BalconyLadyArm", Shade::Lit, Blend::Opaque, true));
    SceneObject armR = child(lady, "ArmR", {3.9f * 0.24f, 5.0f * 0.24f, 0}, {-30, 0, 120});
    addRenderer(armR, b->armR, material("BalconyLadyArm", Shade::Lit, Blend::Opaque, true));
    // Placed on the model rather than the root, because the clip's paths begin at its child
    // "Lady".
    auto* anim = model.addComponent<plat::Animation>();
    anim->addClip(b->sing);
    anim->setDefaultClip("BalconySing");
  });
}

}  // namespace game_assets::build
