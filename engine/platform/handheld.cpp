/*
 * Logs each request and returns at once, keeping no state; the movie's colour, control and scaling
 * arguments have no effect.
 */
#include "engine/platform/handheld.h"

#include "engine/core/log.h"

namespace engine {

bool Handheld::PlayFullScreenMovie(const std::string& path, Color, FullScreenMovieControlMode,
                                   FullScreenMovieScalingMode) {
  Log::Info("Full-screen movie skipped on this platform: " + path);
  return false;
}

void Handheld::Vibrate() { Log::Info("Handheld vibration is not available on this platform"); }

}  // namespace engine
