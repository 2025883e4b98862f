#pragma once
// Singleton<T>: one live instance of a scene component type, reached as
// Singleton<T>::Instance(). A later copy destroys its whole scene object at
// once, before SingletonAwake (or any later hook of that object) runs.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/foundation/core/custom_editor.h"

// The voice player plugs its clip player in here (game/foundation/audio), so
// this lowest layer needs no audio code. Unset, a quote ends at once.
using QuotePlayer = engine::Routine (*)(engine::AudioClip* clip);
inline QuotePlayer& SingletonQuotePlayer() {
  static QuotePlayer player = nullptr;
  return player;
}

template <class T>
class Singleton : public CustomEditorComponent {
 public:
  static T* Instance() { return instance_.get(); }

  void Awake() final {
    T* live = instance_.get();
    if (live && live != static_cast<T*>(this)) {
      engine::DestroyImmediate(scene_object());
      return;
    }
    instance_ = engine::Ref<T>(static_cast<T*>(this));
    SingletonAwake();
  }

  void OnDestroy() final {
    if (instance_.get() != static_cast<T*>(this)) return;  // a copy that never became the instance
    SingletonDestroy();
    instance_ = engine::Ref<T>();
  }

 protected:
  virtual void SingletonAwake() = 0;
  virtual void SingletonDestroy() = 0;

  // A line on the voice player, without any talk animation: a short pause,
  // then the clip for its length.
  static engine::Routine PlayQuoteWithoutBody(engine::Ref<engine::AudioClip> clip) {
    if (QuotePlayer play = SingletonQuotePlayer()) co_yield play(clip.get());
  }

 private:
  static inline engine::Ref<T> instance_;
};
