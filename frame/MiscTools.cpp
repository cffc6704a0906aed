/*
 * Turns type names into bare class names, builds rotations about the up axis, folds integers and
 * hangs nodes under a parent. The functions do not depend on each other and keep no state; only
 * the random rotation has a side effect, as it draws from the engine's random source.
 */
#include "frame/MiscTools.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace toolsdetail {
std::string demangledClassName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must go back through free; if demangling
  // fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  // Drop the namespaces of the type itself (not of template arguments).
  int depth = 0;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Only a :: outside angle brackets moves the cut: plat::Box<plat::Vector3> gives cut 6 and so
    // Box<plat::Vector3>.
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
  }
  return full.substr(cut);
}
}  // namespace toolsdetail

plat::Vector3 MiscTools::eulerRotationToDirectionVector(plat::Vector3 eulerRotation, plat::Vector3 relativeForward) {
  // A turn about +y in the left-handed frame: +90 turns forward (+z) into right (+x).
  const double a = static_cast<double>(eulerRotation.y) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double x = relativeForward.x;
  const double z = relativeForward.z;
  return plat::Vector3{static_cast<float>(x * c + z * s), relativeForward.y, static_cast<float>(z * c - x * s)};
}

plat::Quaternion MiscTools::getRandomRotationInZXPlane() {
  const plat::Quaternion q = plat::Random::rotationUniform();
  return plat::Quaternion::euler(0, q.eulerAngles().y, 0);
}

plat::Quaternion MiscTools::getRotationToTargetPointInZXPlane(plat::Vector3 fromPosition, plat::Vector3 targetPoint) {
  plat::Vector3 d = targetPoint - fromPosition;
  d.y = 0;
  return plat::Quaternion::lookRotation(d, plat::Vector3::up());
}

int QuilloMath::pingPong(int current, int max) {
  if (max <= 0) {
    plat::Log::errorF("QuilloMath.pingPong: max must be above 0, got {0}", {max});
    return 0;
  }
  const int period = 2 * max;
  // With max 3 the period is 6: current 5 leaves 5, which is above 3 and folds to 6 - 5 = 1.
  const int r = current - (current / period) * period;
  return r > max ? period - r : r;
}

void TransformExtension::parentAndReset(plat::Transform transform, plat::Transform parent) {
  transform.setParent(parent);
  // The local values are written after setParent, since they are relative to the new parent.
  transform.setLocalPosition(plat::Vector3::zero());
  transform.setLocalScale(plat::Vector3::one());
  transform.setLocalRotation(parent.localRotation());
}
