/*
 * Links scene records with the buffers they carry between scenes. A record shares ownership of its
 * buffers, while a buffer holds only a plain pointer back, so removal has to clear both sides. A
 * buffer's ending event reaches OnEvent, which takes it out of its record and off the bus.
 */
#include "game/foundation/scenes/scene_info.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.h"

void Buffer::Register() {
  if (auto* bus = EvenetManager::Instance())
    bus->AddListener(GetEventType(), std::shared_ptr<IListener>(shared_from_this()));
}

void Buffer::RemoveCompletely() {
  auto self = shared_from_this();  // the record and the bus may hold the last references
  if (scene_info_) scene_info_->RemoveBuffer(this);
  if (auto* bus = EvenetManager::Instance()) bus->RemoveListener(GetEventType(), this);
}

void Buffer::OnEvent(PersonEventType, engine::Component*, engine::Object*) {
  engine::Log::Info("Removing " + engine::Demangle(typeid(*this).name()));
  RemoveCompletely();
}

SceneInfo::SceneInfo(int id) : id_(id) {
  engine::SceneManager::scene_loaded().Add(engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(
      this, [this](engine::Scene* s, engine::LoadSceneMode m) { OnSceneLoaded(s, m); }));
}

SceneInfo::~SceneInfo() {
  engine::SceneManager::scene_loaded().Remove(
      engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(this, nullptr));
  // A buffer added to a second record points to that one, so only pointers to this record are
  // cleared.
  for (auto& b : buffers_)
    if (b->scene_info() == this) b->set_scene_info(nullptr);
}

void SceneInfo::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode) {
  // The load mode is ignored, so an additive load of the scene counts too.
  if (scene && scene->build_index() == id_) ++Cycle;
}

void SceneInfo::AddBuffer(std::shared_ptr<Buffer> buffer) {
  if (!buffer) return;
  buffer->set_scene_info(this);
  buffers_.push_back(std::move(buffer));
}

std::shared_ptr<Buffer> SceneInfo::GetBuffer(const std::function<bool(const Buffer&)>& match) const {
  for (auto& b : buffers_)
    if (match(*b)) return b;
  return nullptr;
}

void SceneInfo::RemoveBuffer(Buffer* buffer) {
  if (!buffer) return;
  auto it = std::find_if(buffers_.begin(), buffers_.end(), [buffer](auto& b) { return b.get() == buffer; });
  // Holds the buffer past the erase; if the record had the last reference, the call below would
  // otherwise touch a destroyed object.
  std::shared_ptr<Buffer> keep;
  if (it != buffers_.end()) {
    keep = *it;
    buffers_.erase(it);
  }
  buffer->set_scene_info(nullptr);
}

void SceneInfo::RemoveBuffer(const std::shared_ptr<Buffer>& buffer) { RemoveBuffer(buffer.get()); }

void SceneInfo::RemoveBuffer(const std::function<bool(const Buffer&)>& match) {
  if (auto b = GetBuffer(match)) RemoveBuffer(b.get());
}

void SceneInfo::RemoveBuffers(const std::vector<std::shared_ptr<Buffer>>& list) {
  for (auto& b : list) RemoveBuffer(b.get());
}

// Works on a copy, because each removal erases from buffers_ and would upset a loop over it.
void SceneInfo::RemoveAllBuffers() { RemoveBuffers(std::vector<std::shared_ptr<Buffer>>(buffers_)); }

void SceneInfo::Reset() {
  // The buffers stay in the record; only their data starts afresh.
  for (auto& b : buffers_) b->Reset();
  Cycle = 0;
}
