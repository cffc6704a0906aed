#pragma once
// Holds the current costume and switches it. A costume dresses every tenor alike for the games that
// follow and brings its own time-up sound and extras (snowfall, face masks, scarves, pants, shoulder
// pads and helmet colouring, tackle dummies); it stays until the next switch, across games and styles,
// and is None when the program starts.
//
// A switch writes the tenor class's node paths and costume flags and the battle scene's eight seat
// textures and time-up sound; the tenors take them at their next reset and show. When the costume
// changes while the menu is on screen, the host announces it ("Current mutator: Santa").
#include <array>
#include <string_view>

#include "playstyles/mutators/GameModeMutator.h"

class MutatorManager {
 public:
  MutatorManager() = delete;

  // The costumes in list order.
  static constexpr std::array<GameModeMutator, 5> availableMutators{
      GameModeMutator::None, GameModeMutator::Santa, GameModeMutator::Penguin, GameModeMutator::WrestleRush,
      GameModeMutator::SpringPlate};
  static constexpr int maxIndex = static_cast<int>(availableMutators.size()) - 1;

  // Where the costume textures and the snowfall come from, and what the snowfall object is called.
  static constexpr std::string_view TEXTURE_FOLDER = "Objects/RompCharacter/Textures/";
  static constexpr std::string_view SNOWFALL_TEMPLATE = "Objects/RompCharacter/lumisade_prefab";
  static constexpr std::string_view SNOWFALL_NAME = "Snowfall";
  static constexpr float SANTA_SNOWFALL = 1000;    // the template's own amount
  static constexpr float PENGUIN_SNOWFALL = 2700;  // heavy snow
  static constexpr float SNOWFALL_RATE_PER_PARTICLE = 0.15f;  // flakes per second per allowed flake

  // The time-up clip a costume takes from the battle scene's three.
  enum class TimeUpSound { Default, Santa, Sumo };

  // What one costume writes: node paths (under "Spine/Spine1/Spine2/Neck/Head/"), texture names (under
  // TEXTURE_FOLDER) for the human and the computer tenors of seats 0 to 3, and the time-up clip.
  struct CostumeLook {
    TimeUpSound timeUpSound;
    std::string_view helmet, crown;
    std::array<std::string_view, 4> humans, robots;
  };
  static const CostumeLook& look(GameModeMutator mutator);  // None's look for a value outside the list

  static GameModeMutator currentMutator() { return availableMutators[static_cast<size_t>(s_currentIndex)]; }
  // Sets the current costume without dressing anyone; a value outside the list is None.
  static void setCurrentMutator(GameModeMutator mutator);
  // The list index of the current costume.
  static int currentIndex() { return s_currentIndex; }
  // The list index of a costume, -1 when it is not in the list.
  static int indexOf(GameModeMutator mutator);

  // Makes `selected` the current costume; nothing when it already is. A value outside the list falls
  // back to None. Logs "Current mutator: <name>" framed by "M" and, with the menu on screen, shows it as
  // a host message.
  static void switchMutator(GameModeMutator selected);
  // Steps to the next costume of the list, back to the first past the last.
  static void switchMutator();

  // The costume sets and what they take away again.
  static void setDefault();
  static void setSanta();
  static void setPenguin();
  static void setSumo();
  static void setAmerican();
  static void removeSanta();
  static void removePenguin();
  static void removeSumo();
  static void removeAmerican();

  // Snow in front of the stage camera: the template's amount at about 1000 flakes, else that many flakes
  // at 0.15 x that many per second. A missing template or camera: an error line and no snow.
  static void createSnowfall(float maxParticleAmount);
  static void removeSnowfall();

  // Tests: the costume None with nothing of another costume left on the tenor class, no snow object.
  static void resetForTests();

 private:
  static void applySet(GameModeMutator mutator);
  static void removeExtras(GameModeMutator mutator);
  static void dress(const CostumeLook& look);
  static void announce();

  // The current costume's list index (the costume itself is the list's entry there).
  static inline int s_currentIndex = 0;
};
