#pragma once
// Where the dress-up scene goes when the right costume is on: written by the
// selection screen's dress-up buttons, read and cleared by the dress-up scene.
#include <string>

struct CheckupRoute {
  static inline std::string sceneAfterDressMe;
};
