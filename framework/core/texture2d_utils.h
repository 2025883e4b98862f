#pragma once
// Images from files and the app-icon cache under the persistent-data folder.
#include <string>

#include "engine/render/texture.h"

namespace Vexo {

class Texture2DUtils {
 public:
  // Decodes PNG or JPEG bytes; null when they are not an image.
  static engine::Texture* Create(const std::string& data);
  static bool TryLoad(const std::string& path, engine::Texture*& texture);
  // A file that is not an image is deleted (it is a broken cache copy).
  static bool TryLoadSprite(const std::string& path, engine::Sprite*& sprite);
  static std::string EncodeToPNG(const engine::Texture* texture);
  static std::string EncodeToJPG(const engine::Texture* texture);
  static void CacheLikeIconFor(const std::string& alias, const engine::Texture* icon);
  static bool TryLoadIconFor(const std::string& alias, engine::Sprite*& sprite);
  // Letters, digits, '.', '_' and '-' only, and not a dot name: it becomes a file name.
  static bool IsSafeAlias(const std::string& alias);
};

}  // namespace Vexo
