// Freezing a font engine's text into one 3D object of an entity.
#include <memory>

#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"

namespace {
void setLayerOfTree(plat::Transform t, int layer) {
  if (!t) return;
  t.object().setLayer(layer);
  for (int i = 0, n = t.childCount(); i < n; ++i) setLayerOfTree(t.child(i), layer);
}
}  // namespace

int FFontEngine::createEntityFromEngineAndClear(FEntityEngine& entityEngine, plat::Vector3 position) {
  const int id = entityEngine.addEntity(EntityType::Text, position, false);
  if (id < 0) return -1;

  // A copy of the mesh object with a mesh of its own, holding the text as it stands now.
  m_spriteEngine->update();
  plat::SceneObject copy = m_spriteEngine->cloneAsSceneProp();
  auto frozen = std::make_shared<plat::Mesh>();
  frozen->setVertices(m_spriteEngine->m_vertices);
  frozen->setColors(m_spriteEngine->m_colors);
  frozen->setUVs(m_spriteEngine->m_UVs);
  frozen->setTriangles(m_spriteEngine->m_triIndices);
  if (auto* renderer = copy.getComponent<plat::MeshRenderer>()) renderer->mesh = frozen;

  // The entity's object is made from the copy, which keeps the engine's orientation under it.
  auto tmpl = std::make_shared<plat::Template>("FontEngineClone", [copy](plat::SceneObject root) {
    if (!copy.alive()) return;
    plat::SceneObject part = plat::SceneObject::instantiate(copy);
    part.transform().setParent(root.transform(), false);
  });
  plat::SceneObject obj = entityEngine.createEntitySceneProp(id, tmpl, 1, "FontEngineClone");
  // The renderer sits on the copy below the entity's object: it draws on the entity engine's render
  // layer too, not on the font's.
  setLayerOfTree(obj.transform(), obj.layer());
  plat::SceneObject::destroy(copy);
  clear();
  return id;
}
