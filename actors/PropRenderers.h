#pragma once
// Shows or hides a prop copy by its mesh renderers: the root's and its direct children's (deeper nodes
// keep theirs). A null object is left alone.
#include "platform/core/Object.h"
#include "platform/core/Render.h"

inline void setPropRenderers(plat::SceneObject obj, bool on) {
  if (!obj) return;
  if (auto* r = obj.getComponent<plat::MeshRenderer>()) r->enabled = on;
  plat::Transform t = obj.transform();
  for (int i = 0, n = t.childCount(); i < n; ++i)
    if (auto* r = t.child(i).object().getComponent<plat::MeshRenderer>()) r->enabled = on;
}
