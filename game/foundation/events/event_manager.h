#pragma once
// The game's event bus. Posting calls the listeners of one event type
// synchronously, the most recently registered first. Scene components are
// held weakly (skipped once destroyed, purged after each scene load); plain
// listeners such as scene buffers are held by the bus while registered.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/events/person_event_type.h"

namespace engine {
class Component;
}

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param = nullptr) = 0;
};

class EvenetManager : public Singleton<EvenetManager> {
 public:
  // No duplicate check: a listener added twice is called twice.
  void AddListener(PersonEventType event_type, IListener* listener);
  // Keeps a plain (non-scene) listener alive while it is registered.
  void AddListener(PersonEventType event_type, std::shared_ptr<IListener> listener);
  // Exceptions of listeners are not caught: they end the post.
  void PostNotification(PersonEventType event_type, engine::Component* sender, engine::Object* param = nullptr);
  void RemoveEvent(PersonEventType event_type);
  bool RemoveListener(PersonEventType event_type, const IListener* to_remove);
  bool RemoveListener(const IListener* to_remove);
  // Drops destroyed listeners and lists left empty.
  void RemoveRedundancies();

  // Registered entries of a type (destroyed ones included until the next purge).
  size_t ListenerCount(PersonEventType event_type) const;
  bool HasList(PersonEventType event_type) const { return listeners_.count(event_type) != 0; }

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override;

 private:
  struct Entry {
    IListener* listener = nullptr;
    engine::Ref<engine::Object> object;  // set when the listener is an engine object
    std::shared_ptr<IListener> keep;     // set for plain listeners held by the bus
    bool Alive() const;
  };
  using List = std::vector<Entry>;
  void Add(PersonEventType event_type, Entry entry);
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

  // Lists are shared so that a post walks on the list it started with even
  // when RemoveEvent drops it from the map meanwhile.
  std::map<PersonEventType, std::shared_ptr<List>> listeners_;
};
