#pragma once
// A shop customer: its speaker tag and the voice clips loaded for it, by
// position (goods number, line kind) and, once started, by key. The counter
// hands it the goods it is to hold (SetOrder) before showing them.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

class C_Charester : public engine::Behaviour {
 public:
  using ClipList = std::vector<engine::Ref<engine::AudioClip>>;
  std::string m_NameChar;  // "jiraf", "zayac", "kot" or another
  ClipList ml_Goods;       // position = goods number
  ClipList ml_Voise;       // position = customer line kind
  std::map<int, engine::Ref<engine::AudioClip>> md_Goods;
  std::map<int, engine::Ref<engine::AudioClip>> md_CharVoise;
  ClipList ml_Article;
  engine::Ref<engine::SpriteRenderer> msr_Goods;  // the goods in the customer's hands

  // Copies the lists into the tables by goods number and by line kind.
  void f_Start();
  const std::string& f_getName() const { return m_NameChar; }
  // The picture of the goods the counter chose for this customer.
  void SetOrder(engine::Sprite* goods) {
    order_ = engine::Ref<engine::Sprite>(goods);
    hasOrder_ = true;
  }
  // Shows the counter's current goods in the customer's hands.
  void f_SetGoods();
  void f_hideGoods();
  void f_loadArticle();

 private:
  engine::Ref<engine::Sprite> order_;
  bool hasOrder_ = false;
};
