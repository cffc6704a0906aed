#pragma once
// The quick-play card: a release dresses the tenors in a costume drawn at random (the plain one can come
// up too) and starts quick play at once, without the costume screen.
#include "menu/LevelCard.h"

class LevelCardRapido : public LevelCard {
 public:
  using LevelCard::LevelCard;
  void tapped() override;
};
