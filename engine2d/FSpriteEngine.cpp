#include "engine2d/FSpriteEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine2d/AliveList.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

using plat::Color;
using plat::Quaternion;
using plat::Vector2;
using plat::Vector3;

namespace {

// Degrees per radian, as the offsets' angles are stored.
constexpr float kRadToDeg = 57.29578f;
// The mesh is never culled: its bounds are 9999 on every axis around the origin.
constexpr float kBoundsSize = 9999.0f;

size_t idx(int i) { return static_cast<size_t>(i); }

// Stable ascending sort of ids by keys, bottom-up merge through scratch arrays of the same length.
// It gives exactly the order of ToolBox::sortTable's insertion sort (an entry passes another only when
// that one's key is strictly greater) in n log n steps instead of n squared.
void stableSortByKeys(std::vector<int>& ids, std::vector<float>& keys, std::vector<int>& idsTmp,
                      std::vector<float>& keysTmp) {
  const size_t n = ids.size();
  int* srcIds = ids.data();
  float* srcKeys = keys.data();
  int* dstIds = idsTmp.data();
  float* dstKeys = keysTmp.data();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi) {
        // The right run goes first only on a strictly smaller key, so equal keys keep their order.
        if (srcKeys[b] < srcKeys[a]) {
          dstIds[out] = srcIds[b];
          dstKeys[out++] = srcKeys[b++];
        } else {
          dstIds[out] = srcIds[a];
          dstKeys[out++] = srcKeys[a++];
        }
      }
      for (; a < mid; ++a, ++out) {
        dstIds[out] = srcIds[a];
        dstKeys[out] = srcKeys[a];
      }
      for (; b < hi; ++b, ++out) {
        dstIds[out] = srcIds[b];
        dstKeys[out] = srcKeys[b];
      }
    }
    std::swap(srcIds, dstIds);
    std::swap(srcKeys, dstKeys);
  }
  if (srcIds != ids.data()) {
    std::copy_n(srcIds, n, ids.data());
    std::copy_n(srcKeys, n, keys.data());
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

FSpriteEngine::FSpriteEngine(std::string materialPath, plat::Camera* camera, int layer, int maxSpriteAmount,
                             int textureWidth, int textureHeight, bool dynamicMeshResizing, bool setUpTweener) {
  m_globalScale = 1;
  m_outOfScreen = Vector3{0, 0, 0};
  m_materialPath = std::move(materialPath);
  if (maxSpriteAmount < 0) {
    plat::Log::errorF("FSpriteEngine \"{0}\": a table of {1} sprites makes no sense; it gets none",
                      {m_materialPath, maxSpriteAmount});
    maxSpriteAmount = 0;
  }
  if (textureWidth <= 0 || textureHeight <= 0) {
    plat::Log::errorF("FSpriteEngine \"{0}\": atlas size {1} x {2} is not positive; using 1 for the bad side",
                      {m_materialPath, textureWidth, textureHeight});
    textureWidth = std::max(textureWidth, 1);
    textureHeight = std::max(textureHeight, 1);
  }
  m_maxSpriteAmount = maxSpriteAmount;
  m_textureWidth = textureWidth;
  m_textureHeight = textureHeight;
  m_useDynamicMeshResizing = dynamicMeshResizing;

  m_sprites.resize(idx(maxSpriteAmount));
  m_freeList.resize(idx(maxSpriteAmount));
  for (int i = 0; i < maxSpriteAmount; ++i) {
    FSprite& s = m_sprites[idx(i)];
    s.children.assign(idx(initialChildSpace), -1);
    // The first tween links are reserved here, so adding a tween in play allocates nothing.
    if (setUpTweener) s.tweens.assign(idx(tweenListStep), FSpriteTween{});
    s.vertDataId = i;
    m_freeList[idx(i)] = i;
  }
  m_freeCount = maxSpriteAmount;
  m_aliveList.assign(idx(maxSpriteAmount), -1);
  m_aliveCount = 0;
  m_passList.assign(idx(maxSpriteAmount), -1);
  m_geometryQueue.assign(idx(maxSpriteAmount), -1);
  m_inGeometryQueue.assign(idx(maxSpriteAmount), 0);
  m_sortIds.assign(idx(maxSpriteAmount), 0);
  m_sortKeys.assign(idx(maxSpriteAmount), 0.0f);
  m_sortIdsTmp.assign(idx(maxSpriteAmount), 0);
  m_sortKeysTmp.assign(idx(maxSpriteAmount), 0.0f);
  if (setUpTweener) {
    m_useTweener = true;
    m_tweener = std::make_unique<FTweener>(maxSpriteAmount);
  }
  FSpriteEngine::initialize(camera, layer);
}

FSpriteEngine::~FSpriteEngine() = default;

void FSpriteEngine::initialize(plat::Camera* camera, int layer) {
  m_currentCam = camera;
  m_cameraObject = camera ? camera->object() : plat::SceneObject{};
  if (!m_transformHelper.alive())
    m_transformHelper = plat::SceneObject::create("SpriteTransformHelper", Vector3{0, 0, 0}, Quaternion::identity());

  // Built again (by a derived engine): the earlier mesh object goes.
  if (m_sceneProp.alive()) plat::SceneObject::destroy(m_sceneProp);
  m_sceneProp = plat::SceneObject::create("FSpriteEngine");
  if (layer < 0 || layer > 31) {
    plat::Log::errorF("FSpriteEngine \"{0}\": layer {1} is not a layer (0 to 31); using 0", {m_materialPath, layer});
    layer = 0;
  }
  m_sceneProp.setLayer(layer);
  m_mesh = std::make_shared<plat::Mesh>();
  m_mesh->markDynamic();
  m_material = plat::Resources::load<plat::Material>(m_materialPath);
  if (auto* renderer = m_sceneProp.addComponent<plat::MeshRenderer>()) {
    renderer->mesh = m_mesh;
    renderer->setSharedMaterial(m_material);
  }
  plat::Transform t = m_sceneProp.transform();
  t.setPosition(Vector3{0, 0, 0});
  t.setRotation(m_cameraObject.alive() ? m_cameraObject.transform().rotation() : Quaternion::identity());
  m_updateBillboardRotation = true;

  const int quads = m_useDynamicMeshResizing ? 1 : m_maxSpriteAmount;
  if (m_useDynamicMeshResizing) {
    // Room for a full table, so that relaying the mesh after adds and removes does not allocate.
    m_vertices.reserve(idx(4 * m_maxSpriteAmount));
    m_UVs.reserve(idx(4 * m_maxSpriteAmount));
    m_colors.reserve(idx(4 * m_maxSpriteAmount));
    m_triIndices.reserve(idx(6 * m_maxSpriteAmount));
  }
  m_vertices.assign(idx(4 * quads), m_outOfScreen);
  m_UVs.assign(idx(4 * quads), Vector2{});
  m_colors.assign(idx(4 * quads), Color{0, 0, 0, 0});
  m_triIndices.assign(idx(6 * quads), 0);
  for (int k = 0; k < quads; ++k) writeTriangles(k);
  m_vertsChanged = m_uvsChanged = m_colorsChanged = true;
  m_vertCountChanged = false;
  m_destroyed = false;
  uploadAll();
  m_mesh->setTriangles(m_triIndices);
  setMeshBounds();
  m_aliveSprites = 0;
}

void FSpriteEngine::setMeshBounds() {
  if (m_mesh) m_mesh->setBounds(plat::Bounds{Vector3{0, 0, 0}, Vector3{kBoundsSize, kBoundsSize, kBoundsSize} * 0.5f});
}

void FSpriteEngine::uploadAll() {
  if (!m_mesh) return;
  m_mesh->setVertices(m_vertices);
  m_mesh->setColors(m_colors);
  m_mesh->setUVs(m_UVs);
  m_vertsWritten = m_uvsWritten = m_colorsWritten = Written{};
}

namespace {

// The mesh's array made equal to `from` by copying what was written since it was last made equal (all
// of it when the sizes differ, after a relayout or when the mesh was emptied).
template <class T, class W>
void upload(std::vector<T>& to, const std::vector<T>& from, W& written) {
  if (to.size() != from.size()) {
    to = from;
  } else if (written.lo < written.hi) {
    const auto lo = static_cast<std::ptrdiff_t>(written.lo);
    const auto hi = static_cast<std::ptrdiff_t>(std::min(written.hi, from.size()));
    if (lo < hi) std::copy(from.begin() + lo, from.begin() + hi, to.begin() + lo);
  }
  written = W{};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Engine-wide operations

void FSpriteEngine::setEngineRotation(Quaternion rotation) {
  if (m_sceneProp.alive()) m_sceneProp.transform().setRotation(rotation);
  updateBillboardCamera();
}

void FSpriteEngine::updateBillboardCamera() {
  for (int i = 0; i < m_aliveCount; ++i) {
    const int id = m_aliveList[idx(i)];
    FSprite& s = at(id);
    if (!s.alive || !s.billboard) continue;
    setGeometryUpdateFlagImpl(id);
    s.updateRotations = true;
  }
  m_updateBillboardRotation = true;
}

void FSpriteEngine::clear() {
  for (int i = 0; i < m_maxSpriteAmount; ++i) {
    FSprite& s = at(i);
    s.alive = false;
    if (m_useDynamicMeshResizing) {
      m_vertCountChanged = true;  // the next update lays out an empty mesh
    } else if (hasQuad(s)) {
      moveQuadOffScreen(s.vertDataId);
      m_vertsChanged = true;
    }
    m_freeList[idx(i)] = i;
    // A reused slot inherits nothing: tween links (and their tweens) and tree links go with the sprite.
    removeTweensImpl(i);
    std::fill(s.children.begin(), s.children.end(), -1);
    s.childAmount = 0;
    s.parent = -1;
    s.firstParent = -1;
  }
  std::fill(m_aliveList.begin(), m_aliveList.end(), -1);
  m_aliveCount = 0;
  m_freeCount = m_maxSpriteAmount;
  m_vertsChanged = m_uvsChanged = m_colorsChanged = true;
  m_aliveSprites = 0;
}

void FSpriteEngine::destroy() {
  if (m_mesh) {
    m_mesh->setVertices({});
    m_mesh->setColors({});
    m_mesh->setUVs({});
    m_mesh->setTriangles({});
  }
  if (m_sceneProp.alive()) plat::SceneObject::destroy(m_sceneProp);
  m_destroyed = true;
}

plat::SceneObject FSpriteEngine::cloneAsSceneProp() { return plat::SceneObject::instantiate(m_sceneProp); }

// ---------------------------------------------------------------------------------------------------
// The per-step pipeline

void FSpriteEngine::update() {
  // 1. Tweens: step the pool, then write the values into every sprite that was alive when the pass
  //    began and still is at its turn (sprites may go during the pass: remove-after-tween links).
  //    Tweens call nothing back, so with no sprite linked to one there is nothing to write.
  if (m_useTweener && m_tweener && m_tweenLinks == 0) {
    m_tweener->update();
  } else if (m_useTweener && m_tweener) {
    const int count = m_aliveCount;
    std::copy_n(m_aliveList.begin(), count, m_passList.begin());
    m_tweener->update();
    for (int i = 0; i < count; ++i) {
      const int id = m_passList[idx(i)];
      const FSprite& s = at(id);
      if (s.alive && s.tweenAmount > 0) getTweenedValuesImpl(id);
    }
  }

  // 2. Dynamic resizing lays the mesh out afresh after an add or remove.
  if (!m_useDynamicMeshResizing) {
    m_vertCountChanged = false;
  } else if (m_vertCountChanged) {
    m_vertDataCount = 0;
    const size_t quads = idx(m_aliveSprites);
    m_vertices.assign(quads * 4, m_outOfScreen);
    m_colors.assign(quads * 4, Color{0, 0, 0, 0});
    m_UVs.assign(quads * 4, Vector2{});
    m_vertsWritten.all(m_vertices.size());
    m_colorsWritten.all(m_colors.size());
    m_uvsWritten.all(m_UVs.size());
    m_triIndices.assign(quads * 6, 0);
    // Quad slots of the old layout mean nothing now; the sprites laid out below get new ones.
    for (FSprite& s : m_sprites) s.vertDataId = -1;
    // The old mesh is replaced by the new arrays as a whole.
    m_vertsChanged = m_colorsChanged = m_uvsChanged = true;
  }

  // 3. Re-sort: quad slots by ascending sort value, equal values in id order.
  if (m_sortMesh) {
    std::fill(m_vertices.begin(), m_vertices.end(), m_outOfScreen);
    m_vertsWritten.all(m_vertices.size());
    m_vertsChanged = true;
    for (int i = 0; i < m_maxSpriteAmount; ++i) {
      m_sortIds[idx(i)] = i;
      m_sortKeys[idx(i)] = at(i).sortValue;
    }
    stableSortByKeys(m_sortIds, m_sortKeys, m_sortIdsTmp, m_sortKeysTmp);
    for (int rank = 0; rank < m_maxSpriteAmount; ++rank) at(m_sortIds[idx(rank)]).vertDataId = rank;
  }

  // 4. Recompute every flagged root with its whole tree. A relayout or a re-sort takes every root, in
  //    the live list's order (the relayout hands out quad slots in it); otherwise only the queued
  //    flagged roots, whose trees write their own quads whatever the order.
  const bool everyRoot = m_vertCountChanged || m_sortMesh;
  const int walked = everyRoot ? m_aliveCount : m_geometryQueued;
  for (int i = 0; i < walked; ++i) {
    const int id = everyRoot ? m_aliveList[idx(i)] : m_geometryQueue[idx(i)];
    FSprite& s = at(id);
    if (!s.alive || s.parent != -1) continue;
    if (!s.updateGeometry && !everyRoot) continue;
    s.inheritedScale = 1;
    s.inheritedRotation = Quaternion::identity();
    if (s.updateRotations) {
      if (m_2dMode) updateSpriteRotation2d(id);
      else updateSpriteRotation(id);
    }
    updateSpriteGeometry(id);
    if (s.childAmount > 0) {
      s.inheritedChildScale = 1;
      s.inheritedChildRotation = Quaternion::identity();
      s.inheritedChildAngle = 0;
      if (m_2dMode) updateChildrenHierarchy2d(id);
      else updateChildrenHierarchy(id);
    }
    s.updateRotations = false;
  }
  // What is still flagged (a child whose root was not recomputed) stays queued.
  int kept = 0;
  for (int i = 0; i < m_geometryQueued; ++i) {
    const int id = m_geometryQueue[idx(i)];
    if (at(id).updateGeometry) m_geometryQueue[idx(kept++)] = id;
    else m_inGeometryQueue[idx(id)] = 0;
  }
  m_geometryQueued = kept;

  // 5. Upload only what changed.
  if (!m_destroyed && m_mesh) {
    if (m_vertsChanged) {
      upload(m_mesh->verticesMutable(), m_vertices, m_vertsWritten);
      m_mesh->markVerticesChanged();
    }
    if (m_colorsChanged) {
      upload(m_mesh->colorsMutable(), m_colors, m_colorsWritten);
      m_mesh->markColorsChanged();
    }
    if (m_uvsChanged) {
      upload(m_mesh->uvsMutable(), m_UVs, m_uvsWritten);
      m_mesh->markUVsChanged();
    }
  }
  m_vertsChanged = m_colorsChanged = m_uvsChanged = false;

  // 6. Triangles after a relayout or a re-sort.
  if (m_useDynamicMeshResizing && m_vertCountChanged) {
    if (!m_destroyed && m_mesh) m_mesh->setTriangles(m_triIndices);
    setMeshBounds();
    m_vertCountChanged = false;
  }
  if (m_sortMesh) {
    if (!m_destroyed && m_mesh) m_mesh->setTriangles(m_triIndices);
    setMeshBounds();
  }
  m_sortMesh = false;
}

// ---------------------------------------------------------------------------------------------------
// Geometry

void FSpriteEngine::writeTriangles(int slot) {
  const size_t t = idx(slot) * 6;
  if (slot < 0 || t + 6 > m_triIndices.size()) return;
  const int v = slot * 4;
  m_triIndices[t + 0] = v;
  m_triIndices[t + 1] = v + 1;
  m_triIndices[t + 2] = v + 3;
  m_triIndices[t + 3] = v + 3;
  m_triIndices[t + 4] = v + 1;
  m_triIndices[t + 5] = v + 2;
}

void FSpriteEngine::moveQuadOffScreen(int slot) {
  const size_t k = idx(slot) * 4;
  if (slot < 0 || k + 4 > m_vertices.size()) return;
  for (size_t j = 0; j < 4; ++j) m_vertices[k + j] = m_outOfScreen;
  m_vertsWritten.add(k, 4);
}

void FSpriteEngine::updateSpriteGeometry(int id) {
  FSprite& s = at(id);
  if (m_useDynamicMeshResizing && m_vertCountChanged) {
    if (m_vertDataCount < quadSlots()) {
      s.vertDataId = m_vertDataCount++;
      setSpriteFrameImpl(id, s.frame);
      setSpriteColorImpl(id, s.color, true, false);
      writeTriangles(s.vertDataId);
    } else {
      s.vertDataId = -1;  // more sprites in trees than were counted alive: this one is not drawn
    }
  }
  if (m_sortMesh) {
    setSpriteFrameImpl(id, s.frame);
    // With children: colour-inheriting children take this sprite's whole colour, alpha included.
    setSpriteColorImpl(id, s.color, true, true);
  }
  if (hasQuad(s)) {
    const size_t k = idx(s.vertDataId) * 4;
    m_vertsWritten.add(k, 4);
    if (s.invisible) {
      for (size_t j = 0; j < 4; ++j) m_vertices[k + j] = m_outOfScreen;
    } else {
      const float h = m_globalScale * s.inheritedScale * s.scale * 0.5f;
      const Vector3 up = s.relUp * (h * s.height);
      const Vector3 left = s.relRight * (h * s.width);
      const Vector3 p = s.globalPos;
      m_vertices[k + 0] = p + up - left;  // top right
      m_vertices[k + 1] = p - up - left;  // bottom right
      m_vertices[k + 2] = p - up + left;  // bottom left
      m_vertices[k + 3] = p + up + left;  // top left
    }
  }
  m_vertsChanged = true;
  s.updateGeometry = false;
}

void FSpriteEngine::updateSpriteRotation2d(int id) {
  FSprite& s = at(id);
  if (s.invisible) return;
  float a = s.angle;
  if (s.p_inheritParentRotation && s.parent >= 0) a += s.inheritedAngle;
  const float up = -a * plat::kDeg2Rad;
  const float right = (90 - a) * plat::kDeg2Rad;
  s.relUp = Vector3{std::sin(up), std::cos(up), 0};
  s.relRight = -Vector3{std::sin(right), std::cos(right), 0};
}

Quaternion FSpriteEngine::billboardRotation() {
  if (m_updateBillboardRotation) {
    const Quaternion mesh = m_sceneProp.alive() ? m_sceneProp.transform().rotation() : Quaternion::identity();
    const Quaternion cam = m_cameraObject.alive() ? m_cameraObject.transform().rotation() : Quaternion::identity();
    m_billboardRotation = Quaternion::inverse(mesh) * cam;
    m_updateBillboardRotation = false;
  }
  return m_billboardRotation;
}

void FSpriteEngine::updateSpriteRotation(int id) {
  FSprite& s = at(id);
  if (s.invisible) return;
  Quaternion r;
  if (s.billboard) r = billboardRotation();
  else if (s.p_inheritParentRotation && s.parent >= 0) r = s.inheritedRotation * s.rotation;
  else r = s.rotation;
  s.relUp = r * Vector3::up();
  s.relRight = -(r * Vector3::right());
}

void FSpriteEngine::updateChildrenHierarchy2d(int id) {
  FSprite& parent = at(id);
  for (int i = 0; i < parent.childAmount; ++i) {
    const int cid = parent.children[idx(i)];
    if (!inTable(cid) || !at(cid).alive) continue;
    FSprite& c = at(cid);
    c.inheritedScale = c.p_inheritParentScale ? parent.inheritedScale * parent.scale : 1.0f;
    c.inheritedChildScale = parent.inheritedChildScale * parent.childScale;
    c.inheritedChildAngle = parent.inheritedChildAngle + parent.childAngle;
    if (c.localPos == Vector3{0, 0, 0}) {
      c.globalPos = parent.globalPos;
    } else {
      // The offset keeps its length and direction, turned by the inherited child angle (counter-
      // clockwise) and scaled; it stays in the parent's plane.
      const float theta = (c.angleToParent - c.inheritedChildAngle) * plat::kDeg2Rad;
      const float dist = c.childScale * c.inheritedChildScale * c.distToParent;
      c.globalPos = parent.globalPos + Vector3{std::sin(theta), std::cos(theta), 0} * dist;
    }
    if (parent.updateRotations) {
      c.inheritedAngle = c.p_inheritParentRotation ? parent.inheritedAngle + parent.angle : 0.0f;
      c.updateRotations = true;
    }
    if (c.updateRotations) updateSpriteRotation2d(cid);
    updateSpriteGeometry(cid);
    if (c.childAmount > 0) updateChildrenHierarchy2d(cid);
    c.updateRotations = false;
  }
}

void FSpriteEngine::updateChildrenHierarchy(int id) {
  FSprite& parent = at(id);
  for (int i = 0; i < parent.childAmount; ++i) {
    const int cid = parent.children[idx(i)];
    if (!inTable(cid) || !at(cid).alive) continue;
    FSprite& c = at(cid);
    c.inheritedScale = c.p_inheritParentScale ? parent.inheritedScale * parent.scale : 1.0f;
    c.inheritedChildScale = parent.inheritedChildScale * parent.childScale;
    c.inheritedChildRotation = parent.inheritedChildRotation * parent.childRotation;
    if (c.localPos == Vector3{0, 0, 0}) {
      c.globalPos = parent.globalPos;
    } else {
      c.globalPos = parent.globalPos + c.inheritedChildRotation * (c.localPos * c.childScale * c.inheritedChildScale);
    }
    if (parent.updateRotations) {
      c.inheritedRotation =
          c.p_inheritParentRotation ? parent.inheritedRotation * parent.rotation : Quaternion::identity();
      c.updateRotations = true;
    }
    if (c.updateRotations) updateSpriteRotation(cid);
    updateSpriteGeometry(cid);
    if (c.childAmount > 0) updateChildrenHierarchy(cid);
    c.updateRotations = false;
  }
}

// ---------------------------------------------------------------------------------------------------
// Sprites

bool FSpriteEngine::checkSprite(int id, const char* operation) const {
  if (!inTable(id)) {
    plat::Log::errorF("FSpriteEngine.{0}: sprite id {1} is outside the table of {2} (\"{3}\")",
                      {operation, id, m_maxSpriteAmount, m_materialPath});
    return false;
  }
  if (!m_sprites[idx(id)].alive) {
    plat::Log::errorF("FSpriteEngine.{0}: sprite {1} is not alive (\"{2}\")", {operation, id, m_materialPath});
    return false;
  }
  return true;
}

int FSpriteEngine::getFreeSpriteId() {
  if (m_freeCount <= 0) return -1;
  return m_freeList[idx(--m_freeCount)];
}

int FSpriteEngine::addSprite(Vector3 position, const FFrame& frame) {
  const int id = getFreeSpriteId();
  if (id < 0) return -1;
  FSprite& s = at(id);
  s.alive = true;
  s.globalPos = position;
  s.invisible = false;
  s.parent = -1;
  s.firstParent = -1;
  s.childRotation = s.inheritedRotation = s.inheritedChildRotation = s.rotation = Quaternion::identity();
  s.localPos = Vector3{0, 0, 0};
  s.childAmount = 0;
  s.childScale = 1;
  s.p_inheritParentRotation = s.p_inheritParentScale = s.p_inheritParentColor = s.p_inheritParentAlpha = false;
  s.inheritedScale = 1;
  s.sortValue = 0;
  s.angle = s.inheritedAngle = s.childAngle = s.angleToParent = s.distToParent = 0;
  s.width = static_cast<float>(frame.width);
  s.height = static_cast<float>(frame.height);
  s.billboard = m_useBillboardingAsDefault;
  if (m_useDynamicMeshResizing) s.vertDataId = -1;
  setSpriteScaleImpl(id, 1);
  setSpriteFrameImpl(id, frame);
  setSpritePositionImpl(id, position, false);
  setSpriteColorImpl(id, kSpriteDefaultTint, true, true);
  // The axes are not flagged: they are first computed when the rotation or the visibility is set or the
  // sprite gains a child.
  m_vertCountChanged = true;
  ++m_aliveSprites;
  m_aliveList[idx(m_aliveCount++)] = id;
  return id;
}

void FSpriteEngine::removeSprite(int id) {
  if (!checkSprite(id, "removeSprite")) return;
  removeSpriteImpl(id);
}

void FSpriteEngine::removeSpriteImpl(int id) {
  if (!inTable(id)) return;
  FSprite& s = at(id);
  if (!s.alive) return;
  s.alive = false;
  if (m_freeCount < m_maxSpriteAmount) m_freeList[idx(m_freeCount++)] = id;
  if (!m_useDynamicMeshResizing && hasQuad(s)) {
    moveQuadOffScreen(s.vertDataId);
    m_vertsChanged = true;
  }
  m_vertCountChanged = true;
  --m_aliveSprites;
  removeFromAliveList(m_aliveList, m_aliveCount, id);
  removeTweensImpl(id);
  // The children go the same way. This sprite is no longer alive, so they do not unlink themselves
  // from its list while it is being walked.
  for (int i = 0; i < s.childAmount; ++i) removeSpriteImpl(s.children[idx(i)]);
  // A grown list shrinks back to its first size (keeping its storage), and the count starts again.
  if (s.children.size() > idx(initialChildSpace)) s.children.resize(idx(initialChildSpace));
  std::fill(s.children.begin(), s.children.end(), -1);
  s.childAmount = 0;
  if (s.parent >= 0 && isAlive(s.parent)) removeChildFromSpriteImpl(s.parent, id);
}

void FSpriteEngine::setSpritePosition(int id, Vector3 position, bool local) {
  if (!checkSprite(id, "setSpritePosition")) return;
  setSpritePositionImpl(id, position, local);
}

void FSpriteEngine::setSpritePositionImpl(int id, Vector3 position, bool local) {
  FSprite& s = at(id);
  if (!local) {
    s.globalPos = position;
  } else {
    s.localPos = position;
    s.distToParent = std::sqrt(position.x * position.x + position.y * position.y);
    // Measured from +y towards +x.
    s.angleToParent = std::atan2(position.x, position.y) * kRadToDeg;
  }
  setGeometryUpdateFlagImpl(id);
}

void FSpriteEngine::setSpriteRotation(int id, Vector3 eulerDegrees) {
  if (!checkSprite(id, "setSpriteRotation")) return;
  setSpriteRotationImpl(id, eulerDegrees);
}

void FSpriteEngine::setSpriteRotationImpl(int id, Vector3 eulerDegrees) {
  FSprite& s = at(id);
  if (m_2dMode) s.angle = eulerDegrees.z;
  else s.rotation = Quaternion::euler(eulerDegrees);
  s.updateRotations = true;
  setGeometryUpdateFlagImpl(id);
}

void FSpriteEngine::rotateSprite(int id, Vector3 eulerDegrees) {
  if (!checkSprite(id, "rotateSprite")) return;
  const FSprite& s = at(id);
  if (m_2dMode) setSpriteRotationImpl(id, Vector3{0, 0, eulerDegrees.z + s.angle});
  else setSpriteRotationImpl(id, s.rotation.eulerAngles() + eulerDegrees);
}

void FSpriteEngine::setSpriteScale(int id, float scale) {
  if (!checkSprite(id, "setSpriteScale")) return;
  setSpriteScaleImpl(id, scale);
}

void FSpriteEngine::setSpriteScaleImpl(int id, float scale) {
  at(id).scale = scale;
  setGeometryUpdateFlagImpl(id);
}

void FSpriteEngine::setSpriteDimensions(int id, float width, float height) {
  if (!checkSprite(id, "setSpriteDimensions")) return;
  FSprite& s = at(id);
  s.width = width;
  s.height = height;
  setGeometryUpdateFlagImpl(id);
}

void FSpriteEngine::setSpriteFrame(int id, const FFrame& frame) {
  if (!checkSprite(id, "setSpriteFrame")) return;
  setSpriteFrameImpl(id, frame);
}

void FSpriteEngine::setSpriteFrameImpl(int id, const FFrame& frame) {
  FSprite& s = at(id);
  s.frame = frame;
  if (!hasQuad(s)) return;
  const float w = static_cast<float>(m_textureWidth);
  const float h = static_cast<float>(m_textureHeight);
  // Summed wide: a frame's edge near the 32-bit limits does not wrap.
  float u0 = static_cast<float>(frame.x) / w;
  float u1 = static_cast<float>(static_cast<int64_t>(frame.x) + frame.width) / w;
  float vTop = 1 - static_cast<float>(frame.y) / h;
  float vBottom = 1 - static_cast<float>(static_cast<int64_t>(frame.y) + frame.height) / h;
  if (frame.flipX) std::swap(u0, u1);
  if (frame.flipY) std::swap(vTop, vBottom);
  const size_t k = idx(s.vertDataId) * 4;
  m_UVs[k + 0] = Vector2{u1, vTop};
  m_UVs[k + 1] = Vector2{u1, vBottom};
  m_UVs[k + 2] = Vector2{u0, vBottom};
  m_UVs[k + 3] = Vector2{u0, vTop};
  m_uvsWritten.add(k, 4);
  m_uvsChanged = true;
}

void FSpriteEngine::setSpriteColor(int id, Color color, bool setAlpha, bool affectsChildren) {
  if (!checkSprite(id, "setSpriteColor")) return;
  setSpriteColorImpl(id, color, setAlpha, affectsChildren);
}

void FSpriteEngine::setSpriteColorImpl(int id, Color color, bool setAlpha, bool affectsChildren) {
  FSprite& s = at(id);
  s.color.r = color.r;
  s.color.g = color.g;
  s.color.b = color.b;
  if (setAlpha) s.color.a = color.a;
  if (hasQuad(s)) {
    // The given alpha is drawn even when it is not stored, until the quad is next written from the record.
    const size_t k = idx(s.vertDataId) * 4;
    for (size_t j = 0; j < 4; ++j) m_colors[k + j] = color;
    m_colorsWritten.add(k, 4);
    m_colorsChanged = true;
  }
  if (!affectsChildren) return;
  for (int i = 0; i < s.childAmount; ++i) {
    const int cid = s.children[idx(i)];
    if (isAlive(cid) && at(cid).p_inheritParentColor) setSpriteColorImpl(cid, color, setAlpha, true);
  }
}

void FSpriteEngine::setSpriteAlpha(int id, float alpha) {
  if (!checkSprite(id, "setSpriteAlpha")) return;
  setSpriteAlphaImpl(id, alpha);
}

void FSpriteEngine::setSpriteAlphaImpl(int id, float alpha) {
  FSprite& s = at(id);
  s.color.a = alpha;
  if (hasQuad(s)) {
    const size_t k = idx(s.vertDataId) * 4;
    for (size_t j = 0; j < 4; ++j) m_colors[k + j] = s.color;
    m_colorsWritten.add(k, 4);
    m_colorsChanged = true;
  }
  for (int i = 0; i < s.childAmount; ++i) {
    const int cid = s.children[idx(i)];
    if (isAlive(cid) && at(cid).p_inheritParentAlpha) setSpriteAlphaImpl(cid, alpha);
  }
}

void FSpriteEngine::setSpriteVisibility(int id, bool visible, bool assignToChildren) {
  if (!checkSprite(id, "setSpriteVisibility")) return;
  setSpriteVisibilityImpl(id, visible, assignToChildren);
}

void FSpriteEngine::setSpriteVisibilityImpl(int id, bool visible, bool assignToChildren) {
  setGeometryUpdateFlagImpl(id);
  FSprite& s = at(id);
  s.updateRotations = true;
  s.invisible = !visible;
  if (!assignToChildren) return;
  for (int i = 0; i < s.childAmount; ++i) {
    const int cid = s.children[idx(i)];
    if (isAlive(cid)) setSpriteVisibilityImpl(cid, visible, true);
  }
}

bool FSpriteEngine::getSpriteInvisibility(int id) const {
  if (!checkSprite(id, "getSpriteInvisibility")) return false;
  return m_sprites[idx(id)].invisible;
}

void FSpriteEngine::setSpriteOrder(int id, int zValue, bool assignToChildren) {
  if (!checkSprite(id, "setSpriteOrder")) return;
  setSpriteOrderImpl(id, zValue, assignToChildren);
}

void FSpriteEngine::setSpriteOrderImpl(int id, int zValue, bool assignToChildren) {
  if (m_useDynamicMeshResizing) return;  // the relayout decides the order there
  FSprite& s = at(id);
  s.sortValue = static_cast<float>(zValue);
  if (assignToChildren) {
    for (int i = 0; i < s.childAmount; ++i) {
      const int cid = s.children[idx(i)];
      if (isAlive(cid)) setSpriteOrderImpl(cid, zValue, true);
    }
  }
  m_sortMesh = true;
}

void FSpriteEngine::setSpriteBillboarding(int id, bool billboard) {
  if (!checkSprite(id, "setSpriteBillboarding")) return;
  at(id).billboard = billboard;
}

int FSpriteEngine::findSpriteIdWithVertDataId(int vertDataId) const {
  for (int i = 0; i < m_maxSpriteAmount; ++i)
    if (m_sprites[idx(i)].vertDataId == vertDataId) return i;
  return -1;
}

void FSpriteEngine::setGeometryUpdateFlag(int id) {
  if (!checkSprite(id, "setGeometryUpdateFlag")) return;
  setGeometryUpdateFlagImpl(id);
}

void FSpriteEngine::setGeometryUpdateFlagImpl(int id) {
  FSprite& s = at(id);
  s.updateGeometry = true;
  queueGeometry(id);
  if (s.firstParent >= 0 && inTable(s.firstParent)) {
    at(s.firstParent).updateGeometry = true;
    queueGeometry(s.firstParent);
  }
}

void FSpriteEngine::queueGeometry(int id) {
  uint8_t& queued = m_inGeometryQueue[idx(id)];
  if (queued) return;
  queued = 1;
  m_geometryQueue[idx(m_geometryQueued++)] = id;
}

void FSpriteEngine::setSpriteTriangleData(int id) {
  if (!checkSprite(id, "setSpriteTriangleData")) return;
  const FSprite& s = at(id);
  if (s.vertDataId >= 0) writeTriangles(s.vertDataId);
}
