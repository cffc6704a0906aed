#pragma once
// A sprite engine draws a fixed table of textured quads cut from one atlas as one dynamic mesh with one
// material, on one layer, for one camera. Sprites are addressed by integer ids handed out from a free-id
// stack (the highest id first, a freed id again first); -1 means "no sprite" (the table is full).
//
// Sprites can be linked into parent-child trees (a child keeps an offset from its parent and can take
// its rotation, scale, colour and alpha; the parent can turn and scale all its children's offsets) and
// animated by tweens of the engine's own FTweener, which update() writes into the sprites.
//
// Two modes: 2D, where a sprite's rotation is one angle about the view axis (y up, positive angles turn
// counter-clockwise), and 3D, where it is a full rotation and sprites may face the camera.
//
// Every id handed to an operation is checked: one outside the table, -1 or a free slot gets an error
// line and changes nothing. New sprites are tinted kSpriteDefaultTint (see SpriteTint.h), which draws the
// art as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine2d/FFrame.h"
#include "engine2d/FTweener.h"
#include "engine2d/SpriteTint.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Render.h"

namespace plat {
class Camera;
}

// One tween link of a sprite: a tween of the engine's tweener and what it drives.
struct FSpriteTween {
  int tweenId = -1;
  TweenProperty property = TweenProperty::position;
  bool removeSpriteAfterTween = false;  // the sprite goes when this link is dropped
};

// One slot of the sprite table. Game code addresses sprites by id; other parts of the 2D engine read
// the records directly.
struct FSprite {
  bool alive = false;
  bool updateGeometry = false;   // the quad is recomputed at the next update
  bool updateRotations = false;  // the axes are recomputed at the next update
  bool invisible = false;        // the quad is collapsed onto the off-screen point
  bool billboard = false;        // 3D mode: faces the camera
  // Read by the per-step passes over every sprite: kept beside `alive`, in the record's first bytes.
  int parent = -1;
  int tweenAmount = 0;           // live links at the front of `tweens`
  plat::Vector3 globalPos;       // centre of the quad in the engine's space
  plat::Vector3 localPos;        // offset from the parent as last given
  float angle = 0;               // own rotation, 2D
  float inheritedAngle = 0;      // taken from the parent, 2D
  float angleToParent = 0;       // direction of localPos, atan2(x, y) in degrees: 0 along +y, + towards +x
  float distToParent = 0;        // length of (localPos.x, localPos.y)
  plat::Quaternion rotation;           // own rotation, 3D
  plat::Quaternion inheritedRotation;  // taken from the parent, 3D
  plat::Vector3 relUp;           // the quad's up axis
  plat::Vector3 relRight;        // towards the quad's left edge (the negated right axis)
  float width = 0, height = 0;   // atlas pixels
  float scale = 0;
  float inheritedScale = 0;
  plat::Color color{0, 0, 0, 0};
  FFrame frame;
  int vertDataId = -1;           // quad slot in the mesh arrays; -1 while it has none
  float sortValue = 0;           // draw-order key, ascending
  int firstParent = -1;          // root of the tree, -1 for a root
  std::vector<int> children;     // ids; entries past childAmount are -1
  int childAmount = 0;
  plat::Quaternion childRotation, inheritedChildRotation;  // turn the children's offsets, 3D
  float childScale = 0, inheritedChildScale = 0;            // scale the children's offsets
  bool p_inheritParentRotation = false;
  bool p_inheritParentScale = false;
  bool p_inheritParentColor = false;
  bool p_inheritParentAlpha = false;
  float childAngle = 0, inheritedChildAngle = 0;  // turn the children's offsets, 2D
  std::vector<FSpriteTween> tweens;               // links packed at the front, in order of adding
};

class FSpriteEngine {
 public:
  static constexpr int initialChildSpace = 20;
  static constexpr int tweenListStep = 5;

  // The material is loaded from `materialPath`; `camera` may be null (identity orientation); the atlas
  // size gives the texture coordinates. With `setUpTweener` the engine owns a tweener with one slot per
  // sprite slot. Starts in 3D mode at global scale 1.
  FSpriteEngine(std::string materialPath, plat::Camera* camera, int layer, int maxSpriteAmount, int textureWidth,
                int textureHeight, bool dynamicMeshResizing, bool setUpTweener);
  virtual ~FSpriteEngine();
  FSpriteEngine(const FSpriteEngine&) = delete;
  FSpriteEngine& operator=(const FSpriteEngine&) = delete;

  // --- engine-wide ---
  // Builds the mesh object. The constructor runs this class's version last.
  virtual void initialize(plat::Camera* camera, int layer);
  void set2dMode(bool on) { m_2dMode = on; }
  // Reaches a quad when it is next recomputed.
  void setEngineGlobalScale(float scale) { m_globalScale = scale; }
  void setEngineRotation(plat::Quaternion rotation);
  void updateBillboardCamera();
  // Tweens, then geometry of flagged trees, then uploads of what changed.
  void update();
  // Frees every slot at once, with their tree and tween links (their tweens are stopped).
  void clear();
  // Empties the mesh and destroys the mesh object (the helper object stays).
  void destroy();
  plat::SceneObject cloneAsSceneProp();

  // --- sprites ---
  int addSprite(plat::Vector3 position, const FFrame& frame);
  int addSprite(float x, float y, float z, const FFrame& frame) { return addSprite(plat::Vector3{x, y, z}, frame); }
  // Removes the sprite with its tweens and its whole subtree.
  void removeSprite(int id);
  // Pops the free-id stack (the id stays free).
  int getFreeSpriteId();
  // local false: the centre; local true: the offset from the parent.
  void setSpritePosition(int id, plat::Vector3 position, bool local);
  void setSpritePosition(int id, float x, float y, float z, bool local) {
    setSpritePosition(id, plat::Vector3{x, y, z}, local);
  }
  // Euler degrees; 2D mode takes z only.
  void setSpriteRotation(int id, plat::Vector3 eulerDegrees);
  void rotateSprite(int id, plat::Vector3 eulerDegrees);
  void setSpriteScale(int id, float scale);
  void setSpriteDimensions(int id, float width, float height);
  void setSpriteFrame(int id, const FFrame& frame);
  // Stores rgb (and a with setAlpha), but always draws the given alpha until the quad's colours are next
  // written from the record. With affectsChildren the same goes to every colour-inheriting child.
  void setSpriteColor(int id, plat::Color color, bool setAlpha, bool affectsChildren = true);
  void setSpriteColor(int id, float r, float g, float b, float a, bool setAlpha, bool affectsChildren = true) {
    setSpriteColor(id, plat::Color{r, g, b, a}, setAlpha, affectsChildren);
  }
  void setSpriteAlpha(int id, float alpha);
  void setSpriteVisibility(int id, bool visible, bool assignToChildren);
  bool getSpriteInvisibility(int id) const;
  // Higher values draw later (on top); equal values keep id order. Nothing under dynamic resizing.
  void setSpriteOrder(int id, int zValue, bool assignToChildren);
  void setSpriteBillboarding(int id, bool billboard);
  int findSpriteIdWithVertDataId(int vertDataId) const;
  // The sprite and its root are recomputed at the next update.
  void setGeometryUpdateFlag(int id);
  void setSpriteTriangleData(int id);

  // --- links ---
  // childId follows id (leaving any previous parent). The child takes the parent's whole colour now,
  // and later what the flags say. Linking a sprite to itself or to one of its descendants is refused.
  void addChildToSprite(int id, int childId, bool inheritParentLocalRotation, bool inheritParentSize,
                        bool inheritParentColor, bool inheritParentAlpha);
  // All four flags; nothing when either id is -1 (a sprite that found no room).
  void addChildToSprite(int id, int childId);
  // Drops childId from id's list; the child's own record is left as it is.
  void removeChildFromSprite(int id, int childId);
  void removeAndDeleteAllChildrenFromSprite(int id);
  // Turns the children's offsets (2D: z only), not their quads.
  void setSpriteChildRotation(int id, plat::Vector3 eulerDegrees);
  void setSpriteChildScale(int id, float scale);

  // --- tweens ---
  // The tween id, or -1 without a tweener or when it is full. Set repeats and mirroring on m_tweener.
  int addTweenToSprite(int id, TweenProperty property, TweenStyle tweenStyle, plat::Vector3 startValue,
                       plat::Vector3 endValue, float duration, float delay, bool removeAfterTween = false);
  void removeTweens(int id);
  // Only a tween linked to this sprite is stopped and unlinked.
  void removeTweenFromSprite(int id, int tweenId);
  int aliveTweenCount(int id) const;
  // Writes the current tween values into the sprite; update() does this after stepping the tweener.
  void getTweenedValues(int id);

  // --- queries ---
  int capacity() const { return m_maxSpriteAmount; }
  bool isAlive(int id) const { return inTable(id) && m_sprites[static_cast<size_t>(id)].alive; }
  // The record of a slot, live or free; `id` must lie in the table.
  const FSprite& sprite(int id) const { return m_sprites[static_cast<size_t>(id)]; }

  // --- state, read directly by the rest of the 2D engine ---
  std::string m_materialPath;
  int m_maxSpriteAmount = 0;
  int m_textureWidth = 1, m_textureHeight = 1;
  bool m_useDynamicMeshResizing = false;
  bool m_useTweener = false;
  std::unique_ptr<FTweener> m_tweener;
  bool m_2dMode = false;
  float m_globalScale = 1;
  bool m_useBillboardingAsDefault = false;
  bool m_useAliveList = true;
  std::vector<FSprite> m_sprites;
  std::vector<int> m_freeList;
  int m_freeCount = 0;
  std::vector<int> m_aliveList;  // live ids in order of creation; entries past m_aliveCount are -1
  int m_aliveCount = 0;
  int m_aliveSprites = 0;
  std::vector<plat::Vector3> m_vertices;
  std::vector<plat::Vector2> m_UVs;
  std::vector<plat::Color> m_colors;
  std::vector<int> m_triIndices;
  bool m_vertsChanged = false, m_uvsChanged = false, m_colorsChanged = false;
  // The entries of each array written since the mesh last took it: an upload copies only those.
  struct Written {
    size_t lo = SIZE_MAX, hi = 0;
    void add(size_t first, size_t n) {
      lo = first < lo ? first : lo;
      hi = first + n > hi ? first + n : hi;
    }
    void all(size_t n) { add(0, n); }
  };
  Written m_vertsWritten, m_uvsWritten, m_colorsWritten;
  bool m_vertCountChanged = false;
  bool m_sortMesh = false;
  int m_vertDataCount = 0;
  plat::Vector3 m_outOfScreen{0, 0, 0};
  plat::Quaternion m_billboardRotation;
  bool m_updateBillboardRotation = false;
  plat::SceneObject m_sceneProp;
  std::shared_ptr<plat::Mesh> m_mesh;
  std::shared_ptr<plat::Material> m_material;
  plat::Camera* m_currentCam = nullptr;  // read only while m_cameraObject is alive
  plat::SceneObject m_cameraObject;
  plat::SceneObject m_transformHelper;

 private:
  bool inTable(int id) const { return id >= 0 && id < m_maxSpriteAmount; }
  bool checkSprite(int id, const char* operation) const;
  FSprite& at(int id) { return m_sprites[static_cast<size_t>(id)]; }
  int quadSlots() const { return static_cast<int>(m_vertices.size() / 4); }
  bool hasQuad(const FSprite& s) const { return s.vertDataId >= 0 && s.vertDataId < quadSlots(); }

  // Unchecked forms behind the public operations.
  void removeSpriteImpl(int id);
  void setSpritePositionImpl(int id, plat::Vector3 position, bool local);
  void setSpriteRotationImpl(int id, plat::Vector3 eulerDegrees);
  void setSpriteScaleImpl(int id, float scale);
  void setSpriteFrameImpl(int id, const FFrame& frame);
  void setSpriteColorImpl(int id, plat::Color color, bool setAlpha, bool affectsChildren);
  void setSpriteAlphaImpl(int id, float alpha);
  void setSpriteVisibilityImpl(int id, bool visible, bool assignToChildren);
  void setSpriteOrderImpl(int id, int zValue, bool assignToChildren);
  void setGeometryUpdateFlagImpl(int id);
  void setSpriteChildRotationImpl(int id, plat::Vector3 eulerDegrees);
  void setSpriteChildScaleImpl(int id, float scale);
  void removeChildFromSpriteImpl(int id, int childId);
  void removeTweensImpl(int id);
  void dropTweenLink(int id, int linkIndex);
  void getTweenedValuesImpl(int id);
  void setRootOfSubtree(int id, int root);
  bool isInSubtreeOf(int id, int ancestor) const;

  void writeTriangles(int slot);
  void moveQuadOffScreen(int slot);
  void updateSpriteGeometry(int id);
  void updateSpriteRotation2d(int id);
  void updateSpriteRotation(int id);
  void updateChildrenHierarchy2d(int id);
  void updateChildrenHierarchy(int id);
  plat::Quaternion billboardRotation();
  void setMeshBounds();
  void uploadAll();

  // Every sprite whose geometry flag is up, each once (a flagged child with its root): the update
  // recomputes the flagged roots among them without walking every live sprite.
  void queueGeometry(int id);

  bool m_destroyed = false;
  std::vector<int> m_geometryQueue;
  int m_geometryQueued = 0;
  std::vector<uint8_t> m_inGeometryQueue;  // by slot
  std::vector<int> m_passList;  // snapshot of the alive list for the tween pass
  int m_tweenLinks = 0;         // tween links over all sprites
  std::vector<int> m_sortIds, m_sortIdsTmp;
  std::vector<float> m_sortKeys, m_sortKeysTmp;
};
