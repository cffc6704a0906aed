#include "platform/core/MediaSystems.h"

#include "platform/core/Audio.h"
#include "platform/core/Engine.h"

namespace plat {

namespace media {
EngineSystem* physicsSystem();
EngineSystem* animationSystem();
EngineSystem* particleSystem();
EngineSystem* audioSystem();
}  // namespace media

void installMediaSystems() {
  // Adding a system twice is a no-op, and Engine::shutdown forgets them, so every init calls this again.
  // Trigger contacts come first in the fixed step, so animation in the fixed step sees the same poses the
  // contacts were found with; in the frame, animation before particles and audio.
  Engine::addSystem(media::physicsSystem());
  Engine::addSystem(media::animationSystem());
  Engine::addSystem(media::particleSystem());
  Engine::addSystem(media::audioSystem());
  Audio::registerWavLoader();
}

}  // namespace plat
