// The tenor: a round opera singer in tails, about 18 model units tall (the game shows him at 0.14),
// facing +z. His body is one textured mesh on "Spine" that follows the joints; the costume parts are
// separate nodes under the head, chest and hips, all switched off until a costume or the game needs
// them. The low-end twin has the same nodes and clips with fewer facets.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "content/Build.h"
#include "platform/core/Animation.h"

namespace game_assets::build {

using layout::BodyCell;
using plat::Color;
using plat::SceneObject;
using plat::Vector2;
using plat::Vector3;

namespace {

using namespace joints;
// Paths grow from the parent's path, so the string itself sets the hierarchy; skeleton(), the
// clips and buildTenor all look nodes up by these same strings. The legs hang from kSpine and not
// from the belly's kSpine1, so leaning the upper body leaves the feet where they are.
const std::string kLUpLeg = kSpine + "/LeftUpLeg";
const std::string kLLeg = kLUpLeg + "/LeftLeg";
const std::string kLFoot = kLLeg + "/LeftFoot";
const std::string kRUpLeg = kSpine + "/RightUpLeg";
const std::string kRLeg = kRUpLeg + "/RightLeg";
const std::string kRFoot = kRLeg + "/RightFoot";
const std::string kKey = kSpine2 + "/veto/avain";

// The order is shared: makeTenor fills helmets and crowns in it and buildTenor reads them back by
// index. Each name is also a node name under helmet and crown and the kind passed to helmetMesh
// and crownMesh. A new name needs its own branch in helmetMesh, whose closing else suits only
// "futis".
const char* const kCostumes[] = {"default", "christmas", "penguin", "sumo", "futis"};

// Where the head sits in the head joint's space.
const Vector3 kHeadCentre{0, 1.9f, 0.25f};
// Hair and headgear are sized to clear this ellipsoid. The head tops out at 1.9 + 2.15 = 4.05, the
// hair at 2.05 + 2.25 = 4.3 and the helmet domes at 2.0 + 2.5 = 4.5, so growing the head means
// growing those shells too.
const Vector3 kHeadRadii{2.0f, 2.15f, 2.0f};

// Built on first use and then shared by both detail levels, the clip maker and towards(), so a
// joint's rest pose has one source. Returning a reference to the static is what lets callers keep
// it.
const Skeleton& skeleton() {
  static const Skeleton s([] {
    // Each entry is path, position relative to the parent, and rest angles. The leg offsets set
    // where he stands: 6.6 - 0.3 - 3.0 - 2.8 puts the ankle at 0.5, and the sole is centred 0.5
    // below that, at floor height. Changing a leg length therefore means changing the spine's 6.6
    // as well.
    std::vector<JointDef> j = {
      {kSpine, {0, 6.6f, 0}, {}},
      {kSpine1, {0, 1.4f, 0}, {}},
      {kSpine2, {0, 2.4f, 0}, {}},
      {kNeck, {0, 2.6f, 0.1f}, {}},
      {kHead, {0, 0.8f, 0}, {}},
      {kLArm, {-3.2f, 1.9f, 0}, {0, 0, -12}},
      {kLFore, {0, -3.0f, 0}, {-10, 0, 0}},
      {kLHand, {0, -2.7f, 0}, {}},
      {kRArm, {3.2f, 1.9f, 0}, {0, 0, 12}},
      {kRFore, {0, -3.0f, 0}, {-10, 0, 0}},
      {kRHand, {0, -2.7f, 0}, {}},
      {kLUpLeg, {-1.35f, -0.3f, 0}, {}},
      {kLLeg, {0, -3.0f, 0}, {}},
      {kLFoot, {0, -2.8f, 0}, {}},
      {kRUpLeg, {1.35f, -0.3f, 0}, {}},
      {kRLeg, {0, -3.0f, 0}, {}},
      {kRFoot, {0, -2.8f, 0}, {}},
      {kSpine2 + "/veto", {0, 0.9f, -2.3f}, {}},
      {kKey, {0, 0, -0.2f}, {}},
      {kSpine1 + "/sumo_pants", {}, {}},
      {kSpine2 + "/futis_panssari", {}, {}},
      {kHead + "/penguin_huivi", {}, {}},
      {kHead + "/penguin_nose", {}, {}},
      {kHead + "/helmet", {}, {}},
      {kHead + "/crown", {}, {}},
    };
    // These nodes have no offset or turn of their own, so a mesh modelled in the head joint's
    // space lands in the right place on any of them. They come after their helmet and crown
    // parents.
    for (const char* c : kCostumes) {
      j.push_back({kHead + "/helmet/" + c, {}, {}});
      j.push_back({kHead + "/crown/" + c, {}, {}});
    }
    return j;
  }());
  return s;
}

// The joints that poses may move. Costume nodes are left out since they simply ride on their
// parents, and so is the key, whose turning is added to each clip by a separate spin in makeClips.
const std::vector<std::string>& animatedJoints() {
  static const std::vector<std::string> j = {kSpine, kSpine1, kSpine2, kNeck,   kHead,   kLArm,  kLFore, kLHand, kRArm,
                                             kRFore, kRHand,  kLUpLeg, kLLeg,   kLFoot,  kRUpLeg, kRLeg, kRFoot};
  return j;
}

// Some counts are derived from these, with a constant added so that the low setting keeps a usable
// shape: with {10, 7, 6}, limb / 2 + 2 gives 5 stacks and stacks / 2 + 1 gives 4. Small parts such
// as buttons and ears use fixed counts and look the same in both twins.
struct Detail {
  int slices;  // round the big solids
  int stacks;
  int limb;    // round the limbs
};

// --- the body ---------------------------------------------------------------------------------

SkinBuilder::Result makeBody(const Detail& d) {
  // Every part below is modelled in the space of the joint it is given to. Neighbouring parts
  // overlap so that a bend does not open a gap: the forearm's joint is 3.0 down the upper arm, and
  // its sleeve starts 0.3 above that joint, inside the upper sleeve.
  SkinBuilder sb(skeleton(), kSpine, false);
  const int s = d.slices, st = d.stacks, l = d.limb;

  MeshBuilder& hips = sb.part(kSpine);
  hips.setCell(BodyCell::Trousers);
  hips.ellipsoid({0, 0.2f, 0}, {2.8f, 1.7f, 2.4f}, s, st);

  MeshBuilder& belly = sb.part(kSpine1);
  belly.setCell(BodyCell::Jacket);
  belly.ellipsoid({0, 1.1f, 0.35f}, {3.3f, 2.7f, 3.0f}, s, st);
  // The shirt front is a patch of a second ellipsoid, limited to -70 to 70 degrees round the
  // front. Its foremost point is 1.05 + 2.45 = 3.5 against the jacket's 0.35 + 3.0 = 3.35; that
  // small lead is what keeps it from sinking into the jacket. The chest's shirt patch leads by the
  // same 0.15.
  belly.setCell(BodyCell::Shirt);
  belly.ellipsoid({0, 1.4f, 1.05f}, {1.9f, 2.3f, 2.45f}, s, st, -60, 70, -70, 70);
  belly.setCell(BodyCell::Shoes);
  // The buttons borrow the shoes' texture cell, so repainting that cell changes them too. At z
  // 3.45 they sit half sunk in the shirt's bulge.
  for (float y : {0.5f, 1.4f, 2.3f}) belly.ellipsoid({0, y, 3.45f}, {0.2f, 0.2f, 0.12f}, 6, 4);

  MeshBuilder& chest = sb.part(kSpine2);
  chest.setCell(BodyCell::Jacket);
  chest.ellipsoid({0, 1.2f, 0.1f}, {3.1f, 2.3f, 2.55f}, s, st);
  chest.ellipsoid({-3.0f, 1.9f, 0}, {1.25f, 1.2f, 1.2f}, l, l / 2 + 2);
  chest.ellipsoid({3.0f, 1.9f, 0}, {1.25f, 1.2f, 1.2f}, l, l / 2 + 2);
  // Coat tails behind.
  chest.ovalTube({0, -0.5f, -1.9f}, {0, -4.6f, -2.6f}, 2.2f, 0.5f, 1.6f, 0.35f, l, true, true);
  chest.setCell(BodyCell::Shirt);
  chest.ellipsoid({0, 1.4f, 0.9f}, {1.2f, 1.7f, 1.9f}, s, st, -70, 80, -60, 60);
  chest.setCell(BodyCell::BowTie);
  chest.ellipsoid({-0.6f, 2.85f, 2.35f}, {0.6f, 0.38f, 0.22f}, 8, 5);
  chest.ellipsoid({0.6f, 2.85f, 2.35f}, {0.6f, 0.38f, 0.22f}, 8, 5);
  chest.ellipsoid({0, 2.85f, 2.45f}, {0.22f, 0.22f, 0.2f}, 6, 4);

  MeshBuilder& neck = sb.part(kNeck);
  neck.setCell(BodyCell::Skin);
  // Both ends must stay buried. The lower end is at 2.6 - 0.2 = 2.4 in the chest's space, under
  // the jacket's top at 3.5; the upper end is at 1.1 - 0.8 = 0.3 in the head's space, above the
  // head's lowest point of -0.25.
  neck.tube({0, -0.2f, 0}, {0, 1.1f, 0}, 0.95f, 0.9f, l, false, false);

  MeshBuilder& head = sb.part(kHead);
  // The face picture is laid on from the front instead of wrapped round the ellipsoid, so it
  // applies to this one shape; the hair and skin parts that follow each choose their own cell.
  head.setPlanarFront(bodyCell(BodyCell::Face));
  head.ellipsoid(kHeadCentre, kHeadRadii, s, st);
  head.setCell(BodyCell::Hair);
  // The hair is two pieces of one ellipsoid that meet at 28 degrees of latitude: a full cap above
  // it, and below it a strip from 100 to 260 degrees, which is centred on the back and leaves the
  // face and ears clear. Both must keep the same centre and radii or a step shows at the seam.
  const Vector3 hairC{0, 2.05f, 0.08f}, hairR{2.1f, 2.25f, 2.1f};
  head.ellipsoid(hairC, hairR, s, st / 2 + 1, 28, 90);
  head.ellipsoid(hairC, hairR, s / 2 + 2, st / 2 + 1, -40, 28, 100, 260);
  head.setCell(BodyCell::Skin);
  head.ellipsoid({-1.95f, 1.85f, 0.2f}, {0.3f, 0.55f, 0.4f}, 8, 5);
  head.ellipsoid({1.95f, 1.85f, 0.2f}, {0.3f, 0.55f, 0.4f}, 8, 5);
  head.ellipsoid({0, 1.75f, 2.2f}, {0.42f, 0.5f, 0.45f}, 8, 5);

  // Side 0 is the left, at negative x. Both sides use the same shapes, because each limb is
  // modelled about its own joint; the thumb is the one part that has to be mirrored by hand.
  for (int side = 0; side < 2; ++side) {
    const std::string& arm = side == 0 ? kLArm : kRArm;
    const std::string& fore = side == 0 ? kLFore : kRFore;
    const std::string& hand = side == 0 ? kLHand : kRHand;
    const std::string& up = side == 0 ? kLUpLeg : kRUpLeg;
    const std::string& leg = side == 0 ? kLLeg : kRLeg;
    const std::string& foot = side == 0 ? kLFoot : kRFoot;

    MeshBuilder& a = sb.part(arm);
    a.setCell(BodyCell::Jacket);
    a.tube({0, 0.2f, 0}, {0, -3.0f, 0}, 1.0f, 0.86f, l, true, true);
    MeshBuilder& f = sb.part(fore);
    f.setCell(BodyCell::Jacket);
    f.tube({0, 0.3f, 0}, {0, -2.35f, 0}, 0.88f, 0.76f, l, true, false);
    f.setCell(BodyCell::Shirt);
    f.tube({0, -2.3f, 0}, {0, -2.8f, 0}, 0.8f, 0.78f, l, false, true);
    MeshBuilder& h = sb.part(hand);
    h.setCell(BodyCell::Gloves);
    h.ellipsoid({0, -0.55f, 0.05f}, {0.72f, 0.88f, 0.55f}, l, l / 2 + 2);
    // The thumb points inward, towards the body: +x for the left hand, which hangs at negative x,
    // and -x for the right.
    h.ellipsoid({side == 0 ? 0.35f : -0.35f, -0.35f, 0.45f}, {0.25f, 0.45f, 0.25f}, 6, 4);

    MeshBuilder& u = sb.part(up);
    u.setCell(BodyCell::Trousers);
    u.tube({0, 0.4f, 0}, {0, -3.0f, 0}, 1.3f, 1.0f, l, true, true);
    MeshBuilder& g = sb.part(leg);
    g.setCell(BodyCell::Trousers);
    g.tube({0, 0.2f, 0}, {0, -2.75f, 0}, 1.0f, 0.82f, l, true, true);
    MeshBuilder& sh = sb.part(foot);
    sh.setCell(BodyCell::Shoes);
    sh.ellipsoid({0, -0.1f, 0.55f}, {0.85f, 0.5f, 1.45f}, l, l / 2 + 2);
    sh.setCell(BodyCell::Sole);
    sh.box({0, -0.5f, 0.5f}, {0.75f, 0.08f, 1.25f});
  }
  return sb.finish();
}

// --- costume parts, each in its node's space (the head joint's for the head parts) ------------

// A curved horn: a tapered tube through points, thinning to a tip.
void horn(MeshBuilder& m, const std::vector<Vector3>& pts, float r0, int slices) {
  // The radius falls evenly by point number, not by distance, so widely spaced points taper more
  // slowly. Five points with r0 = 0.6 give 0.6, 0.45, 0.3, 0.15 and 0, the last raised to 0.02.
  // With fewer than two points the loop does not run, so the division by n - 1 is never reached
  // with zero.
  const size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const float ra = r0 * (1.0f - static_cast<float>(i) / static_cast<float>(n - 1));
    const float rb = r0 * (1.0f - static_cast<float>(i + 1) / static_cast<float>(n - 1));
    m.tube(pts[i], pts[i + 1], ra, std::max(rb, 0.02f), slices, i == 0, false);
  }
}

// Works on a copy, so the caller's path can be used for one side and the result for the other. It
// is the path that is flipped, before any facets exist, and horn() then builds the second side in
// the ordinary way.
std::vector<Vector3> mirrorX(std::vector<Vector3> p) {
  for (Vector3& v : p) v.x = -v.x;
  return p;
}

// A band with pointed tips round the top of the head: the common frame of the crowns.
void crownBand(MeshBuilder& m, int points, float radius, float y0, float y1, float tip, int slices) {
  // Two walls give the band its thickness: with a radius of 1.3 the outer one widens from 1.3 to
  // 1.365, and the inner one stands about 0.1 inside it at both top and bottom.
  m.tube({0, y0, 0.1f}, {0, y1, 0.1f}, radius, radius * 1.05f, slices, false, false);
  m.tube({0, y1, 0.1f}, {0, y0, 0.1f}, radius * 0.97f, radius * 0.92f, slices, false, false);
  for (int i = 0; i < points; ++i) {
    // The half step keeps the front free of a tip. Five points fall at 36, 108, 180, 252 and 324
    // degrees, with 0 being straight ahead, which leaves the front of the band open for the
    // default crown's jewel.
    const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(points) * 2 * plat::kPi;
    // Each tip starts 0.05 below the rim so that it grows out of the band with no gap.
    const Vector3 base{std::sin(a) * radius, y1 - 0.05f, 0.1f + std::cos(a) * radius};
    const Vector3 top{std::sin(a) * radius * 1.1f, y1 + tip, 0.1f + std::cos(a) * radius * 1.1f};
    m.tube(base, top, 0.38f, 0.03f, 6, true, false);
  }
}

std::shared_ptr<plat::Mesh> helmetMesh(std::string_view kind, const Detail& d) {
  // This must agree with the flag buildTenor passes for the same costume. A mesh built with
  // texture cells needs the textured material, and one built with setColor needs the
  // vertex-coloured one; the pick-up in registerTenors relies on "default" being the coloured
  // sort.
  const bool textured = kind == "futis";
  MeshBuilder m(!textured);
  const int s = d.slices;
  const Vector3 domeC{0, 2.0f, 0.2f};
  if (kind == "default") {
    m.setColor({0.55f, 0.56f, 0.62f});
    // Only the upper half of the ellipsoid is made, latitude 0 to 90. The torus at the same centre
    // and radius then covers its open edge, so the two must be changed together.
    m.ellipsoid(domeC, {2.35f, 2.5f, 2.35f}, s, d.stacks / 2 + 1, 0, 90);
    m.box({0, 1.75f, 2.45f}, {0.2f, 0.75f, 0.12f});
    m.setColor(color::gold);
    m.torus(domeC, 2.35f, 0.26f, s, 6);
    m.tube({0, 4.3f, 0.2f}, {0, 4.75f, 0.2f}, 0.3f, 0.05f, 6);
    m.setColor(color::ivory);
    const std::vector<Vector3> h = {{1.9f, 2.9f, 0.3f}, {2.9f, 3.3f, 0.5f}, {3.7f, 4.2f, 0.6f}, {4.0f, 5.4f, 0.5f},
                                    {3.8f, 6.2f, 0.3f}};
    horn(m, h, 0.6f, 8);
    horn(m, mirrorX(h), 0.6f, 8);
  } else if (kind == "christmas") {
    m.setColor({0.82f, 0.08f, 0.1f});
    m.ellipsoid(domeC, {2.35f, 2.5f, 2.35f}, s, d.stacks / 2 + 1, 0, 90);
    m.setColor(color::white);
    m.torus(domeC, 2.35f, 0.42f, s, 8);
    m.setColor({0.52f, 0.32f, 0.14f});
    for (float sx : {1.0f, -1.0f}) {
      // The side branches start on the main beam: the first at its middle point, the second at
      // (2.2, 5.6, 0), just over halfway from there to the tip. Moving the beam's points means
      // moving these starts, or the branches come loose.
      horn(m, {{1.2f * sx, 4.0f, 0.2f}, {1.9f * sx, 5.0f, 0.1f}, {2.4f * sx, 6.1f, -0.1f}}, 0.3f, 6);
      horn(m, {{1.9f * sx, 5.0f, 0.1f}, {2.7f * sx, 5.4f, 0.6f}}, 0.2f, 6);
      horn(m, {{2.2f * sx, 5.6f, 0.0f}, {1.7f * sx, 6.3f, 0.5f}}, 0.16f, 6);
    }
  } else if (kind == "penguin") {
    m.setColor({0.72f, 0.9f, 1.0f});
    m.ellipsoid(domeC, {2.35f, 2.5f, 2.35f}, s, d.stacks / 2 + 1, 0, 90);
    m.setColor({0.92f, 0.98f, 1.0f});
    m.torus(domeC, 2.35f, 0.3f, s, 6);
    for (int i = 0; i < 5; ++i) {
      // Five ice spikes fan across the front at -0.9, -0.45, 0, 0.45 and 0.9 radians. The height
      // drops with the angle, from 1.3 in the middle to 1.3 - 0.45 = 0.85 at the ends.
      const float a = (static_cast<float>(i) - 2.0f) * 0.45f;
      const Vector3 base{std::sin(a) * 1.6f, 3.9f, 0.2f + std::cos(a) * 1.0f};
      m.tube(base, base + Vector3{std::sin(a) * 0.4f, 1.3f - std::fabs(a) * 0.5f, 0}, 0.35f, 0.02f, 6, true, false);
    }
    const std::vector<Vector3> h = {{1.9f, 2.9f, 0.3f}, {3.0f, 3.5f, 0.4f}, {3.6f, 4.6f, 0.4f}, {3.5f, 5.6f, 0.3f}};
    horn(m, h, 0.5f, 6);
    horn(m, mirrorX(h), 0.5f, 6);
  } else if (kind == "sumo") {
    m.setColor({0.5f, 0.08f, 0.08f});
    m.ellipsoid(domeC, {2.35f, 2.5f, 2.35f}, s, d.stacks / 2 + 1, 0, 90);
    m.tube({0, 2.2f, 0.2f}, {0, 0.9f, 0.0f}, 2.45f, 3.2f, s, false, false);
    m.setColor(color::gold);
    m.torus(domeC, 2.4f, 0.2f, s, 6);
    m.ellipsoid({0, 3.1f, 2.3f}, {0.45f, 0.45f, 0.25f}, 8, 5);
    const std::vector<Vector3> h = {{0.4f, 3.2f, 2.3f}, {1.5f, 4.2f, 2.5f}, {2.1f, 5.6f, 2.3f}};
    horn(m, h, 0.3f, 6);
    horn(m, mirrorX(h), 0.3f, 6);
  } else {  // futis: the football helmet takes the seat's body texture
    m.setCell(BodyCell::Helmet);
    m.ellipsoid({0, 2.0f, 0.1f}, {2.45f, 2.55f, 2.5f}, s, d.stacks, -35, 90);
    m.setCell(BodyCell::Metal);
    for (float y : {0.9f, 1.6f}) {
      m.tube({-1.9f, y, 1.8f}, {-0.9f, y, 2.7f}, 0.13f, 0.13f, 6);
      m.tube({-0.9f, y, 2.7f}, {0.9f, y, 2.7f}, 0.13f, 0.13f, 6);
      m.tube({0.9f, y, 2.7f}, {1.9f, y, 1.8f}, 0.13f, 0.13f, 6);
    }
    m.tube({0, 2.2f, 2.6f}, {0, 0.7f, 2.7f}, 0.13f, 0.13f, 6);
  }
  return m.build();
}

std::shared_ptr<plat::Mesh> crownMesh(std::string_view kind, const Detail& d) {
  MeshBuilder m(true);
  const int s = d.slices;
  // The ice crown has a ring and shards of its own, so it returns before the gold band that the
  // other four kinds share.
  if (kind == "penguin") {
    m.setColor({0.75f, 0.93f, 1.0f});
    m.tube({0, 3.8f, 0.1f}, {0, 4.3f, 0.1f}, 1.3f, 1.35f, s, false, false);
    m.setColor({0.9f, 0.98f, 1.0f});
    for (int i = 0; i < 7; ++i) {
      const float a = static_cast<float>(i) / 7.0f * 2 * plat::kPi;
      // Tall and short shards alternate, but seven is odd, so numbers 6 and 0 are both tall and
      // stand next to each other, with number 0 at the very front.
      const float h = (i % 2 == 0) ? 1.5f : 0.95f;
      const Vector3 base{std::sin(a) * 1.3f, 4.2f, 0.1f + std::cos(a) * 1.3f};
      m.tube(base, base + Vector3{std::sin(a) * 0.15f, h, std::cos(a) * 0.15f}, 0.3f, 0.02f, 5, true, false);
    }
    return m.build();
  }
  m.setColor(color::gold);
  // The football crown's tips are lower, ending at 4.5 + 0.6 = 5.1 and not 5.45, since a ball
  // centred at 5.1 sits in the middle of them.
  crownBand(m, kind == "futis" ? 4 : 5, 1.3f, 3.8f, 4.5f, kind == "futis" ? 0.6f : 0.95f, s);
  if (kind == "default") {
    m.setColor({0.85f, 0.1f, 0.15f});
    m.ellipsoid({0, 4.15f, 1.45f}, {0.22f, 0.22f, 0.14f}, 6, 4);
    m.setColor({0.15f, 0.35f, 0.9f});
    m.ellipsoid({1.0f, 4.15f, 1.0f}, {0.18f, 0.18f, 0.12f}, 6, 4);
    m.ellipsoid({-1.0f, 4.15f, 1.0f}, {0.18f, 0.18f, 0.12f}, 6, 4);
  } else if (kind == "christmas") {
    m.setColor({0.1f, 0.55f, 0.15f});
    for (float a : {-0.7f, 0.0f, 0.7f}) {
      const Vector3 c{std::sin(a) * 1.45f, 4.2f, 0.1f + std::cos(a) * 1.45f};
      m.ellipsoid(c + Vector3{-0.25f, 0, 0}, {0.35f, 0.18f, 0.1f}, 6, 3);
      m.ellipsoid(c + Vector3{0.25f, 0, 0}, {0.35f, 0.18f, 0.1f}, 6, 3);
    }
    m.setColor({0.9f, 0.05f, 0.05f});
    m.ellipsoid({0, 4.25f, 1.55f}, {0.16f, 0.16f, 0.16f}, 6, 4);
    m.setColor({1.0f, 0.95f, 0.5f});
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
      const float a = static_cast<float>(i) / 10.0f * 2 * plat::kPi;
      const float r = i % 2 == 0 ? 0.6f : 0.25f;
      // The outline is given as (y, z) pairs, so 5.55 is the star's height on the head. The first
      // point lies at angle 0, which makes it a long tip pointing straight up to 6.15.
      star.push_back({5.55f + std::cos(a) * r, 0.1f + std::sin(a) * r});
    }
    // The outline is flat across x, so without this quarter turn about y the star would be seen
    // edge on from the front.
    m.setTransform(place({0, 0, 0}, {0, 90, 0}));
    m.faceted(star, 0.15f);
    m.resetTransform();
  } else if (kind == "sumo") {
    m.setColor(color::white);
    m.torus({0, 4.1f, 0.1f}, 1.4f, 0.24f, s, 6);
    for (int i = 0; i < 4; ++i) {
      const float a = (static_cast<float>(i) - 1.5f) * 0.5f;
      const Vector3 c{std::sin(a) * 1.55f, 3.7f, 0.1f + std::cos(a) * 1.55f};
      m.box(c + Vector3{0, 0.15f, 0}, {0.14f, 0.18f, 0.04f});
      m.box(c + Vector3{0.12f, -0.2f, 0}, {0.14f, 0.18f, 0.04f});
    }
  } else if (kind == "futis") {
    m.setColor({0.5f, 0.27f, 0.12f});
    m.ellipsoid({0, 5.1f, 0.1f}, {0.55f, 0.45f, 0.85f}, 10, 6);
    m.setColor(color::white);
    m.box({0, 5.55f, 0.1f}, {0.05f, 0.03f, 0.4f});
  }
  return m.build();
}

std::shared_ptr<plat::Mesh> scarfMesh(const Detail& d) {
  MeshBuilder m(false);
  m.setCell(BodyCell::Scarf);
  m.torus({0, -0.35f, 0.15f}, 1.35f, 0.55f, d.slices, 8);
  m.tube({0.7f, -0.5f, 1.3f}, {0.95f, -2.9f, 2.0f}, 0.5f, 0.42f, d.limb, true, true);
  m.tube({0.2f, -0.5f, 1.4f}, {0.2f, -2.5f, 2.3f}, 0.45f, 0.4f, d.limb, true, true);
  return m.build();
}

std::shared_ptr<plat::Mesh> beakMesh(const Detail& d) {
  MeshBuilder m(true);
  m.setColor({1.0f, 0.6f, 0.1f});
  m.tube({0, 1.7f, 1.9f}, {0, 1.5f, 3.3f}, 0.6f, 0.05f, d.limb, true, false);
  m.setColor({1.0f, 0.8f, 0.2f});
  m.ellipsoid({0, 1.72f, 2.0f}, {0.7f, 0.45f, 0.3f}, 8, 5);
  return m.build();
}

std::shared_ptr<plat::Mesh> pantsMesh(const Detail& d) {
  MeshBuilder m(false);
  m.setCell(BodyCell::Pants);
  // In this node's space the hips are centred at 0.2 - 1.4 = -1.2, so a band from -1.7 to -0.5
  // wraps their widest part. Its lower half-widths, 3.05 by 2.65, have to stay larger than the
  // hips' 2.8 by 2.4. Being on kSpine1, the pants tilt with the belly.
  m.ovalTube({0, -1.7f, 0}, {0, -0.5f, 0.2f}, 3.05f, 2.65f, 3.35f, 3.05f, d.slices, false, false);
  m.box({0, -2.6f, 2.35f}, {0.8f, 1.0f, 0.22f});
  m.box({0, -2.4f, -2.3f}, {0.4f, 1.0f, 0.2f});
  return m.build();
}

std::shared_ptr<plat::Mesh> padsMesh(const Detail& d) {
  MeshBuilder m(false);
  m.setCell(BodyCell::Pads);
  m.ellipsoid({0, 2.6f, 0.05f}, {4.4f, 1.3f, 3.0f}, d.slices, d.stacks / 2 + 1, -10, 90);
  m.tube({0, 2.6f, 0.1f}, {0, 3.4f, 0.15f}, 1.5f, 1.3f, d.slices, false, false);
  return m.build();
}

std::shared_ptr<plat::Mesh> keyMesh(const Detail& d) {
  MeshBuilder m(true);
  m.setColor({0.85f, 0.66f, 0.3f});
  // The shaft starts 0.3 in front of the node so that its end is hidden in the jacket's back, and
  // runs backwards along z with the two wings balanced on either side.
  m.tube({0, 0, 0.3f}, {0, 0, -1.5f}, 0.22f, 0.22f, d.limb);
  m.ellipsoid({0, 0, -1.6f}, {0.38f, 0.38f, 0.3f}, 8, 5);
  m.ellipsoid({-0.9f, 0, -1.7f}, {0.8f, 0.55f, 0.18f}, 10, 5);
  m.ellipsoid({0.9f, 0, -1.7f}, {0.8f, 0.55f, 0.18f}, 10, 5);
  return m.build();
}

// --- clips --------------------------------------------------------------------------------------

Pose operator+(const Pose& a, const Pose& b) { return merged(a, b); }

// A pose part way from the rest pose.
Pose towards(const Pose& p, float f) {
  // Blends each listed joint between rest (f = 0) and the pose (f = 1). Angles in a pose are whole
  // joint angles, so rest is taken off first: the right arm rests at 12 and at 110 with f = 0.3
  // becomes 12 + 98 * 0.3 = 41.4. Offsets are already measured from rest and are just scaled.
  Pose out;
  for (const JointPose& j : p) {
    const JointDef* def = skeleton().find(j.joint);
    const Vector3 rest = def ? def->restEuler : Vector3{};
    out.push_back({j.joint, rest + (j.euler - rest) * f, j.offset * f});
  }
  return out;
}

// A pose lists only the joints that leave rest, so an empty one is the rest pose itself.
const Pose kRest = {};

std::vector<std::shared_ptr<plat::AnimationClip>> makeClips() {
  const Skeleton& sk = skeleton();
  const std::vector<std::string>& joints = animatedJoints();
  auto clip = [&](const char* name, float len) { return ClipMaker(sk, joints, name, len); };
  // The key makes whole turns, about one per 1.5 seconds, so it meets its starting angle when a
  // clip loops. A length of 2.4 gives 2 turns and 4.0 gives 3; 0.5 would round to 0, and the
  // minimum of 1 keeps the key moving.
  auto turns = [](float len) { return std::max(1, static_cast<int>(std::lround(len / 1.5f))); };
  std::vector<std::shared_ptr<plat::AnimationClip>> out;
  // Every clip has to leave through here, as this is where the key's spin is added, before make()
  // finishes it. The length must be the one given to clip(), since the turns are worked out from
  // it.
  auto add = [&](ClipMaker& c, float len) {
    c.spin(kKey, turns(len));
    out.push_back(c.make());
  };

  {  // Idle0: breathing, swaying a little.
    const Pose in = {{kSpine, {}, {0, 0.14f, 0}}, {kSpine2, {-5, 0, 0}, {}}, {kLArm, {0, 0, -17}, {}},
                     {kRArm, {0, 0, 17}, {}}};
    ClipMaker c = clip("Idle0", 1.2f);
    // The body rises and falls twice while the head tilts across and back once. The key at 1.2
    // repeats the one at 0, which the loop needs to join without a jump.
    c.key(0, {{kHead, {0, 0, 2}, {}}})
        .key(0.3f, in + Pose{{kHead, {-3, 0, 3}, {}}})
        .key(0.6f, {{kHead, {0, 0, -2}, {}}})
        .key(0.9f, in + Pose{{kHead, {-3, 0, -3}, {}}})
        .key(1.2f, {{kHead, {0, 0, 2}, {}}})
        .wrap(plat::WrapMode::Loop);
    add(c, 1.2f);
  }
  {  // Idle1: looks round the house.
    ClipMaker c = clip("Idle1", 1.0f);
    c.key(0, kRest)
        .key(0.25f, {{kHead, {0, 40, 0}, {}}, {kNeck, {0, 10, 0}, {}}, {kSpine2, {0, 8, 0}, {}}})
        .key(0.55f, {{kHead, {0, -40, 0}, {}}, {kNeck, {0, -10, 0}, {}}, {kSpine2, {0, -8, 0}, {}}})
        .key(0.8f, {{kHead, {-10, 0, 0}, {}}})
        .key(1.0f, kRest)
        .wrap(plat::WrapMode::Once);
    add(c, 1.0f);
  }
  {  // Idle2: straightens his bow tie.
    const Pose reach = {{kRArm, {-50, 0, -6}, {}}, {kRFore, {-100, 0, 0}, {}}, {kHead, {14, 0, 0}, {}}};
    ClipMaker c = clip("Idle2", 1.0f);
    c.key(0, kRest)
        .key(0.25f, reach)
        .key(0.4f, reach + Pose{{kRHand, {0, 0, 22}, {}}})
        .key(0.55f, reach + Pose{{kRHand, {0, 0, -22}, {}}})
        .key(0.7f, reach)
        .key(1.0f, kRest)
        .wrap(plat::WrapMode::Once);
    add(c, 1.0f);
  }
  {  // Idle3: stretches both arms over his head.
    // An empty angle here is not the same as leaving the joint out: it sets the forearms to 0,
    // while their rest angle is -10, and so straightens the elbows.
    const Pose up = {{kLArm, {0, 0, -165}, {}}, {kRArm, {0, 0, 165}, {}}, {kLFore, {}, {}},   {kRFore, {}, {}},
                     {kSpine2, {-10, 0, 0}, {}}, {kHead, {-15, 0, 0}, {}}, {kSpine, {}, {0, 0.3f, 0}}};
    ClipMaker c = clip("Idle3", 1.2f);
    c.key(0, kRest).key(0.35f, up).key(0.75f, up + Pose{{kLArm, {0, 0, -172}, {}}, {kRArm, {0, 0, 172}, {}}})
        .key(1.2f, kRest)
        .wrap(plat::WrapMode::Once);
    add(c, 1.2f);
  }
  {  // Idle4: waves to the audience.
    const Pose arm = {{kRArm, {-10, 0, 140}, {}}, {kHead, {0, 15, 5}, {}}};
    ClipMaker c = clip("Idle4", 1.4f);
    c.key(0, kRest);
    float t = 0.25f;
    // The forearm swings at 0.25, 0.45, 0.65 and 0.85, alternating 28 and -22 degrees. The
    // straightening key at 1.05 follows at the same spacing, so a change to the count or the step
    // has to move it as well.
    for (int i = 0; i < 4; ++i, t += 0.2f) c.key(t, arm + Pose{{kRFore, {0, 0, i % 2 == 0 ? 28.0f : -22.0f}, {}}});
    c.key(1.05f, arm + Pose{{kRFore, {}, {}}}).key(1.4f, kRest).wrap(plat::WrapMode::Once);
    add(c, 1.4f);
  }
  {  // Aiming: crouched, ready to run, bouncing on his knees.
    // Thigh, shin and foot turn by -32, 48 and -16 degrees, which add up to 0, so the sole stays
    // level in the crouch. Only the left leg is written out; mirrored() supplies the right.
    const Pose legs = {{kLUpLeg, {-32, 0, -4}, {}}, {kLLeg, {48, 0, 0}, {}}, {kLFoot, {-16, 0, 0}, {}}};
    const Pose base = legs + mirrored(legs) +
                      Pose{{kSpine, {}, {0, -0.7f, 0}}, {kSpine1, {18, 0, 0}, {}}, {kSpine2, {6, 0, 0}, {}},
                           {kHead, {-22, 0, 0}, {}},     {kLArm, {-35, 0, -30}, {}}, {kRArm, {-35, 0, 30}, {}},
                           {kLFore, {-55, 0, 0}, {}},    {kRFore, {-55, 0, 0}, {}}};
    // The right-hand pose wins where both name a joint: the spine's drop becomes -0.9 in place of
    // -0.7, not the sum, and the legs carry over from base unchanged.
    const Pose low = base + Pose{{kSpine, {}, {0, -0.9f, 0}}, {kSpine1, {22, 0, 0}, {}}, {kLArm, {-42, 0, -34}, {}},
                                 {kRArm, {-42, 0, 34}, {}}};
    ClipMaker c = clip("Aiming", 0.8f);
    c.key(0, base).key(0.4f, low).key(0.8f, base).wrap(plat::WrapMode::Loop);
    add(c, 0.8f);
  }
  {  // Singing2: arms open wide, chest out, face to the gallery, swaying.
    // sway runs from -1 to 1 and tips the belly by 4 degrees while the head leans 2 the other way.
    // lift is in degrees for the arms and also raises the body by a hundredth of itself: 10 opens
    // the arms from 105 to 115 and lifts him by 0.1.
    auto sing = [](float sway, float lift) {
      return Pose{{kLArm, {-25, 0, -105 - lift}, {}}, {kRArm, {-25, 0, 105 + lift}, {}},
                  {kLFore, {-25, 0, 0}, {}},          {kRFore, {-25, 0, 0}, {}},
                  {kSpine2, {-12, 0, 0}, {}},         {kHead, {-22, 0, -2 * sway}, {}},
                  {kSpine1, {0, 0, 4 * sway}, {}},    {kSpine, {}, {0, lift * 0.01f, 0}}};
    };
    ClipMaker c = clip("Singing2", 2.4f);
    c.key(0, sing(1, 0)).key(0.6f, sing(0, 10)).key(1.2f, sing(-1, 0)).key(1.8f, sing(0, 10)).key(2.4f, sing(1, 0));
    c.wrap(plat::WrapMode::Loop);
    add(c, 2.4f);
  }
  {  // Aria: hand on heart, the other raised; then arms flung wide; then both up for the last note.
    const Pose heart = {{kRArm, {-55, 0, -20}, {}}, {kRFore, {-100, 0, 0}, {}}, {kLArm, {-150, 0, -15}, {}},
                        {kLFore, {-10, 0, 0}, {}},  {kSpine2, {-10, 0, 0}, {}},  {kHead, {-25, 0, 0}, {}}};
    const Pose wide = {{kLArm, {-30, 0, -100}, {}}, {kRArm, {-30, 0, 100}, {}}, {kLFore, {-15, 0, 0}, {}},
                       {kRFore, {-15, 0, 0}, {}},   {kSpine2, {-15, 0, 0}, {}}, {kHead, {-28, 0, 0}, {}}};
    const Pose high = {{kLArm, {-20, 0, -150}, {}}, {kRArm, {-20, 0, 150}, {}},  {kLFore, {}, {}},
                       {kRFore, {}, {}},            {kSpine2, {-18, 0, 0}, {}}, {kHead, {-30, 0, 0}, {}},
                       {kSpine, {}, {0, 0.3f, 0}}};
    // Unlike Idle1 to Idle4, this clip does not come back to rest: it finishes with the arms still
    // up, so whatever plays next starts from there.
    ClipMaker c = clip("Aria", 4.0f);
    c.key(0, kRest)
        .key(0.6f, heart)
        .key(1.4f, heart + Pose{{kLArm, {-160, 0, -25}, {}}, {kSpine, {}, {0, 0.15f, 0}}})
        .key(2.2f, wide)
        .key(3.0f, high)
        .key(4.0f, high + Pose{{kLArm, {-20, 0, -145}, {}}, {kRArm, {-20, 0, 145}, {}}, {kSpine, {}, {0, 0.2f, 0}}})
        .wrap(plat::WrapMode::Once);
    add(c, 4.0f);
  }
  {  // Running: leaning in, arms pumping against the legs.
    const Pose stride = {{kLUpLeg, {-38, 0, 0}, {}}, {kLLeg, {25, 0, 0}, {}},  {kRUpLeg, {28, 0, 0}, {}},
                         {kRLeg, {55, 0, 0}, {}},    {kLArm, {40, 0, -14}, {}}, {kRArm, {-45, 0, 14}, {}},
                         {kLFore, {-70, 0, 0}, {}},  {kRFore, {-70, 0, 0}, {}}, {kSpine1, {15, -6, 0}, {}},
                         {kHead, {-12, 0, 0}, {}}};
    const Pose pass = {{kLUpLeg, {0, 0, 0}, {}},   {kLLeg, {15, 0, 0}, {}},   {kRUpLeg, {-12, 0, 0}, {}},
                       {kRLeg, {95, 0, 0}, {}},    {kLArm, {0, 0, -14}, {}},  {kRArm, {-10, 0, 14}, {}},
                       {kLFore, {-70, 0, 0}, {}},  {kRFore, {-70, 0, 0}, {}}, {kSpine1, {15, 0, 0}, {}},
                       {kHead, {-12, 0, 0}, {}},   {kSpine, {}, {0, 0.4f, 0}}};
    ClipMaker c = clip("Running", 0.6f);
    // Only half the cycle is written; the second half is the first with left and right swapped.
    // The poses name both sides' limbs for that reason, and the swapped ones must stay exactly
    // 0.3, half the length, after their originals.
    c.key(0, stride).key(0.15f, pass).key(0.3f, mirrored(stride)).key(0.45f, mirrored(pass)).key(0.6f, stride);
    c.wrap(plat::WrapMode::Loop);
    add(c, 0.6f);
  }
  {  // Standing: hands on hips, chest out, a slow shift of weight.
    const Pose hip = {{kLArm, {0, -10, -42}, {}}, {kLFore, {0, 0, 78}, {}}};
    const Pose base = hip + mirrored(hip) + Pose{{kSpine2, {-6, 0, 0}, {}}, {kHead, {-8, 0, 0}, {}}};
    ClipMaker c = clip("Standing", 1.5f);
    c.key(0, base + Pose{{kSpine1, {0, 0, 2}, {}}})
        .key(0.75f, base + Pose{{kSpine1, {0, 0, -2}, {}}, {kHead, {-8, 6, 0}, {}}})
        .key(1.5f, base + Pose{{kSpine1, {0, 0, 2}, {}}})
        .wrap(plat::WrapMode::Loop);
    add(c, 1.5f);
  }
  {  // Pushed: thrown, flailing arms and legs.
    const Pose flail = {{kLArm, {-20, 0, -140}, {}}, {kRArm, {-60, 0, 110}, {}}, {kLFore, {-30, 0, 0}, {}},
                        {kRFore, {-20, 0, 0}, {}},   {kLUpLeg, {-30, 0, -8}, {}}, {kLLeg, {40, 0, 0}, {}},
                        {kRUpLeg, {20, 0, 8}, {}},   {kRLeg, {20, 0, 0}, {}},    {kSpine1, {-12, 0, 0}, {}},
                        {kHead, {-20, 0, 0}, {}},    {kSpine2, {0, 0, 6}, {}}};
    ClipMaker c = clip("Pushed", 0.6f);
    // The limbs swing between the pose and its own mirror image, so the deliberately uneven arms
    // and legs trade places every 0.3 seconds.
    c.key(0, flail).key(0.3f, mirrored(flail)).key(0.6f, flail).wrap(plat::WrapMode::Loop);
    add(c, 0.6f);
  }
  {  // Pushed to one side, to the other, and back from the front: a lurch and a partial recovery.
    const Pose left = {{kSpine1, {0, 0, 22}, {}}, {kSpine2, {0, 0, 10}, {}}, {kHead, {0, 0, -12}, {}},
                       {kRArm, {0, 0, 110}, {}},  {kLArm, {0, 0, -55}, {}},  {kRFore, {-20, 0, 0}, {}},
                       {kSpine, {}, {-0.3f, 0, 0}}};
    const Pose front = {{kSpine1, {-20, 0, 0}, {}}, {kSpine2, {-8, 0, 0}, {}}, {kHead, {18, 0, 0}, {}},
                        {kLArm, {-75, 0, -20}, {}}, {kRArm, {-75, 0, 20}, {}}, {kLFore, {-20, 0, 0}, {}},
                        {kRFore, {-20, 0, 0}, {}},  {kSpine, {}, {0, 0, -0.4f}}};
    struct Side {
      const char* name;
      Pose pose;
    };
    for (const Side& s : {Side{"Pushed-left", left}, Side{"Pushed-right", mirrored(left)}, Side{"Pushed-front", front}}) {
      ClipMaker c = clip(s.name, 0.5f);
      // The clip opens already 30% into the lurch, peaks at 0.1 and ends at 45%, so he is still
      // leaning when it stops. For the belly's 22 degrees that means 6.6, 22 and 9.9.
      c.key(0, towards(s.pose, 0.3f)).key(0.1f, s.pose).key(0.5f, towards(s.pose, 0.45f)).wrap(plat::WrapMode::Once);
      add(c, 0.5f);
    }
  }
  return out;
}

// --- the template ---------------------------------------------------------------------------

struct TenorParts {
  // One set per detail level. buildTenor only reads it, and every tenor made from the template
  // shares these meshes and clips through their pointers.
  SkinBuilder::Result body;
  std::vector<std::shared_ptr<plat::Mesh>> helmets, crowns;
  std::shared_ptr<plat::Mesh> scarf, beak, pants, pads, key;
  std::vector<std::shared_ptr<plat::AnimationClip>> clips;
};

std::shared_ptr<TenorParts> makeTenor(const Detail& d) {
  auto p = std::make_shared<TenorParts>();
  p->body = makeBody(d);
  for (const char* c : kCostumes) {
    p->helmets.push_back(helmetMesh(c, d));
    p->crowns.push_back(crownMesh(c, d));
  }
  p->scarf = scarfMesh(d);
  p->beak = beakMesh(d);
  p->pants = pantsMesh(d);
  p->pads = padsMesh(d);
  p->key = keyMesh(d);
  p->clips = makeClips();
  return p;
}

void buildTenor(SceneObject root, const TenorParts& p) {
  // The joints must exist before anything else here, because node() looks up the paths that this
  // call creates.
  skeleton().build(root);
  plat::Transform t = root.transform();
  auto node = [&](const std::string& path) { return t.find(path).object(); };
  auto costume = [&](const std::string& path, std::shared_ptr<plat::Mesh> mesh, bool textured) {
    SceneObject n = node(path);
    // The textured parts use the same texture as the body, since their cells come from the same
    // BodyCell layout. The flag has to match how the mesh was built: true for setCell, false for
    // setColor.
    auto mat = textured ? material("TenorCostume", Shade::Lit, Blend::Opaque, false, kTenorTexture)
                        : material("TenorProp", Shade::Lit, Blend::Opaque, true);
    addRenderer(n, std::move(mesh), std::move(mat), false);
  };
  for (size_t i = 0; i < std::size(kCostumes); ++i) {
    const std::string c = kCostumes[i];
    costume(kHead + "/helmet/" + c, p.helmets[i], c == "futis");
    costume(kHead + "/crown/" + c, p.crowns[i], false);
  }
  costume(kHead + "/penguin_huivi", p.scarf, true);
  costume(kHead + "/penguin_nose", p.beak, false);
  costume(kSpine1 + "/sumo_pants", p.pants, true);
  costume(kSpine2 + "/futis_panssari", p.pads, true);
  costume(kKey, p.key, false);

  auto* anim = root.addComponent<plat::Animation>();
  for (const auto& clip : p.clips) anim->addClip(clip);
  // Plays when nothing else is asked for; the name must match a clip added by the loop above.
  anim->setDefaultClip("Idle0");

  // The body last, so its skin finds every joint.
  SceneObject spine = node(kSpine);
  addRenderer(spine, p.body.mesh, material("TenorBody", Shade::Lit, Blend::Opaque, false, kTenorTexture));
  spine.addComponent<BodySkin>(p.body.skin);
}

}  // namespace

void registerTenors() {
  // The geometry is built once, at registration, and not per tenor. Each lambda holds its own
  // shared pointer, which keeps the parts alive after this function returns.
  auto full = makeTenor(Detail{20, 14, 10});
  auto low = makeTenor(Detail{10, 7, 6});
  registerTemplate("Objects/RompCharacter/Tenor-animated", [full](SceneObject root) { buildTenor(root, *full); });
  registerTemplate("Objects/RompCharacter/Tenor-animated-lowend", [low](SceneObject root) { buildTenor(root, *low); });
  // The helmet pick-up: the bull helmet lying on the floor, at the tenor's scale.
  auto helmet = helmetMesh("default", Detail{20, 14, 10});
  registerTemplate("Objects/RompCharacter/helmet", [helmet](SceneObject root) {
    // The mesh is modelled in the head joint's space, with the dome's edge at height 2.0. Lowering
    // it by 1.75 leaves the edge at 0.25, and as the brim is 0.26 thick below its centre line, it
    // just touches the floor before the slight tilt.
    SceneObject m = child(root, "helmet", {0, -1.75f, 0}, {-8, 20, 0});
    addRenderer(m, helmet, material("Helmet", Shade::Lit, Blend::Opaque, true));
  });
}

}  // namespace game_assets::build
