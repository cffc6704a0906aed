#pragma once
// Jointed figures: a skeleton of named nodes, one body mesh that follows the joints, and clips made of
// whole poses.
//
// The body of a figure is one mesh on one node (the game switches, tints and textures it through that
// node alone), so its parts cannot simply hang off the joints as separate renderers. `BodySkin` keeps
// every part's vertices in its joint's space and, just before a renderer draws a frame, writes them into
// the body node's space: a rigid skin. Nothing but drawing reads the moved vertices, so a headless run
// never moves them (the body's mesh keeps the last pose drawn, the rest pose at first).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/MeshBuilder.h"
#include "platform/core/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace game_assets {

struct JointDef {
  std::string path;        // below the model's root, parents listed before children
  plat::Vector3 rest;      // local position
  plat::Vector3 restEuler; // local rotation, degrees
};

class Skeleton {
 public:
  explicit Skeleton(std::vector<JointDef> joints) : joints_(std::move(joints)) {}
  // Makes every joint's node under `root` (and any missing parent on the way), in its rest pose.
  void build(plat::SceneObject root) const;
  const JointDef* find(std::string_view path) const;
  const std::vector<JointDef>& joints() const { return joints_; }
  // The joint's rest transform relative to `ancestor` (a joint path, "" for the root).
  plat::Matrix4 restRelative(std::string_view path, std::string_view ancestor) const;

 private:
  plat::Matrix4 restLocal(std::string_view path) const;
  std::vector<JointDef> joints_;
};

// Which vertices of a body follow which joint.
struct SkinPart {
  std::string joint;  // path below the body node; "" for the body node itself
  int first = 0;
  int count = 0;
};

struct SkinData {
  std::vector<plat::Vector3> positions;  // in each part's joint space
  std::vector<plat::Vector3> normals;
  std::vector<SkinPart> parts;
};

// Collects a body part by part; each part is built in its joint's own space.
class SkinBuilder {
 public:
  SkinBuilder(const Skeleton& skeleton, std::string bodyPath, bool withColors);
  // Parts that follow: built around this joint (a path below the root, as in the skeleton).
  MeshBuilder& part(const std::string& jointPath);
  // The body's mesh in its rest pose, and the data the skin moves it with.
  struct Result {
    std::shared_ptr<plat::Mesh> mesh;
    std::shared_ptr<const SkinData> skin;
  };
  Result finish();

 private:
  void closePart();
  const Skeleton& skeleton_;
  std::string body_;
  MeshBuilder mesh_;
  std::vector<SkinPart> parts_;
  std::string current_;
  int start_ = 0;
};

class BodySkin : public plat::Behaviour {
 public:
  BodySkin() = default;
  explicit BodySkin(std::shared_ptr<const SkinData> data) : data_(std::move(data)) {}
  ~BodySkin() override;
  std::unique_ptr<plat::Component> clone() const override;

  // Takes a mesh of its own (a copy shares the original's) and starts following the joints.
  void awake() override;
  void onDestroy() override;
  // Writes the parts where their joints are now (nothing when no joint has moved since the last call).
  // The skin system calls it just before each frame a renderer draws.
  void deform();
  bool following() const { return !joints_.empty(); }

 private:
  bool resolve();
  std::shared_ptr<const SkinData> data_;
  plat::MeshRenderer* renderer_ = nullptr;
  std::vector<plat::Transform> joints_;  // per part; the body node itself for ""
  std::vector<plat::Matrix4> placed_;  // per part: where deform last put it, in the body's space
  std::shared_ptr<plat::Mesh> written_;  // the mesh deform last wrote, and its version then
  uint64_t writtenVersion_ = 0;
  bool registered_ = false;
  bool warned_ = false;
};

// --- clips ---

// One joint of a pose: its rotation (degrees) and an offset from its rest position.
struct JointPose {
  std::string joint;
  plat::Vector3 euler;
  plat::Vector3 offset;
};
using Pose = std::vector<JointPose>;

// The left-right mirror of a pose ("Left" and "Right" swapped in the joint names).
Pose mirrored(const Pose& p);
// The two poses joined; where both name a joint, the second wins.
Pose merged(const Pose& a, const Pose& b);

// A clip made of poses at times. Every animated joint of the skeleton gets a track in every clip (its
// rest pose where a key leaves it out), so a cross-fade never leaves a joint where another clip put it.
class ClipMaker {
 public:
  ClipMaker(const Skeleton& skeleton, std::vector<std::string> animated, std::string name, float length);
  ClipMaker& key(float time, const Pose& pose);
  ClipMaker& wrap(plat::WrapMode m) { wrap_ = m; return *this; }
  // A joint turning steadily about its local z through whole turns over the clip (a wind-up key).
  ClipMaker& spin(std::string joint, int turns);
  std::shared_ptr<plat::AnimationClip> make() const;

 private:
  struct Key {
    float time;
    Pose pose;
  };
  const Skeleton& skeleton_;
  std::vector<std::string> animated_;
  std::string name_;
  float length_;
  plat::WrapMode wrap_ = plat::WrapMode::Default;
  std::vector<Key> keys_;
  std::vector<std::pair<std::string, int>> spins_;
};

// The joint paths the tenor and the fat lady share, from the model's root.
namespace build::joints {
inline const std::string kSpine = "Spine";
inline const std::string kSpine1 = kSpine + "/Spine1";
inline const std::string kSpine2 = kSpine1 + "/Spine2";
inline const std::string kNeck = kSpine2 + "/Neck";
inline const std::string kHead = kNeck + "/Head";
inline const std::string kLArm = kSpine2 + "/LeftArm";
inline const std::string kLFore = kLArm + "/LeftForeArm";
inline const std::string kLHand = kLFore + "/LeftHand";
inline const std::string kRArm = kSpine2 + "/RightArm";
inline const std::string kRFore = kRArm + "/RightForeArm";
inline const std::string kRHand = kRFore + "/RightHand";
}  // namespace build::joints

}  // namespace game_assets
