#pragma once
// A style's own name for one of the shared round states: a type of its own (the camera and the battle
// tell the styles' states apart by type, the tests wait for them by type) that is the shared state and
// nothing more. `Style` is the style's root state, only a tag here.
namespace GameMode::Shared {

template <class SharedState, class Style>
class StyleState final : public SharedState {
 public:
  using SharedState::SharedState;
};

}  // namespace GameMode::Shared
