#pragma once
// The game's voice player: one audio source and clip lists that designers
// fill per speaker and per kind of line. A line plays clip by clip on the one
// source, so a new line cuts the previous one off. It works beside the
// framework's audio controller and uses none of its groups, gate or mutes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/routines/routine.h"
#include "engine/ui/event_interfaces.h"
#include "framework/audio/audio_controller_base.h"
#include "game/foundation/audio/goods_sounds.h"

class C_Audio : public engine::Behaviour {
 public:
  using ClipList = std::vector<engine::Ref<engine::AudioClip>>;

  // The live voice player, or null.
  static C_Audio* Instance();

  engine::Ref<engine::AudioSource> ma_Audio;
  ClipList ml_Sounds;  // effects by position (7 cash-desk click, 9 hub melody, 12/13 hub arrow, 14, 19, 20)
  ClipList ml_YaHochy;
  ClipList ml_DavayteIgrat;
  ClipList ml_OrveleSpeek;
  ClipList ml_Murvi;
  ClipList ml_Coins2;
  std::map<int, engine::Ref<engine::AudioClip>> md_Coins;   // by coin value
  std::map<int, engine::Ref<engine::AudioClip>> md_Voises;  // by shop-story line identifier
  // The previous shop customer; kept across scene loads whichever player is live.
  static inline int m_LASTCHAR = -1;

  void Awake() override;
  void OnDestroy() override;

  void f_PlayComposit(engine::AudioClip* clip);
  void f_PlayCompositLoop(engine::AudioClip* clip);
  void f_StopPlayComposit();
  void f_ClickPlayOneShot(engine::AudioClip* clip);
  void f_Pause();
  void f_UnPause();
  // Seconds of the line; 0 (and nothing played) for an identifier without a clip.
  float f_PlaySound(int voise);
  void f_StopPlaySound(int voise);
  engine::Routine PlayClip(engine::AudioClip* clip, bool pause);
  void f_Reload();
  void f_LoadSound() {}
  void f_ClickButton() {}
  void f_ClickPlay() {}

  // Appends a shop customer's lines from the voice-key tables chosen by its
  // speaker tag. Any customer type with m_NameChar, ml_Goods and ml_Voise.
  template <class Customer>
  void f_LoadCharSound(Customer* customer) {
    if (!customer) return;
    LoadCharSound(customer->m_NameChar, customer->ml_Goods, customer->ml_Voise);
  }
  static void LoadCharSound(const std::string& name_char, ClipList& goods, ClipList& voise);
  // The clips of these voice keys in the current language, position for
  // position: a blank key, or one without a clip, keeps its place empty.
  template <class Keys>
  static ClipList ClipsOf(const Keys& keys) {
    ClipList out;
    for (const auto& key : keys) out.emplace_back(ClipOf(key));
    return out;
  }
  static engine::AudioClip* ClipOf(std::string_view key);

 private:
  engine::AudioSource* Source() const { return ma_Audio.get(); }
};

// Markers of the background-music and button sources; the first live one stays.
class C_FonAudio : public engine::Behaviour {
 public:
  static C_FonAudio* Instance();
  void Awake() override;
};

class C_ButtonsAudio : public engine::Behaviour {
 public:
  static C_ButtonsAudio* Instance();
  void Awake() override;
};

// A click through the voice player (which plays nothing), when switched on.
class C_ButtonClickSound : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  bool playOnClick = true;
  bool PlayOnClick() const { return playOnClick; }
  void PlayOnClick(bool on) { playOnClick = on; }
  void OnPointerClick(engine::PointerEventData&) override;
  void OnPointerDown() override;
  static void Play();
};

// The main menu's buttons: "Button - Click" in FX.
class C_ButtonClickSoundMenu : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override { Play(); }
  static void Play();
};
