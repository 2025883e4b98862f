/*
 * Plays voice clips on one shared audio source and fills a shop customer's clip lists from the
 * voice-key tables. f_PlayComposit, f_PlaySound and PlayClip each put their clip on that source,
 * so one cuts off another, while f_ClickPlayOneShot leaves the source's clip in place. Awake
 * fetches the source, so it has to run before playback; without a source the play calls do
 * nothing. The live player and the two marker components sit in file-level slots that are emptied
 * at shutdown.
 */
#include "game/foundation/audio/c_audio.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/startup.h"
#include "framework/audio/audio_controller.h"
#include "framework/core/coroutine_handler.h"
#include "game/foundation/core/singleton.h"

namespace {
engine::Ref<C_Audio> g_audio;
engine::Ref<C_FonAudio> g_fon;
engine::Ref<C_ButtonsAudio> g_buttons;
void ResetVoicePlayers() {
  g_audio.reset();
  g_fon.reset();
  g_buttons.reset();
  // A static outlives the scene objects, so it is put back to its starting value by hand.
  C_Audio::m_LASTCHAR = -1;
}
VEXO_ON_SHUTDOWN(ResetVoicePlayers);

// The first component to wake takes the slot; a later one is destroyed on the spot and the slot
// stays as it was. Since self may be gone on return, a caller must not touch its own members after
// this call.
template <class T>
void KeepFirst(T* self, engine::Ref<T>& slot) {
  if (slot && slot.get() != self) {
    engine::DestroyImmediate(self);
    return;
  }
  slot = self;
}

// Adds behind what the list already holds, empty places included, so loading the same customer
// twice doubles its lists.
template <class Table>
void Append(const Table& keys, C_Audio::ClipList& out) {
  for (auto& clip : C_Audio::ClipsOf(keys)) out.push_back(std::move(clip));
}
}  // namespace

C_Audio* C_Audio::Instance() { return g_audio.get(); }

engine::AudioClip* C_Audio::ClipOf(std::string_view key) {
  return key.empty() ? nullptr : Vexo::Audio::AudioControllerBase::GetSound(std::string(key));
}

void C_Audio::Awake() {
  // Fetched before KeepFirst, which may destroy this component.
  ma_Audio = GetComponent<engine::AudioSource>();
  KeepFirst(this, g_audio);
}

void C_Audio::OnDestroy() {
  // Only the owner empties the slot: a duplicate destroyed by KeepFirst must not unregister the
  // live player.
  if (g_audio.get() == this) g_audio.reset();
}

void C_Audio::f_PlayComposit(engine::AudioClip* clip) {
  auto* s = Source();
  if (!s) return;
  s->Stop();
  s->clip = clip;
  s->Play();
}

void C_Audio::f_PlayCompositLoop(engine::AudioClip* clip) {
  f_PlayComposit(clip);
  // The flag stays on the source until f_StopPlayComposit or PlayClip turns it off.
  if (auto* s = Source()) s->loop = true;
}

void C_Audio::f_StopPlayComposit() {
  auto* s = Source();
  if (!s) return;
  s->loop = false;
  s->Stop();
}

void C_Audio::f_ClickPlayOneShot(engine::AudioClip* clip) {
  if (auto* s = Source(); s && clip) s->PlayOneShot(clip);
}

void C_Audio::f_Pause() {
  if (auto* s = Source()) s->Pause();
}

void C_Audio::f_UnPause() {
  if (auto* s = Source()) s->UnPause();
}

float C_Audio::f_PlaySound(int voise) {
  auto it = md_Voises.find(voise);
  auto* s = Source();
  // A missing source gives 0 as well, so a caller that waits for the returned time does not wait
  // for a line that never started.
  if (it == md_Voises.end() || !it->second || !s) return 0;
  s->clip = it->second;
  s->Play();
  return it->second->length();
}

void C_Audio::f_StopPlaySound(int voise) {
  auto* s = Source();
  if (!s) return;
  auto it = md_Voises.find(voise);
  // The identifier only chooses the clip left on the source; the stop below applies to whatever is
  // playing.
  if (it != md_Voises.end() && it->second) s->clip = it->second;
  s->Stop();
}

namespace {
engine::Routine PlayQuote(engine::AudioClip* clip) {
  if (C_Audio* voice = C_Audio::Instance()) co_yield voice->PlayClip(clip, true);
}
// Initializing this constant installs PlayQuote as the singleton quote player during static
// initialization; the value itself is not used.
[[maybe_unused]] const bool kQuotePlayerPlugged = (SingletonQuotePlayer() = &PlayQuote, true);
}  // namespace

engine::Routine C_Audio::PlayClip(engine::AudioClip* clip, bool pause) {
  // The player may go with its scene while a caller's routine waits on it.
  engine::Ref<C_Audio> self(this);
  engine::Ref<engine::AudioClip> keep(clip);
  if (pause) co_yield engine::WaitSeconds{0.2f};
  // Player and clip are both tested again after the pause, as either may have gone during it.
  auto* s = self ? self->Source() : nullptr;
  if (!s || !keep) co_return;
  s->loop = false;
  s->clip = keep;
  s->Play();
  // Waits by the clip's length, not by the source, so a line that is cut off still holds its
  // caller for the full time. A 1.5 second clip with the pause takes about 1.7 seconds in all.
  co_yield engine::WaitSeconds{keep->length()};
}

void C_Audio::f_Reload() {
  // Nothing is refilled here: f_PlaySound returns 0 for every identifier until md_Voises has clips
  // again.
  for (auto* list : {&ml_Sounds, &ml_YaHochy, &ml_DavayteIgrat, &ml_OrveleSpeek, &ml_Murvi, &ml_Coins2}) list->clear();
  md_Coins.clear();
  md_Voises.clear();
}

void C_Audio::LoadCharSound(const std::string& name_char, ClipList& goods, ClipList& voise) {
  if (name_char == "jiraf") {
    Append(GoodsSounds::JiraffeGoods(), goods);
    Append(GoodsSounds::Jiraffe(), voise);
  } else if (name_char == "zayac") {
    Append(GoodsSounds::RacoonGoods(), goods);
    Append(GoodsSounds::Racoon(), voise);
  } else if (name_char == "kot") {
    Append(GoodsSounds::CatGoods(), goods);
    Append(GoodsSounds::Cat(), voise);
  } else {
    // Any other tag, a blank one included, gets the mascot's goods but the cat's customer lines.
    Append(GoodsSounds::LumoxGoods(), goods);
    Append(GoodsSounds::Cat(), voise);
  }
}

C_FonAudio* C_FonAudio::Instance() { return g_fon.get(); }
void C_FonAudio::Awake() { KeepFirst(this, g_fon); }
C_ButtonsAudio* C_ButtonsAudio::Instance() { return g_buttons.get(); }
void C_ButtonsAudio::Awake() { KeepFirst(this, g_buttons); }

void C_ButtonClickSound::OnPointerClick(engine::PointerEventData&) {
  if (playOnClick) Play();
}
void C_ButtonClickSound::OnPointerDown() {
  if (playOnClick) Play();
}
void C_ButtonClickSound::Play() {
  if (auto* a = C_Audio::Instance()) a->f_ClickButton();
}

void C_ButtonClickSoundMenu::Play() {
  Vexo::AudioController::PlaySound("Button - Click", Vexo::StreamGroup::FX, 1, false);
}

VEXO_REGISTER(C_Audio, engine::Behaviour) {
  b.Field("ml_Sounds", &C_Audio::ml_Sounds)
      .Field("ml_YaHochy", &C_Audio::ml_YaHochy)
      .Field("ml_DavayteIgrat", &C_Audio::ml_DavayteIgrat)
      .Field("ml_OrveleSpeek", &C_Audio::ml_OrveleSpeek)
      .Field("ml_Murvi", &C_Audio::ml_Murvi)
      .Field("ml_Coins2", &C_Audio::ml_Coins2);
}
VEXO_REGISTER(C_FonAudio, engine::Behaviour) {}
VEXO_REGISTER(C_ButtonsAudio, engine::Behaviour) {}
VEXO_REGISTER(C_ButtonClickSound, engine::Behaviour) { b.Field("playOnClick", &C_ButtonClickSound::playOnClick); }
VEXO_REGISTER(C_ButtonClickSoundMenu, engine::Behaviour) {}
