/*
 * Makes a copy of the phantom template, shifts it sideways to suit the screen's shape and sends it
 * the message that starts its peek.
 */
#include "battle/PhantomEntityLogic.h"

#include "battle/BattleParams.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

PhantomEntityLogic::PhantomEntityLogic(IScene* scene, FEntityEngine* engine, std::shared_ptr<plat::Template> tmpl,
                                       plat::Vector3 position)
    : BasicLogic(scene) {
  (void)engine;
  (void)tmpl;
  (void)position;
}

plat::Vector3 PhantomEntityLogic::placeFor(plat::Vector3 own, float aspect, bool tallScreen) {
  // The aspect outranks the flag: 16:9, about 1.78, gives x -20.5 whatever tallScreen says, while
  // 1.5 gives -16 only with the flag set.
  if (aspect > kWideAspect) return {kWideX, own.y, kZ};
  if (tallScreen) return {kTallX, own.y, kZ};
  return own;
}

void PhantomEntityLogic::initialize(const std::shared_ptr<plat::Template>& tmpl) {
  if (!tmpl) {
    plat::Log::warning("PhantomEntityLogic: no phantom template; the figure does not appear");
    return;
  }
  // The copy comes at the template's own place and turn; then it is moved for the screen.
  plat::SceneObject copy = plat::SceneObject::instantiate(tmpl);
  const plat::Camera* cam = plat::Camera::main();
  // Without a main camera the aspect is 0, so the screen flag alone decides the place.
  const float aspect = cam ? cam->aspect() : 0;
  copy.transform().setPosition(placeFor(copy.transform().position(), aspect, BattleParams::IPHONE_ASPECT_RATIO));
  p_sceneProp = copy;
  copy.sendMessage("peek");
}
