/*
 * Pure interface without data of its own.
 */
#pragma once
// A numbered pick-up on the stage.
#include "platform/core/Math.h"

// Both forms of show must be implemented: one takes a place and heading, the other leaves them to
// the item.
class IItem {
 public:
  // Allows deletion through an IItem pointer.
  virtual ~IItem() = default;
  virtual void show(plat::Vector3 position, float rotation) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void flickStart() = 0;
  virtual void setTimer(float timer) = 0;
  virtual void setRotation(float rotation) = 0;
  virtual void setPosition(plat::Vector3 position) = 0;
  virtual int getId() const = 0;
  virtual int getType() const = 0;
  virtual float getTimer() const = 0;
  virtual plat::Vector3 getPosition() const = 0;
};
