#pragma once
// The marker of the objects that hold an actor's kinematic records.
class INetworkObject {
 public:
  virtual ~INetworkObject() = default;
};
