#pragma once
// The stage camera. It directs the engine's main camera, which looks down on the round stage.
//
// Every phase of the battle has a camera state with a target point; every fixed step (update) the camera
// glides towards its target on a damped spring and sways a little. On top come a blast zoom towards the
// shockwave's blast point (0.5 s in, then 0.8 s out, both in game time), a timed hold that freezes the
// camera, and a shake, an offset added where the camera is placed, so that the spring's write every
// step does not erase it.
//
// The lobby and the play styles write m_cameraState, m_cameraPosition, m_cameraTargetPosition and
// isSettingCameraTargetExternally directly; the stage scaling writes m_cameraMax. Times are the battle's
// game seconds (BattleScene::m_gameTime), which stand still while the battle is paused.
#include <array>
#include <string>

#include "battle/CameraState.h"
#include "platform/core/Camera.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class IScene;

class CameraLogic {
 public:
  static constexpr float zoomInDuration = 0.5f;
  static constexpr float zoomOutDuration = 0.8f;
  static constexpr plat::Vector3 setupStartPosition{0, 27, 0};
  static constexpr plat::Vector3 setupEndPosition{0, 6.5f, 0};
  static constexpr plat::Vector3 gamePlayCenterPosition{0, 7.5f, 0};
  static constexpr plat::Vector3 gameEndStartPosition{0, 9, 0};
  // The blast zoom heads this far above the blast point.
  static constexpr float blastZoomHeight = 6.7f;
  static constexpr float setupFieldOfView = 84;
  static constexpr float shakeAmount = 0.25f;

  // Without a camera: the logic runs, nothing is placed (tests of the camera's users).
  CameraLogic() = default;
  // Takes the engine's main camera.
  explicit CameraLogic(IScene* scene);
  virtual ~CameraLogic() = default;

  // One fixed step: the hold, the battle's pause, the state's target and speed, the movement.
  void update();
  // One step of the spring and the sway, then the camera is placed.
  void cameraMovement();
  // Frames the tenors and the light into m_cameraTargetPosition.
  void calculateCameraPosition();

  void startBlastZoomIn();
  void startBlastZoomOut();
  void zoomInUpdate();
  void zoomOutUpdate();
  // After a blast zoom: the lobby's Setup, or the state matching the play style's current inner state.
  void setCameraStateByGameState();
  // Freezes the camera for `cameraPauseDuration` game seconds, then goes on in the state it had.
  void pauseCameraState(float cameraPauseDuration);
  // Shakes the camera by up to shakeAmount on each axis for `duration` game seconds, fading out.
  void shake(float duration);

  // Nothing in the game calls these two.
  void setCameraPosition(plat::Vector3 position);
  std::string getDebugData() const;

  // Where the camera was last placed (sway and shake included), also without a camera.
  plat::Vector3 placedPosition() const { return m_placedPosition; }
  plat::Camera* camera() const { return m_camera.get(); }

  plat::ComponentHandle<plat::Camera> m_camera;
  CameraState m_cameraState = CameraState::Attract;
  plat::Vector3 m_cameraSpeed{};
  float m_cameraSpeedFactor = 1;
  plat::Vector3 m_cameraPosition{0, 7, 0};
  plat::Vector3 m_cameraTargetPosition{0, 7, 0};
  // The framing box: min x, min z, max x, max z.
  std::array<float, 4> m_cameraInterestArea{};
  bool isSettingCameraTargetExternally = false;
  float iterator = 0;  // the sway's phase
  float m_cameraMin = 13.5f;
  // The camera's maximum distance from the stage centre: twice the stage radius once the stage is scaled.
  float m_cameraMax = 13.5f;
  CameraState pausedState = CameraState::Attract;
  float resumeCameraStateTime = 0;
  float zoomStateEndTime = 0;
  bool zoomInUnderway = false;
  bool zoomOutUnderway = false;

  IScene* p_scene = nullptr;
  // How many fixed steps ran update (paused ones included).
  int m_updates = 0;

 private:
  void placeCamera();
  plat::Vector3 m_placedPosition{0, 7, 0};
  float m_shakeEndTime = 0;
  float m_shakeDuration = 0;
};
