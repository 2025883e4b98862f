#pragma once
// Scene records and the buffers that carry data from one scene to a later
// one. A record counts the loads of its scene; a buffer ends itself when its
// event is posted (GO_TO_CLOCK unless a subclass says otherwise).
//
// Buffers are built in two steps so that a subclass's fields exist before its
// Reset runs: use Buffer::Create<T>(), then add the buffer to a record.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/events/event_manager.h"

class SceneInfo;

class Buffer : public IListener, public std::enable_shared_from_this<Buffer> {
 public:
  template <class T, class... Args>
  static std::shared_ptr<T> Create(Args&&... args) {
    auto buffer = std::make_shared<T>(std::forward<Args>(args)...);
    buffer->Reset();
    buffer->Register();
    return buffer;
  }
  ~Buffer() override = default;

  SceneInfo* scene_info() const { return scene_info_; }
  void set_scene_info(SceneInfo* info) { scene_info_ = info; }

  // Sets the buffer's data to its initial values.
  virtual void Reset() = 0;
  // Leaves its record and the event bus.
  virtual void RemoveCompletely();
  // Default: a debug line "Removing <type>", then RemoveCompletely().
  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;
  // The event that ends the buffer's life.
  virtual PersonEventType GetEventType() const { return PersonEventType::GO_TO_CLOCK; }
  // An event value that is never posted, for buffers that must outlive the hub.
  static PersonEventType NoneEventType() { return static_cast<PersonEventType>(-1); }

 protected:
  Buffer() = default;

 private:
  void Register();
  SceneInfo* scene_info_ = nullptr;
};

class SceneInfo {
 public:
  // `id` is the build index the record stands for.
  explicit SceneInfo(int id);
  ~SceneInfo();
  SceneInfo(const SceneInfo&) = delete;
  SceneInfo& operator=(const SceneInfo&) = delete;

  int ID() const { return id_; }
  int Cycle = 0;
  const std::vector<std::shared_ptr<Buffer>>& buffers() const { return buffers_; }

  void AddBuffer(std::shared_ptr<Buffer> buffer);
  std::shared_ptr<Buffer> GetBuffer(const std::function<bool(const Buffer&)>& match) const;
  template <class T>
  std::shared_ptr<T> GetBuffer() const {
    for (auto& b : buffers_)
      if (auto t = std::dynamic_pointer_cast<T>(b)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetAllBuffersOfType() const {
    return GetAllBuffersThat<T>([](const T&) { return true; });
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetAllBuffersThat(const std::function<bool(const T&)>& match) const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& b : buffers_)
      if (auto t = std::dynamic_pointer_cast<T>(b); t && match(*t)) out.push_back(t);
    return out;
  }
  // Clears the buffer's record even when the buffer is not in this one.
  void RemoveBuffer(const std::shared_ptr<Buffer>& buffer);
  void RemoveBuffer(Buffer* buffer);
  void RemoveBuffer(const std::function<bool(const Buffer&)>& match);
  void RemoveBuffers(const std::vector<std::shared_ptr<Buffer>>& list);
  void RemoveAllBuffers();
  // Resets every buffer, then Cycle to 0.
  void Reset();

 private:
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
  int id_;
  std::vector<std::shared_ptr<Buffer>> buffers_;
};

// The costume chosen on the teacher's button, carried to the dress-up scene.
class TeacherBuffer : public Buffer {
 public:
  int skinIndex = -1;
  void Reset() override { skinIndex = -1; }
};
