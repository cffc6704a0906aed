/*
 * Empties the touch area's mesh so that nothing is drawn, and puts androidTex on the badge's
 * material at start.
 */
#include "frame/CrossPromoWidgets.h"

#include "platform/core/Log.h"
#include "platform/core/Render.h"

void TouchablEcomponent::populateMesh(plat::Mesh& mesh) const {
  mesh.setVertices({});
  mesh.setColors({});
  mesh.setUVs({});
  mesh.setTriangles({});
}

void BadgeSelector::start() {
  if (!image) {
    plat::Log::warning("BadgeSelector: no image is set; the badge stays as it is");
    return;
  }
  image->material()->mainTexture = androidTex;
}
