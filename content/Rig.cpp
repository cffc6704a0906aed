/*
 * Turns a list of joints into nodes, body meshes that follow them and animation clips that move
 * them, with joint paths as the common key. SkinBuilder records which run of vertices belongs to
 * which joint, and finish() hands out a rest-pose mesh together with the joint-space data.
 * BodySkin looks up the live nodes by those paths, and one shared SkinSystem has every registered
 * skin rewrite its mesh before rendering. ClipMaker reads the same Skeleton, so its tracks start
 * from the rest values that build() gives the nodes.
 */
#include "content/Rig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game_assets {

using plat::Matrix4;
using plat::Quaternion;
using plat::SceneObject;
using plat::Transform;
using plat::Vector3;

namespace {

// "Spine/Neck" gives "Spine" and "Spine" gives "", which ends the upward walks below. The result
// is a view into the caller's string and must not outlive it.
std::string_view parentOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view lastStep(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Recurses upward until a node exists, then creates the missing ones on the way back down, so
// existing nodes are reused and no path is made twice.
Transform ensureNode(SceneObject root, std::string_view path) {
  if (path.empty()) return root.transform();
  if (Transform t = root.transform().find(path)) return t;
  Transform parent = ensureNode(root, parentOf(path));
  SceneObject node = SceneObject::create(lastStep(path));
  node.setLayer(root.layer());
  node.transform().setParent(parent, false);
  return node.transform();
}

// Skins follow their joints just before a renderer draws: a system added after the engine's own, once
// the first skin exists. Headless runs draw nothing, so there the bodies stay as they are.
class SkinSystem final : public plat::EngineSystem {
 public:
  SkinSystem() { skins_.reserve(64); }
  void add(BodySkin* s) {
    if (std::find(skins_.begin(), skins_.end(), s) == skins_.end()) skins_.push_back(s);
    // Done on every add, not just the first, so a skin listed before the engine was up is served
    // once a later one registers.
    if (plat::Engine::initialized()) plat::Engine::addSystem(this);
  }
  // A skin that isn't listed is ignored: onShutdown empties the list while skins may still count
  // themselves registered. The last entry fills the gap, so order is not kept.
  void remove(BodySkin* s) {
    auto it = std::find(skins_.begin(), skins_.end(), s);
    if (it == skins_.end()) return;
    *it = skins_.back();
    skins_.pop_back();
  }
  void beforeRender() override {
    for (size_t i = 0; i < skins_.size(); ++i) skins_[i]->deform();
  }
  void onShutdown() override { skins_.clear(); }

 private:
  std::vector<BodySkin*> skins_;
};

SkinSystem& skinSystem() {
  static SkinSystem s;
  return s;
}

}  // namespace

// --- skeleton ---

void Skeleton::build(SceneObject root) const {
  for (const JointDef& j : joints_) {
    Transform t = ensureNode(root, j.path);
    t.setLocalPosition(j.rest);
    t.setLocalEulerAngles(j.restEuler);
  }
}

const JointDef* Skeleton::find(std::string_view path) const {
  for (const JointDef& j : joints_)
    if (j.path == path) return &j;
  return nullptr;
}

// A path the skeleton doesn't list counts as identity, so it adds nothing to a chain.
Matrix4 Skeleton::restLocal(std::string_view path) const {
  const JointDef* j = find(path);
  return j ? Matrix4::trs(j->rest, Quaternion::euler(j->restEuler), Vector3{1, 1, 1}) : Matrix4::identity();
}

Matrix4 Skeleton::restRelative(std::string_view path, std::string_view ancestor) const {
  Matrix4 m = Matrix4::identity();
  // Each parent multiplies from the left: "A/B/C" relative to "A" becomes rest(A/B) * rest(A/B/C),
  // with A's own transform left out.
  for (std::string_view p = path; !p.empty() && p != ancestor; p = parentOf(p)) m = restLocal(p) * m;
  return m;
}

// --- skin builder ---

SkinBuilder::SkinBuilder(const Skeleton& skeleton, std::string bodyPath, bool withColors)
    : skeleton_(skeleton), body_(std::move(bodyPath)), mesh_(withColors) {}

// Vertices added since the last close become one part; a joint that got none leaves no part. The
// joint must be the body itself or lie below it, since the body path and its slash are cut off:
// body "Spine" and joint "Spine/Neck" store "Neck".
void SkinBuilder::closePart() {
  const int end = mesh_.vertexCount();
  if (end > start_) {
    std::string rel;
    if (current_ != body_) rel = current_.substr(body_.size() + 1);
    parts_.push_back(SkinPart{rel, start_, end - start_});
  }
  start_ = end;
}

// Hands back the same builder each time, so an older reference also draws into the newest part.
// Only the transform is reset; colour and texture region carry over.
MeshBuilder& SkinBuilder::part(const std::string& jointPath) {
  closePart();
  current_ = jointPath;
  mesh_.resetTransform();
  return mesh_;
}

SkinBuilder::Result SkinBuilder::finish() {
  closePart();
  auto data = std::make_shared<SkinData>();
  data->positions = mesh_.positions();
  data->normals = mesh_.normals();
  data->parts = parts_;
  // The skin data keeps the joint-space vertices, while these copies are moved into the body's
  // space for the mesh. Both share one vertex numbering, which deform() relies on.
  std::vector<Vector3> pos = data->positions, nrm = data->normals;
  for (const SkinPart& p : parts_) {
    const Matrix4 m = skeleton_.restRelative(p.joint.empty() ? body_ : body_ + "/" + p.joint, body_);
    for (int i = p.first; i < p.first + p.count; ++i) {
      pos[static_cast<size_t>(i)] = m.multiplyPoint3x4(pos[static_cast<size_t>(i)]);
      nrm[static_cast<size_t>(i)] = m.multiplyVector(nrm[static_cast<size_t>(i)]);
    }
  }
  Result r;
  r.mesh = mesh_.build();
  r.mesh->setVertices(pos);
  r.mesh->setNormals(nrm);
  r.skin = std::move(data);
  return r;
}

// --- skin ---

BodySkin::~BodySkin() {
  // Covers a skin destroyed without onDestroy; otherwise the system would keep a dangling pointer.
  if (registered_) skinSystem().remove(this);
}

// Only the shared, constant data is passed on; the copy finds its own renderer, mesh and joints in
// awake().
std::unique_ptr<plat::Component> BodySkin::clone() const { return std::make_unique<BodySkin>(data_); }

void BodySkin::awake() {
  renderer_ = object().getComponent<plat::MeshRenderer>();
  if (renderer_ && renderer_->mesh) renderer_->mesh = std::make_shared<plat::Mesh>(*renderer_->mesh);
  resolve();
  skinSystem().add(this);
  registered_ = true;
}

void BodySkin::onDestroy() {
  if (registered_) skinSystem().remove(this);
  registered_ = false;
}

// All or nothing: one missing joint empties the list. Forgetting the written mesh makes the next
// deform() write again.
bool BodySkin::resolve() {
  joints_.clear();
  placed_.clear();
  written_.reset();
  if (!data_) return false;
  for (const SkinPart& p : data_->parts) {
    Transform t = p.joint.empty() ? transform() : transform().find(p.joint);
    if (!t) {
      if (!warned_) {
        warned_ = true;
        plat::Log::warningF("BodySkin on \"{0}\": no joint \"{1}\"; the body stays in its rest pose",
                            {object().name(), p.joint});
      }
      joints_.clear();
      return false;
    }
    joints_.push_back(t);
  }
  placed_.resize(joints_.size());
  return true;
}

void BodySkin::deform() {
  if (!data_ || !renderer_ || !renderer_->enabled || !renderer_->mesh || !object().activeInHierarchy()) return;
  plat::Mesh& mesh = *renderer_->mesh;
  // The parts index straight into the mesh, so one with another vertex count is left alone.
  if (mesh.vertices().size() != data_->positions.size()) return;
  if (joints_.size() != data_->parts.size() || std::any_of(joints_.begin(), joints_.end(), [](const Transform& t) {
        return !t.alive();
      })) {
    // Destroyed joints are looked up again by path, but after one failed lookup the skin stops
    // trying.
    if (warned_ || !resolve()) return;
  }
  // Every part's matrix first: when none has moved since this mesh was last written, it is still right
  // (a paused game, a figure standing still) and is not sent to the screen again.
  const Matrix4 toBody = transform().worldToLocal();
  // Holding the mesh by shared pointer means a new mesh can't turn up at the old address and pass
  // for the written one.
  bool same = written_ == renderer_->mesh && mesh.vertexVersion() == writtenVersion_ && placed_.size() == joints_.size();
  // No early exit at the first difference, because the write below needs every matrix refreshed.
  for (size_t k = 0; k < joints_.size(); ++k) {
    const Matrix4 m = data_->parts[k].joint.empty() ? Matrix4::identity() : toBody * joints_[k].localToWorld();
    same = same && std::memcmp(m.m, placed_[k].m, sizeof m.m) == 0;
    placed_[k] = m;
  }
  if (same) return;
  std::vector<Vector3>& out = mesh.verticesMutable();
  std::vector<Vector3>& normals = mesh.normalsMutable();
  if (normals.size() != out.size()) normals = data_->normals;
  Vector3* outPos = out.data();
  Vector3* outNor = normals.data();
  // Always starts from the stored joint-space vertices, never from the last result, so errors
  // don't build up over frames.
  const Vector3* pos = data_->positions.data();
  const Vector3* nor = data_->normals.data();
  for (size_t k = 0; k < joints_.size(); ++k) {
    const SkinPart& p = data_->parts[k];
    const Matrix4& m = placed_[k];
    // The matrix's rows in locals, the same sums as multiplyPoint3x4 / multiplyVector without a call per
    // vertex.
    const float a00 = m.at(0, 0), a01 = m.at(0, 1), a02 = m.at(0, 2), a03 = m.at(0, 3);
    const float a10 = m.at(1, 0), a11 = m.at(1, 1), a12 = m.at(1, 2), a13 = m.at(1, 3);
    const float a20 = m.at(2, 0), a21 = m.at(2, 1), a22 = m.at(2, 2), a23 = m.at(2, 3);
    for (int i = p.first; i < p.first + p.count; ++i) {
      const auto v = static_cast<size_t>(i);
      const Vector3 q = pos[v], n = nor[v];
      outPos[v] = {a00 * q.x + a01 * q.y + a02 * q.z + a03, a10 * q.x + a11 * q.y + a12 * q.z + a13,
                   a20 * q.x + a21 * q.y + a22 * q.z + a23};
      outNor[v] = {a00 * n.x + a01 * n.y + a02 * n.z, a10 * n.x + a11 * n.y + a12 * n.z,
                   a20 * n.x + a21 * n.y + a22 * n.z};
    }
  }
  mesh.markVerticesChanged();
  written_ = renderer_->mesh;
  // Read after the mark, so this write isn't taken for somebody else's change next time.
  writtenVersion_ = mesh.vertexVersion();
}

// --- poses and clips ---

namespace {

// One pass over the source, so a name just swapped is not swapped back. Every step changes:
// "LeftArm/LeftHand" becomes "RightArm/RightHand".
std::string swapSides(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 4, "Left") == 0) {
      out += "Right";
      i += 4;
    } else if (s.compare(i, 5, "Right") == 0) {
      out += "Left";
      i += 5;
    } else {
      out += s[i++];
    }
  }
  return out;
}

const JointPose* lookup(const Pose& p, std::string_view joint) {
  for (const JointPose& j : p)
    if (j.joint == joint) return &j;
  return nullptr;
}

}  // namespace

// Reflects across the plane x = 0: turns about x stay, turns about y and z flip, so {10, 20, 30}
// becomes {10, -20, -30}.
Pose mirrored(const Pose& p) {
  Pose out;
  out.reserve(p.size());
  for (const JointPose& j : p)
    out.push_back(JointPose{swapSides(j.joint), Vector3{j.euler.x, -j.euler.y, -j.euler.z},
                            Vector3{-j.offset.x, j.offset.y, j.offset.z}});
  return out;
}

// The winner's entry replaces the other whole, rotation and offset together; nothing is added up.
Pose merged(const Pose& a, const Pose& b) {
  Pose out = b;
  for (const JointPose& j : a)
    if (!lookup(b, j.joint)) out.push_back(j);
  return out;
}

// The skeleton is held by reference and must live until make() is done.
ClipMaker::ClipMaker(const Skeleton& skeleton, std::vector<std::string> animated, std::string name, float length)
    : skeleton_(skeleton), animated_(std::move(animated)), name_(std::move(name)), length_(length) {}

ClipMaker& ClipMaker::key(float time, const Pose& pose) {
  keys_.push_back(Key{time, pose});
  return *this;
}

ClipMaker& ClipMaker::spin(std::string joint, int turns) {
  spins_.emplace_back(std::move(joint), turns);
  return *this;
}

std::shared_ptr<plat::AnimationClip> ClipMaker::make() const {
  auto clip = std::make_shared<plat::AnimationClip>(name_);
  for (const std::string& joint : animated_) {
    const JointDef* def = skeleton_.find(joint);
    const Vector3 restPos = def ? def->rest : Vector3{};
    const Vector3 restRot = def ? def->restEuler : Vector3{};
    std::vector<plat::Keyframe<Vector3>> rot, pos;
    for (const Key& k : keys_) {
      const JointPose* jp = lookup(k.pose, joint);
      // A pose's rotation replaces the rest rotation, while its offset adds to the rest position:
      // with a rest of 30 degrees, a pose of 10 gives 10, not 40.
      rot.push_back({k.time, jp ? jp->euler : restRot});
      pos.push_back({k.time, restPos + (jp ? jp->offset : Vector3{})});
    }
    clip->addEulerKeys(joint, std::move(rot));
    clip->addPositionKeys(joint, std::move(pos));
  }
  // A spinning joint should stay out of the animated list, or it gets rotation keys twice.
  for (const auto& [joint, turns] : spins_) {
    // Eight steps a turn keep neighbouring keys 45 degrees apart, well under the half turn where
    // direction becomes ambiguous. Two turns over length 4 give 17 keys, 0.25 apart, ending at
    // 720. Counts below 1 act as 1.
    const int steps = std::max(1, turns) * 8;
    std::vector<plat::Keyframe<Vector3>> rot;
    for (int i = 0; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      rot.push_back({f * length_, Vector3{0, 0, 360.0f * static_cast<float>(std::max(1, turns)) * f}});
    }
    clip->addEulerKeys(joint, std::move(rot));
  }
  clip->setLength(length_);
  clip->wrapMode = wrap_;
  return clip;
}

}  // namespace game_assets
