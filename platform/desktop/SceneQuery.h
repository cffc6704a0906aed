#pragma once
// What the renderer walks each frame: the scene's mesh renderers, in creation order.
#include <vector>

#include "platform/core/Render.h"

namespace plat::scene {

// Fills `out` (cleared first) with every MeshRenderer on a live, active object, oldest object first (see
// MeshRenderer::all). Allocates nothing once `out` has the capacity.
void collectRenderers(std::vector<MeshRenderer*>& out);

}  // namespace plat::scene
