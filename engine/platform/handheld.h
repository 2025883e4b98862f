#pragma once
// Hand-held device services. The splash video is not played on the desktop:
// the call logs and returns at once, as a skipped video would.
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class FullScreenMovieScalingMode { None, AspectFit, AspectFill, Fill };

class Handheld {
 public:
  // Returns false: nothing was played.
  static bool PlayFullScreenMovie(const std::string& path, Color background = Color{0, 0, 0, 1},
                                  FullScreenMovieControlMode control = FullScreenMovieControlMode::Full,
                                  FullScreenMovieScalingMode scaling = FullScreenMovieScalingMode::AspectFit);
  static void Vibrate();  // logs only
};

}  // namespace engine
