// The entity table, the update pass, visuals and 3D objects, colours, and logic ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine2d/FEntityEngine.h"
#include "tests/engine2d_entities/EntityTestSupport.h"

namespace {

using entitytest::Call;
using testsupport::LogCapture;
using plat::Color;
using plat::Vector3;

// Drives real entity engines and checks both what the table holds and which calls the logic
// objects received. Logics attached through addWithLogic write their init, update, touch and lost
// calls to the fixture's journal, so an order of calls can be compared as a list. Tests of a
// single pass clear the journal after their setup, call update once and read what was added.
// Records are read by indexing the table with the id; since ids are reused, a record may by then
// describe a later entity.
class EntityEngine : public entitytest::EngineFixture {};

// Copies the first m_aliveCount entries in stored order. The list itself is longer than that, and
// entries past the count name no live entity.
std::vector<int> liveList(const FEntityEngine& e) {
  return std::vector<int>(e.m_aliveList.begin(), e.m_aliveList.begin() + e.m_aliveCount);
}

// --- ids ---

TEST_F(EntityEngine, HandsOutTheHighestFreeIdAndReusesTheLastFreed) {
  // A table of 40 starts at id 39 and counts down. Removing 38 makes it the next id to be given
  // out, ahead of the untouched 36, and the newcomer joins the end of the live list rather than
  // its old place.
  FEntityEngine& e = makeEngine(40);
  EXPECT_EQ(e.addEntity(EntityType::Button), 39);
  EXPECT_EQ(e.addEntity(EntityType::Button), 38);
  EXPECT_EQ(e.addEntity(EntityType::Button), 37);
  e.removeEntity(38);
  EXPECT_EQ(e.addEntity(EntityType::Text), 38);
  EXPECT_EQ(liveList(e), (std::vector<int>{39, 37, 38}));
}

TEST_F(EntityEngine, AFullTableGivesMinusOneAndChangesNothing) {
  FEntityEngine& e = makeEngine(3);
  for (int i = 0; i < 3; ++i) e.addEntity(EntityType::Item);
  const auto before = liveList(e);
  // The caller has to check for -1, since a full table does not grow. Position and the physics
  // flag are passed as well, so that the failing call has something it could wrongly store.
  EXPECT_EQ(e.addEntity(EntityType::Item, Vector3{1, 2, 3}, true), -1);
  EXPECT_EQ(liveList(e), before);
  EXPECT_EQ(e.m_freeCount, 0);
}

TEST_F(EntityEngine, ASecondRemovalIsHarmless) {
  FEntityEngine& e = makeEngine(4);
  const int a = e.addEntity(EntityType::Item);
  const int b = e.addEntity(EntityType::Item);
  e.removeEntity(a);
  // The capture begins after the valid removal, so the single error belongs to the repeated one.
  LogCapture errors(plat::LogLevel::Error);
  e.removeEntity(a);
  EXPECT_EQ(errors.size(), 1u);
  // Four slots, two taken and one given back leave three free. If the second removal freed the id
  // again, the free list would hold it twice and two later entities would share one slot.
  EXPECT_EQ(e.m_freeCount, 3);
  EXPECT_EQ(std::count(e.m_freeList.begin(), e.m_freeList.begin() + e.m_freeCount, a), 1);
  EXPECT_EQ(liveList(e), (std::vector<int>{b}));
  // The entry behind the last live one is reset to -1 instead of keeping an old id.
  EXPECT_EQ(e.m_aliveList[1], -1);
}

TEST_F(EntityEngine, BadIdsAreReportedAndChangeNothing) {
  FEntityEngine& e = makeEngine(4);
  const int live = e.addEntity(EntityType::Item, Vector3{1, 1, 0});
  const int freed = e.addEntity(EntityType::Item);
  e.removeEntity(freed);
  // The ids cover below the range, the first one past a table of four, far outside it, and a valid
  // index whose entity is gone. A range check alone would let the last one through.
  for (int id : {-1, 4, 99, freed}) {
    SCOPED_TRACE(id);
    LogCapture errors(plat::LogLevel::Error);
    e.setEntityPosition(id, Vector3{5, 5, 5});
    e.setEntityRotation(id, Vector3{0, 0, 90});
    e.setEntityColor(id, Color{1, 0, 0, 1}, true);
    e.setEntityTouchCircle(id, 10, false);
    e.addEntityCollisionSphere(id, Vector3{}, 1);
    EXPECT_EQ(e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{}, Vector3{1, 1, 1}, 1, 0), -1);
    e.removeEntity(id);
    // Seven calls give seven errors, so each call reports a bad id exactly once, including the
    // tween call that also returns -1.
    EXPECT_EQ(errors.size(), 7u);
  }
  EXPECT_EQ(liveList(e), (std::vector<int>{live}));
  EXPECT_EQ(e.m_entities[static_cast<size_t>(live)].position, (Vector3{1, 1, 0}));
  EXPECT_EQ(e.m_tweener.m_tweensAlive, 0);
}

TEST_F(EntityEngine, ADelayedRemovalLeavesANewcomerInTheSameSlotAlone) {
  FEntityEngine& e = makeEngine(4);
  const int burst = e.addEntity(EntityType::Effect);
  // An id names a slot, not an entity. The generation taken together with it tells this occupant
  // from the next one, so code that removes an entity later should keep both.
  const int generation = e.generationOf(burst);
  e.removeEntity(burst);                           // gone early, by another road
  const int newcomer = e.addEntity(EntityType::Item);  // takes the same id
  ASSERT_EQ(newcomer, burst);
  LogCapture info(plat::LogLevel::Info, LogCapture::Exactly);
  // The stale generation makes the removal return false. That is logged as information, not as an
  // error, because an entity that has already gone is a normal outcome for a delayed removal.
  EXPECT_FALSE(e.removeEntity(burst, generation));
  EXPECT_TRUE(e.isAlive(newcomer));
  EXPECT_EQ(info.size(), 1u);
  EXPECT_TRUE(e.removeEntity(newcomer, e.generationOf(newcomer)));
  EXPECT_FALSE(e.isAlive(newcomer));
}

// --- the update pass ---

TEST_F(EntityEngine, UpdatesNewestFirstAndAttachesLogicWithInit) {
  FEntityEngine& e = makeEngine(10);
  const int a = addWithLogic(e), b = addWithLogic(e), c = addWithLogic(e);
  // init has already run inside initEntityLogic, before any pass, and therefore in creation order.
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::init), (std::vector<int>{a, b, c}));
  journal_.clear();
  e.update();
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::update), (std::vector<int>{c, b, a}));
  const auto& logic = *e.m_entities[static_cast<size_t>(a)].logicObject;
  EXPECT_EQ(logic.entityId(), a);
  EXPECT_EQ(logic.entityEngine(), &e);
}

TEST_F(EntityEngine, OnePassRunsTweensThenLogicThenTouchesThenVisuals) {
  FEntityEngine& e = makeEngine(4);  // tweener steps 0.25 s
  FSpriteEngine& sprites = makeSprites(8);
  const int id = addWithLogic(e);
  e.createEntitySprite(id, &sprites, Vector3{}, FFrame{0, 0, 8, 8});
  e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{0, 0, 0}, Vector3{8, 0, 0}, 1, 0);
  // This pass applies the value at time 0. The next one stands at 0.25 s of a 1 s tween from 0 to
  // 8, which gives the x of 2 expected below.
  e.update();  // the tween's first value, its start
  // The tween cannot produce this value, so a logic callback that did not run would be noticed.
  Vector3 seen{-1, -1, -1};
  auto& logic = static_cast<entitytest::RecordingLogic&>(*e.m_entities[static_cast<size_t>(id)].logicObject);
  logic.onUpdate = [&](entitytest::RecordingLogic& self) {
    seen = e.m_entities[static_cast<size_t>(self.m_entityId)].position;
    // Moved onto the finger, with a touch area made here: both count in this same pass.
    e.setEntityPosition(self.m_entityId, Vector3{300, 0, 0});
    e.setEntityTouchCircle(self.m_entityId, 10, false);
  };
  // The finger is at x 300 while the tween leaves the entity at 2. A press can arise only if
  // touches are tested after the logic has moved the entity and made its touch circle.
  FTouchManager::addTouch(plat::Vector2{300, 0}, {}, 0, plat::TouchPhase::Began);
  journal_.clear();
  e.update();
  EXPECT_EQ(seen, (Vector3{2, 0, 0}));  // the tween was applied before the logic ran
  ASSERT_EQ(journal_.size(), 2u);
  EXPECT_EQ(journal_[0].kind, Call::Kind::update);
  EXPECT_EQ(journal_[1].kind, Call::Kind::touch);
  EXPECT_EQ(journal_[1].event, TouchEventType::press);
  // The anchor is read without a call to sprites.update(), so the entity pass itself must have
  // written the position.
  const int anchor = e.m_entities[static_cast<size_t>(id)].visualData.anchorList[0].anchorId;
  EXPECT_EQ(sprites.sprite(anchor).globalPos, (Vector3{300, 0, 0}));  // visuals synced last
}

TEST_F(EntityEngine, OrderValuesDecideTheWalkFromTheNextPass) {
  struct Case {
    std::vector<float> orders;  // for the entities in creation order
    std::vector<int> walk;      // creation indices, in update order
  };
  // In the last case the entity with value 2 goes first. The two tied at 1 keep the usual
  // newest-first order, so index 2 comes before index 1.
  const Case cases[] = {
      {{1, 3, 2}, {1, 2, 0}},  // highest value first
      {{5, 5, 5}, {2, 1, 0}},  // equal values keep their order
      {{2, 1, 1}, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    FEntityEngine& e = makeEngine(8);
    int ids[3];
    for (int& id : ids) id = addWithLogic(e);
    for (int i = 0; i < 3; ++i) e.setEntityOrder(ids[i], c.orders[static_cast<size_t>(i)]);
    journal_.clear();
    e.update();
    std::vector<int> expected;
    for (int k : c.walk) expected.push_back(ids[k]);
    EXPECT_EQ(entitiesOf(journal_, Call::Kind::update), expected);
    // No sort is left pending once the pass is over.
    EXPECT_FALSE(e.m_sortByZValue);
  }
}

TEST_F(EntityEngine, RemovalsDuringThePassNeitherSkipNorRepeat) {
  // Five entities, walked e4 ... e0; the one updated third removes another.
  struct Case {
    const char* what;
    int victim;                 // creation index removed by the third updated (index 2)
    std::vector<int> expected;  // creation indices updated, in order
  };
  // Closing the gap in the live list can move an entry to an index the walk has yet to reach or
  // has already passed. A plain countdown could then update an entity twice or miss one, so the
  // cases remove an entity behind, ahead of and at the current position.
  const Case cases[] = {
      {"one already updated", 4, {4, 3, 2, 1, 0}},
      {"one still to come", 1, {4, 3, 2, 0}},
      {"itself", 2, {4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal_.clear();
    FEntityEngine& e = makeEngine(8);
    int ids[5];
    for (int& id : ids) id = addWithLogic(e);
    auto& third = static_cast<entitytest::RecordingLogic&>(*e.m_entities[static_cast<size_t>(ids[2])].logicObject);
    // Creation indices are turned into ids here, because ids count down as entities are added.
    const int victim = ids[c.victim];
    third.onUpdate = [&e, victim](entitytest::RecordingLogic&) {
      if (e.isAlive(victim)) e.removeEntity(victim);
    };
    journal_.clear();
    e.update();
    std::vector<int> expected;
    for (int k : c.expected) expected.push_back(ids[k]);
    EXPECT_EQ(entitiesOf(journal_, Call::Kind::update), expected);
  }
}

TEST_F(EntityEngine, AnEntityAddedDuringThePassIsFirstUpdatedInTheNext) {
  FEntityEngine& e = makeEngine(8);
  const int a = addWithLogic(e);
  int added = -1;
  auto& logic = static_cast<entitytest::RecordingLogic&>(*e.m_entities[static_cast<size_t>(a)].logicObject);
  logic.onUpdate = [&](entitytest::RecordingLogic&) {
    // The guard limits this to one newcomer; without it the second pass would add another.
    if (added < 0) added = addWithLogic(e);
  };
  journal_.clear();
  e.update();
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::update), (std::vector<int>{a}));
  journal_.clear();
  e.update();
  // The newcomer is the newest entity, so the next pass begins with it.
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::update), (std::vector<int>{added, a}));
}

TEST_F(EntityEngine, SelfRemovalInUpdateStopsTouchesAndVisualsAndLeavesNoTrace) {
  FEntityEngine& e = makeEngine(8);
  FSpriteEngine& sprites = makeSprites(8);
  const int id = addWithLogic(e, EntityType::Button, Vector3{0, 0, 0});
  e.setEntityTouchCircle(id, 50, false);
  const int sprite = e.createEntitySprite(id, &sprites, Vector3{}, FFrame{0, 0, 16, 16});
  const int anchor = e.m_entities[static_cast<size_t>(id)].visualData.anchorList[0].anchorId;
  auto& logic = static_cast<entitytest::RecordingLogic&>(*e.m_entities[static_cast<size_t>(id)].logicObject);
  logic.onUpdate = [&e](entitytest::RecordingLogic& self) { e.removeEntity(self.m_entityId); };
  FTouchManager::addTouch(plat::Vector2{0, 0}, {}, 3, plat::TouchPhase::Began);
  // The entity is now about 9.9 from the finger, well inside its radius of 50. Only the removal
  // can explain why no touch arrives.
  e.setEntityPosition(id, Vector3{7, 7, 0});
  journal_.clear();
  e.update();
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::touch), std::vector<int>{});
  EXPECT_FALSE(e.isAlive(id));
  // The anchor is checked along with the visible sprite, since the engine made it itself and no
  // caller holds its id.
  EXPECT_FALSE(sprites.isAlive(anchor));
  EXPECT_FALSE(sprites.isAlive(sprite));
  // A finger id left in the record would tie the slot's next occupant to a finger it was not
  // touched by.
  EXPECT_EQ(e.m_entities[static_cast<size_t>(id)].touchData.fingerId, -1);
  journal_.clear();
  // A second pass shows that no entry for the removed entity is left in the walk.
  e.update();
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EntityEngine, SelfRemovalInHandleTouchEndsItsRouting) {
  FEntityEngine& e = makeEngine(8);
  FSpriteEngine& sprites = makeSprites(8);
  const int id = addWithLogic(e);
  e.setEntityTouchCircle(id, 50, false);
  e.createEntitySprite(id, &sprites, Vector3{}, FFrame{0, 0, 16, 16});
  auto& logic = static_cast<entitytest::RecordingLogic&>(*e.m_entities[static_cast<size_t>(id)].logicObject);
  logic.onTouch = [&e](entitytest::RecordingLogic& self, TouchEventType) { e.removeEntity(self.m_entityId); };
  // Two fingers down inside: only the first press is sent, then the entity is gone.
  FTouchManager::addTouch(plat::Vector2{0, 0}, {}, 1, plat::TouchPhase::Began);
  FTouchManager::addTouch(plat::Vector2{1, 1}, {}, 2, plat::TouchPhase::Ended);
  journal_.clear();
  e.update();
  // The second finger is also within the radius, so routing has to check after each handler that
  // the entity still exists.
  EXPECT_EQ(touchEventsOf(journal_, id), (std::vector<TouchEventType>{TouchEventType::press}));
  EXPECT_FALSE(e.isAlive(id));
}

// --- visuals and 3D objects ---

TEST_F(EntityEngine, AFreshVisualPartIsWhiteAndOpaque) {
  FEntityEngine& e = makeEngine(4);
  const int id = e.addEntity(EntityType::Button);
  // Attaches the visual part directly; elsewhere in these tests creating a sprite or a 3D object
  // does it on the way.
  e.initEntityVisuals(id);
  const FVisualData& v = e.m_entities[static_cast<size_t>(id)].visualData;
  EXPECT_EQ(v.color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(v.scale, 1);
  EXPECT_EQ(v.anchorCount, 0);
  EXPECT_FALSE(v.hasSceneProp);
}

TEST_F(EntityEngine, AColourGivenBeforeTheVisualPartStays) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing and get the
    // engine and id as arguments.
    void (*colour)(FEntityEngine& e, int id);
    Color stored;  // once a sprite has attached the visual part
  };
  // The last case passes alpha 0.2 with setAlpha false, so that value is dropped and the default
  // of 1 remains.
  const Case cases[] = {
      {"never coloured", [](FEntityEngine&, int) {}, {1, 1, 1, 1}},
      {"colour and alpha", [](FEntityEngine& e, int id) { e.setEntityColor(id, Color{1, 0, 0, 0.5f}, true); },
       {1, 0, 0, 0.5f}},
      {"colour only", [](FEntityEngine& e, int id) { e.setEntityColor(id, Color{0, 1, 0, 0.2f}, false); },
       {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a single slot the newcomer is bound to get the former occupant's id.
    FEntityEngine& e = makeEngine(1);
    FSpriteEngine& sprites = makeSprites(8);
    // A former occupant of the id was coloured: that is not the newcomer's colour.
    const int before = e.addEntity(EntityType::Button);
    e.setEntityColor(before, Color{0, 0, 1, 0.1f}, true);
    e.removeEntity(before);
    const int id = e.addEntity(EntityType::Button);
    ASSERT_EQ(id, before);
    // At this point the entity has no visual part yet. The colour must be kept somewhere until
    // createEntitySprite attaches one, and attaching must not reset it to white.
    c.colour(e, id);
    const int sprite = e.createEntitySprite(id, &sprites, Vector3{}, FFrame{0, 0, 8, 8});
    ASSERT_GE(sprite, 0);
    entitytest::expectNear(e.m_entities[static_cast<size_t>(id)].visualData.color, c.stored, 1e-6f, "stored");
  }
}

TEST_F(EntityEngine, AnchorsPerSpriteEngine) {
  FEntityEngine& e = makeEngine(4);
  FSpriteEngine& first = makeSprites(8);
  FSpriteEngine& second = makeSprites(8);
  const int id = e.addEntity(EntityType::Button, Vector3{10, 20, 0});
  const int s1 = e.createEntitySprite(id, &first, Vector3{5, 0, 0}, FFrame{0, 0, 8, 8});
  const int s2 = e.createEntitySprite(id, &second, Vector3{}, FFrame{0, 0, 8, 8});
  const int s3 = e.createEntitySprite(id, &first, Vector3{0, 5, 0}, FFrame{0, 0, 8, 8});
  const FVisualData& v = e.m_entities[static_cast<size_t>(id)].visualData;
  // Three sprites need just two anchors, one for each sprite engine the entity uses. The third
  // sprite goes back to the first engine and shares the anchor made for the first.
  ASSERT_EQ(v.anchorCount, 2);
  EXPECT_EQ(v.anchorList[0].engine, &first);
  EXPECT_EQ(v.anchorList[1].engine, &second);
  EXPECT_EQ(first.sprite(s1).parent, v.anchorList[0].anchorId);
  EXPECT_EQ(first.sprite(s3).parent, v.anchorList[0].anchorId);
  EXPECT_EQ(second.sprite(s2).parent, v.anchorList[1].anchorId);
  EXPECT_TRUE(first.sprite(v.anchorList[0].anchorId).invisible);
  // The anchors follow the entity at the next pass.
  e.setEntityPosition(id, Vector3{30, 40, 0});
  e.update();
  // The order matters: the entity pass moves the anchor, then the sprite engine carries that move
  // on to its children. The child at offset 5 ends at 30 + 5 = 35.
  first.update();
  EXPECT_EQ(first.sprite(v.anchorList[0].anchorId).globalPos, (Vector3{30, 40, 0}));
  entitytest::expectNear(first.sprite(s1).globalPos, Vector3{35, 40, 0}, 1e-4f);
}

TEST_F(EntityEngine, NoRoomForTheAnchorLeavesNoLooseSprite) {
  FEntityEngine& e = makeEngine(4);
  // An anchor takes a sprite slot of its own, so one slot cannot hold both the anchor and the
  // sprite. The call must give back whatever it took, return -1 and leave no anchor recorded.
  FSpriteEngine& sprites = makeSprites(1);
  const int id = e.addEntity(EntityType::Button);
  EXPECT_EQ(e.createEntitySprite(id, &sprites, Vector3{}, FFrame{0, 0, 8, 8}), -1);
  EXPECT_EQ(sprites.m_aliveCount, 0);
  EXPECT_EQ(e.m_entities[static_cast<size_t>(id)].visualData.anchorCount, 0);
}

TEST_F(EntityEngine, ScenePropRules) {
  FEntityEngine& e = makeEngine(4);
  // The callback fills in the root object of the template; the renderer and material give the prop
  // something that can be coloured.
  plat::Resources::registerTemplate("Tests/Prop", [](plat::SceneObject root) {
    root.addComponent<plat::MeshRenderer>()->setSharedMaterial(std::make_shared<plat::Material>());
  });
  auto tmpl = plat::Resources::load<plat::Template>("Tests/Prop");
  const int id = e.addEntity(EntityType::LevelEntity, Vector3{1, 0, 2});
  e.setEntityRotation(id, Vector3{0, 45, 0});
  e.setEntityPhysicalScale(id, 2);
  plat::SceneObject obj = e.createEntitySceneProp(id, tmpl, 3);
  ASSERT_TRUE(obj.alive());
  // The name carries the entity id, and the first id in a table of four is 3.
  EXPECT_EQ(obj.name(), "Ent. 3 sceneProp");
  EXPECT_EQ(obj.layer(), 8);
  // Made without the entity's rotation, at physical scale 1.
  EXPECT_EQ(obj.transform().rotation(), plat::Quaternion::identity());
  // Creating the prop resets the physical scale from 2 to 1, so the local scale is the base scale
  // of 3 and not 6.
  EXPECT_EQ(e.m_entities[static_cast<size_t>(id)].scale, 1);
  entitytest::expectNear(obj.transform().localScale(), Vector3{3, 3, 3}, 1e-6f);
  // The same rotation again leaves it alone; a different one reaches it.
  e.setEntityRotation(id, Vector3{0, 45, 0});
  // The entity already stores 45 degrees, so setting 45 again counts as no change and the object
  // keeps its identity rotation. A caller who wants the prop turned from the start has to set a
  // different rotation after creating it.
  EXPECT_EQ(obj.transform().rotation(), plat::Quaternion::identity());
  e.setEntityRotation(id, Vector3{0, 90, 0});
  // A turn of 90 degrees about y takes forward from the z axis to the x axis.
  entitytest::expectNear(obj.transform().forward(), Vector3{1, 0, 0}, 1e-5f);
  // It follows the position at the next pass.
  e.setEntityPosition(id, Vector3{4, 0, 5});
  e.update();
  entitytest::expectNear(obj.transform().position(), Vector3{4, 0, 5}, 1e-6f);
}

TEST_F(EntityEngine, ALentObjectOutlivesItsEntityOnlyOnceReleased) {
  FEntityEngine& e = makeEngine(4);
  plat::SceneObject kept = plat::SceneObject::create("kept");
  plat::SceneObject lost = plat::SceneObject::create("lost");
  const int keeper = e.addEntity(EntityType::LevelEntity, Vector3{1, 0, 2});
  const int loser = e.addEntity(EntityType::LevelEntity);
  e.setEntityPhysicalScale(keeper, 2);
  e.lendEntitySceneProp(keeper, kept, 3);
  e.lendEntitySceneProp(loser, lost, 1);
  // Set up as the engine's own: its layer, physical scale 1 under the base scale.
  EXPECT_EQ(kept.layer(), 8);
  EXPECT_EQ(e.m_entities[static_cast<size_t>(keeper)].scale, 1);
  entitytest::expectNear(kept.transform().localScale(), Vector3{3, 3, 3}, 1e-6f);
  // Releasing an object the entity does not hold changes nothing.
  e.releaseEntitySceneProp(loser, kept);
  EXPECT_TRUE(e.m_entities[static_cast<size_t>(loser)].visualData.hasSceneProp);
  e.releaseEntitySceneProp(keeper, kept);
  EXPECT_FALSE(e.m_entities[static_cast<size_t>(keeper)].visualData.hasSceneProp);
  // Removing an entity destroys the object it still holds. The keeper has released its own by now,
  // while the loser has not.
  e.removeEntity(keeper);
  e.removeEntity(loser);
  // Runs one frame so that a destruction put off to the frame's end has taken place before the
  // objects are checked.
  plat::Engine::runFrame(1.0 / 60);
  EXPECT_TRUE(kept.alive());
  EXPECT_FALSE(lost.alive());
}

TEST_F(EntityEngine, ColoursOfThe3DObjectArePremultiplied) {
  struct Case {
    Color color;
    bool setAlpha;
    Color stored;
    Color material;
  };
  // In the first case each channel is multiplied by alpha 0.5 for the material, so 0.5 becomes
  // 0.25 and 0.2 becomes 0.1, while the stored colour stays as given.
  const Case cases[] = {
      {{1, 0.5f, 0.2f, 0.5f}, true, {1, 0.5f, 0.2f, 0.5f}, {0.5f, 0.25f, 0.1f, 0.5f}},
      // Without setAlpha the stored alpha stays and the object is drawn opaque.
      {{0.4f, 0.6f, 0.8f, 0.1f}, false, {0.4f, 0.6f, 0.8f, 0.5f}, {0.4f, 0.6f, 0.8f, 1}},
  };
  FEntityEngine& e = makeEngine(4);
  const int id = e.addEntity(EntityType::LevelEntity);
  // A null template still yields an object, to which the test adds its own renderer.
  plat::SceneObject obj = e.createEntitySceneProp(id, nullptr, 1);
  auto* renderer = obj.addComponent<plat::MeshRenderer>();
  renderer->setSharedMaterial(std::make_shared<plat::Material>());
  // Both cases run on this one entity in order. The second passes alpha 0.1 without setAlpha and
  // expects the 0.5 already stored.
  e.setEntityColor(id, Color{0, 0, 0, 0.5f}, true);
  for (const Case& c : cases) {
    e.setEntityColor(id, c.color, c.setAlpha);
    entitytest::expectNear(e.m_entities[static_cast<size_t>(id)].visualData.color, c.stored, 1e-6f, "stored");
    entitytest::expectNear(renderer->activeMaterial()->color, c.material, 1e-6f, "material");
  }
  // setScenePropColor passes the colour on unchanged.
  e.setScenePropColor(id, obj, Color{0.2f, 0.4f, 0.6f, 0.5f});
  EXPECT_EQ(renderer->activeMaterial()->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(e.getScenePropColor(obj), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(EntityEngine, AnEntityWhose3DObjectDiedIsRemovedAndItsLogicTold) {
  FEntityEngine& e = makeEngine(4);
  FSpriteEngine& sprites = makeSprites(8);
  const int id = addWithLogic(e, EntityType::LevelEntity);
  plat::SceneObject obj = e.createEntitySceneProp(id, nullptr, 1);
  const int sprite = e.createEntitySprite(id, &sprites, Vector3{}, FFrame{0, 0, 8, 8});
  e.addEntityTween(id, TweenProperty::position, TweenStyle::linear, Vector3{}, Vector3{1, 0, 0}, 10, 0);
  // The object is destroyed directly, without telling the entity engine, which has to find out
  // during its next pass.
  plat::SceneObject::destroyImmediate(obj);
  journal_.clear();
  e.update();
  EXPECT_FALSE(e.isAlive(id));
  EXPECT_FALSE(sprites.isAlive(sprite));
  EXPECT_EQ(e.m_tweener.m_tweensAlive, 0);
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::update), std::vector<int>{});
  // The logic gets a lost call in place of its update. The sprite and the unfinished tween go with
  // the entity.
  EXPECT_EQ(entitiesOf(journal_, Call::Kind::lost), (std::vector<int>{id}));
  // The record can still be read by index after the removal, but its logic pointer has been
  // cleared.
  auto* logic = static_cast<BasicLogic*>(e.m_entities[static_cast<size_t>(id)].logicObject);
  EXPECT_EQ(logic, nullptr);
}

// --- logic ownership ---

TEST_F(EntityEngine, DeletingAnAttachedLogicDetachesIt) {
  FEntityEngine& e = makeEngine(4);
  const int id = e.addEntity(EntityType::Button);
  // The test keeps ownership; the engine is handed a plain pointer that does not keep the logic
  // alive.
  auto logic = std::make_unique<entitytest::RecordingLogic>(&journal_);
  e.initEntityLogic(id, logic.get());
  e.setEntityTouchCircle(id, 10, false);
  // The logic's destructor has to detach it from the engine. The entity itself lives on without
  // one.
  logic.reset();
  EXPECT_TRUE(e.isAlive(id));
  EXPECT_FALSE(e.m_entities[static_cast<size_t>(id)].hasLogicObject);
  // The finger is inside the touch circle, so this pass would have both an update and a press to
  // deliver if the deleted logic were still attached.
  FTouchManager::addTouch(plat::Vector2{0, 0}, {}, 0, plat::TouchPhase::Began);
  e.update();  // nothing left to call
}

TEST_F(EntityEngine, AnEngineGoingAwayReleasesItsLogics) {
  auto logic = std::make_unique<entitytest::RecordingLogic>(&journal_);
  {
    // The inner scope makes the engine die before the logic, the reverse of the test above.
    FEntityEngine e(4, nullptr, 8);
    e.initEntityLogic(e.addEntity(EntityType::Button), logic.get());
  }
  // The engine's destructor resets both links in the logic, so the logic cannot follow a pointer
  // to an engine that no longer exists.
  EXPECT_EQ(logic->entityId(), -1);
  EXPECT_EQ(logic->entityEngine(), nullptr);
  logic.reset();  // and its destructor does not reach the dead engine
}

}  // namespace
