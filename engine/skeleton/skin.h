#pragma once
// Skins: attachments by (slot index, attachment name).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/attachment.h"

namespace engine {

class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  struct Entry {
    int slot = -1;
    std::string name;
    std::shared_ptr<Attachment> attachment;
  };

  // Replaces what is stored under (slot, name); null removes it.
  void SetAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> attachment);
  Attachment* GetAttachment(int slot, std::string_view name) const;
  std::shared_ptr<Attachment> GetAttachmentShared(int slot, std::string_view name) const;
  void RemoveAttachment(int slot, std::string_view name) { SetAttachment(slot, std::string(name), nullptr); }
  // Entries of one slot, in insertion order.
  std::vector<Entry> GetAttachments(int slot) const;
  const std::vector<Entry>& entries() const { return entries_; }
  // Adds every entry of `other` (sharing its attachments), replacing equal keys.
  void AddSkin(const Skin& other);
  // Like AddSkin, with copies of the attachments.
  void CopySkin(const Skin& other);
  void Clear() { entries_.clear(); }

  // A copy of this skin whose region attachments all draw from one new
  // texture: the distinct regions packed (stb_rect_pack) into the smallest
  // power-of-two square up to `max_size`, `padding` pixels apart. The new
  // skin owns the texture (texture()). Regions that do not fit keep their
  // own texture, with an error line. Null when there is nothing to pack.
  std::shared_ptr<Skin> GetRepackedSkin(std::string new_name, int max_size = 1024, int padding = 2) const;
  // The atlas texture made by GetRepackedSkin, or null.
  Texture* texture() const { return owned_texture_ ? owned_texture_.get() : nullptr; }

 private:
  std::string name_;
  std::vector<Entry> entries_;
  std::shared_ptr<Texture> owned_texture_;
};

}  // namespace engine
