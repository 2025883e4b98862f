#pragma once
// The school game's pupils and their tappable thought clouds: each pupil
// thinks of one shop item, its cloud shows the item's picture. A tapped
// cloud raises `picked` with its pupil; the master compares it.
#include <string>

#include "framework/core/safe_event.h"
#include "game/foundation/characters/thought_cloud.h"

class GuessingSomeone : public Someone {
 public:
  std::string initialState;
  std::string relatedTransition;

  int GoodsIndex() const { return goodsIndex_; }
  void SetGoodsIndex(int i) { goodsIndex_ = i; }
  int Index() const { return index_; }
  void SetIndex(int i) { index_ = i; }

  void Start() override;

 private:
  int goodsIndex_ = 0;
  int index_ = 0;
};

class ThoughtCloudClickCompareSprite : public ThoughtCloud {
 public:
  Vexo::SafeEvent<GuessingSomeone*> picked;
  GuessingSomeone* Pupil() const;
  // Ignored while the cloud fades in or out.
  void OnPointerDown() override;
};
