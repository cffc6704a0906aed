#pragma once
// A pick-up lying on the stage in the power-up style: a behaviour on each of the four pick-up templates,
// with its kind set by the template ("effectWhenTriggered=MegaSize", ...). The tenor whose model enters
// its trigger gets the kind's effect:
//   MegaSize  he grows for 10 s (a growth already running on him is ended first, so the time restarts)
//   MiniSize  he shrinks for 10 s (likewise)
//   Shout     the light bounces and his shockwave blows the others away (Spotlight "bounce spotlight",
//             then Entity "bounce character" with his seat)
//   Bomb      a ticking bomb over his head, going off 7 s later on whoever carries it then; a tenor who
//             already carries one leaves the pick-up lying
// and the pick-up goes. Anything else that enters is ignored.
//
// At most one Shout lies on the stage: a new Shout turns an older one into a grow, a shrink or a bomb
// on the same spot.
//
// The pick-ups of a game come from a pool made when its spawner is made (fillPool): a pick-up that goes
// is parked (inactive, touching nothing) for the next placement of its kind, so placing one in play
// makes nothing new. A pick-up made straight from its template works the same and is parked as well
// while the pool has room.
#include <array>
#include <memory>
#include <string_view>

#include "frame/CallbackList.h"
#include "platform/core/Object.h"

class CharacterLogic;
namespace plat {
class AudioClip;
class Template;
}  // namespace plat

// The kinds of pick-up; the value is also the index of the kind's template.
enum class Powerups : int { MegaSize = 0, MiniSize = 1, Shout = 2, Bomb = 3 };

class PowerupItem final : public plat::Behaviour {
 public:
  static constexpr float kBombFuseSeconds = 7;
  static constexpr float kBombVolume = 1.5f;  // above unity: played at unity, as the mixer would clamp it
  static constexpr float kBombDropHeight = 2;
  static constexpr const char* kCarriedBombPath = "Levels/Opera/CarriedBomb";
  // The templates of the kinds a second Shout may turn into.
  static constexpr const char* kReplacementPaths[] = {"Powerups/MegaMushroom", "Powerups/MiniMushroom",
                                                      "Powerups/Bomb"};

  // "Sounds/powerup_bomb", loaded once.
  static inline std::shared_ptr<plat::AudioClip> bombSound;
  // Every live pick-up's destroy, and its checkForDuplicate.
  static inline CallbackList<void(), 16> destroyAllItemsEvent{"PowerupItem.destroyAllItemsEvent"};
  static inline CallbackList<void(Powerups), 16> itemSpawned{"PowerupItem.itemSpawned"};

  // The kind's name as the templates write it ("MegaSize" ...), and back (false for another word).
  static std::string_view kindName(Powerups kind);
  static bool kindNamed(std::string_view name, Powerups& out);

  static constexpr int kPoolPerKind = 5;  // four points, and a Shout's replacement while the Shout goes

  // Parks kPoolPerKind copies of each kind's template (templates in kind order; a missing one gets none).
  static void fillPool(const std::array<std::shared_ptr<plat::Template>, 4>& templates);
  // Removes the parked copies.
  static void emptyPool();
  static int parkedCount(Powerups kind);
  // A pick-up of the kind placed at `at`: a parked one, or a new copy of `tmpl` when none is parked.
  static PowerupItem* place(Powerups kind, plat::Vector3 at, const std::shared_ptr<plat::Template>& tmpl);

  bool setField(std::string_view key, std::string_view value) override;
  // A new pick-up arrives (see arrive); one made for the pool is parked at once instead.
  void awake() override;
  void onDestroy() override;
  void onTriggerEnter(plat::Component* other) override;

  // An older Shout gives way to a new one (see the class comment).
  void checkForDuplicate(Powerups spawnedType);
  // The pick-up goes: parked when the pool has room for it, else removed at the end of the frame. It
  // takes nothing from then on.
  void destroy();
  // Removes every pick-up on the stage.
  static void destroyAllItems() { destroyAllItemsEvent.invoke(); }

  // The tenor's effect of this kind; false when nothing happened (a bomb for a tenor who carries one).
  bool giveTo(CharacterLogic* tenor, plat::SceneObject model);

  Powerups effectWhenTriggered = Powerups::MegaSize;

 private:
  static void bombGoesOff(CharacterLogic* carrier);
  // Tells the pick-ups already lying there of its kind, then joins both lists.
  void arrive();
  void leaveLists();

  static std::array<std::array<plat::ComponentHandle<PowerupItem>, kPoolPerKind>, 4> s_parked;
  static inline bool s_filling = false;
  static inline bool s_poolOpen = false;  // from fillPool to emptyPool
  bool m_gone = false;
};

inline std::array<std::array<plat::ComponentHandle<PowerupItem>, PowerupItem::kPoolPerKind>, 4> PowerupItem::s_parked{};
