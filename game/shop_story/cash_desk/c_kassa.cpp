/*
 * Runs a payment round from a random price to the closing thank-you. Start fills the voice player,
 * draws the amount and starts StartScene, which speaks the request, readies the finger hint and
 * opens the drawer. From then on f_Click, run each frame, takes a coin with a ray and either drops
 * it, flies it in or sends it back. Drops and flown-in coins both end in f_SetCoinInKassa, which
 * keeps no counter but reads the sum back from the display sprites. mc_Part and m_IsMoney hold the
 * coin in play across frames, and m_iskasaOpen gates picking.
 */
#include "game/shop_story/cash_desk/c_kassa.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/physics3d.h"
#include "framework/audio/audio_controller_base.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/scenes/scene_loader.h"

// --- the drawer

void C_Kassa::f_Move(bool /*open*/, engine::Vector3 target) {
  // A slide still running would pull towards its old target each frame, so it is ended before the
  // new one starts.
  StopAllRoutines();
  StartRoutine(Slide(target));
}

engine::Routine C_Kassa::Slide(engine::Vector3 target) {
  for (;;) {
    engine::Vector3 p = transform()->position();
    engine::Vector3 d = target - p;
    if (d.magnitude() < 0.01f) break;
    float step = kSpeed * engine::Time::delta_time();
    // A step that would reach or pass the target lands on it instead. At 3 units a second a 0.02 s
    // frame steps 0.06, so with 0.05 left the drawer stops exactly there and does not swing back
    // and forth.
    transform()->set_position(d.magnitude() <= step ? target : p + d.normalized() * step);
    co_yield nullptr;
  }
  co_yield nullptr;
  // The loop also ends when up to 0.01 is left; this removes that remainder.
  transform()->set_position(target);
}

engine::Vector3 C_Kassa::f_GetPosMoney() const {
  return moneyPos ? moneyPos->transform()->position() : transform()->position();
}

// --- the scene

void C_KassaScene::OnEnable() {
  // The event is static and shared by all parts, so the handler has to come off again in
  // OnDisable.
  C_Part::MonetStandInKassa().Add(engine::Delegate<void()>::Bind<&C_KassaScene::On_MonetStandInKassa>(this));
}
void C_KassaScene::OnDisable() {
  C_Part::MonetStandInKassa().Remove(engine::Delegate<void()>::Bind<&C_KassaScene::On_MonetStandInKassa>(this));
}

// Loads the clips into the shared voice player. The id and key lists are read in pairs up to the
// shorter one, and coinKeys counts from 1, so coinKeys[4] becomes the clip for 5.
void C_KassaScene::FillVoicePlayer() {
  auto* voice = C_Audio::Instance();
  if (!voice) return;
  for (size_t i = 0; i < voiseIds.size() && i < voiseKeys.size(); ++i)
    voice->md_Voises[voiseIds[i]] = Vexo::Audio::AudioControllerBase::GetSound(voiseKeys[i]);
  // Amount finds clips here by position, so entries left in the list would shift 1 and 2 away from
  // places 0 and 1.
  voice->ml_Coins2.clear();
  for (size_t i = 0; i < coinKeys.size(); ++i) {
    auto* clip = Vexo::Audio::AudioControllerBase::GetSound(coinKeys[i]);
    voice->md_Coins[static_cast<int>(i) + 1] = clip;
    if (i < 2) voice->ml_Coins2.emplace_back(clip);
  }
}

float C_KassaScene::Voice(int id) {
  auto* voice = C_Audio::Instance();
  if (!voice) return 0;
  // A find, unlike operator[], adds no empty entry for an unknown id.
  auto it = voice->md_Voises.find(id);
  if (it == voice->md_Voises.end() || !it->second) {
    // A missing line is a silent one: the desk goes on.
    engine::Log::Warning("Kassa: no clip for line " + std::to_string(id));
    return 0;
  }
  return voice->f_PlaySound(id);
}

// Plays the clip for an amount and gives its length, which StartScene waits out. With two_list the
// clip is at place amount - 1 of ml_Coins2, otherwise it is looked up by the amount itself.
float C_KassaScene::Amount(int amount, bool two_list) {
  auto* voice = C_Audio::Instance();
  if (!voice) return 0;
  engine::AudioClip* clip = nullptr;
  if (two_list) {
    if (amount >= 1 && amount <= static_cast<int>(voice->ml_Coins2.size())) clip = voice->ml_Coins2[amount - 1].get();
  } else if (auto it = voice->md_Coins.find(amount); it != voice->md_Coins.end()) {
    clip = it->second.get();
  }
  if (!clip) {
    engine::Log::Warning("Kassa: no clip for the amount " + std::to_string(amount));
    return 0;
  }
  voice->f_PlayComposit(clip);
  return clip->length();
}

// The order matters: StartScene speaks through the clips loaded by FillVoicePlayer and reads the
// m_coins set by f_SetCoinCount.
void C_KassaScene::Start() {
  md_moneyPos.clear();
  // Pairs each coin value with its slot by position, so ml_moneyPos[2] is where a 5 rests. A
  // shorter slot list leaves the higher values without one.
  for (size_t i = 0; i < 4 && i < ml_moneyPos.size(); ++i) md_moneyPos[masMoney[i]] = ml_moneyPos[i];
  FillVoicePlayer();
  f_SetCoinCount();
  StartRoutine(StartScene());
}

// Draws an amount other than the previous round's, whose index is kept in the game controller.
// After a 5 (index 2) only 1, 2 or 10 can come up.
void C_KassaScene::f_SetCoinCount() {
  auto* gc = C_GameController::Instance();
  int last = gc ? gc->lastCointCount : -1;
  // Starting equal to last makes the loop draw at least once; without a controller both are -1 and
  // the first draw stands.
  int index = last;
  while (index == last) index = engine::Random::Range(0, 4);
  if (gc) gc->lastCointCount = index;
  m_coins = masMoney[index];
  ShowAmount();
}

void C_KassaScene::ShowAmount() {
  auto digit = [this](int d) {
    return d >= 0 && d < static_cast<int>(ml_SpriteNum.size()) ? ml_SpriteNum[d].get() : nullptr;
  };
  if (m_coins < 10) {
    if (msr_num1) msr_num1->scene_object()->SetActive(false);
    if (msr_num0) msr_num0->sprite = digit(m_coins);
  } else {
    // 10 is the only amount in masMoney with two digits, so the 1 and the 0 are fixed.
    if (msr_num1) msr_num1->sprite = digit(1);
    if (msr_num0) msr_num0->sprite = digit(0);
  }
}

// Each wait lasts as long as the clip just started, so the lines follow one another; a missing
// clip gives 0 and the talk moves on.
engine::Routine C_KassaScene::StartScene() {
  co_yield engine::WaitSeconds{Voice(kTovkaPay)};
  // The amount picks the closing word: 1 takes kTovkaMonety, 2 takes kTovkaMoneti, 5 and 10 take
  // kTovkaCoins.
  if (m_coins <= 2) {
    co_yield engine::WaitSeconds{Amount(m_coins, true)};
    co_yield engine::WaitSeconds{Voice(m_coins == 1 ? kTovkaMonety : kTovkaMoneti)};
  } else {
    co_yield engine::WaitSeconds{Amount(m_coins, false)};
    co_yield engine::WaitSeconds{Voice(kTovkaCoins)};
  }
  for (auto& c : coins)
    if (c && c->m_ID == m_coins && mc_Kassa) StartFinger(c->f_GetPos(), mc_Kassa->f_GetPosMoney());
  auto* voice = C_Audio::Instance();
  if (voice && voice->ml_Sounds.size() > 7) voice->f_ClickPlayOneShot(voice->ml_Sounds[7].get());
  if (mc_Kassa && ms_KasaOpen) mc_Kassa->f_Move(true, ms_KasaOpen->transform()->position());
  // Until this is set f_Click takes no coin, so the child cannot pay while the request is being
  // spoken.
  m_iskasaOpen = true;
}

void C_KassaScene::StartFinger(engine::Vector3 from, engine::Vector3 to) {
  // Ends the earlier hint first, so two never run together; if several coins match the amount, the
  // last one gets the hint.
  StopFinger();
  if (hint_stopped_for_good_) return;
  hint_ = StartRoutine(Hint(from, to));
}

engine::Routine C_KassaScene::Hint(engine::Vector3 from, engine::Vector3 to) {
  auto drag = std::make_shared<DragNDrop>(from, to, fingerDragDuration);
  drag->SetLoops(-1, engine::LoopType::Restart);
  finger = std::make_unique<Vexo_Tutorials::FingerTutorial>(drag);
  if (Vexo_Tutorials::Finger* f = finger->GetFinger()) f->SetLook(fingerScale, fingerSpeed);
  // The finger is built but stays idle for this delay, giving the child time to act unaided.
  co_yield engine::WaitSeconds{fingerDelay};
  finger->Play();
}

void C_KassaScene::StopFinger() {
  // Hint may still be in its delay; without this it would wake up later and play the finger after
  // all.
  StopRoutine(hint_);
  hint_ = {};
  if (finger) finger->Stop();
}

// The coin colliders are off while a coin is carried or flying in, so the ray cannot hit them.
void C_KassaScene::EnableDisableMonets(bool on) {
  for (auto& c : monetColliders)
    if (c) c->set_enabled(on);
}

// Compares in x and y only, as coin and drawer may lie at different depths. The limit itself is
// outside: offsets of 1.2 and 1.6 give 2.0, which is not within 2.
bool C_KassaScene::f_Distance(engine::Vector3 a, engine::Vector3 b, float distance) {
  return engine::Vector2{a.x - b.x, a.y - b.y}.magnitude() < distance;
}

// Returns a coin to the slot for its value. The slot's local position is copied as it is, so coin
// and slot need parents with the same frame.
void C_KassaScene::PutBack(C_Part* coin) {
  if (!coin) return;
  auto it = md_moneyPos.find(coin->m_ID);
  if (it != md_moneyPos.end() && it->second) coin->f_SetStartPos(it->second->transform()->local_position());
}

void C_KassaScene::f_Click() {
  auto* cam = engine::Camera::main();
  if (engine::Input::GetMouseButtonDown(0) && cam) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mouse_position()), hit, 50)) {
      if (hit.tag() == "money" && m_iskasaOpen && !m_IsMoney) {
        if (auto* part = hit.object->GetComponent<C_Part>()) {
          mc_Part = engine::Ref<C_Part>(part);
          EnableDisableMonets(false);
          part->f_SpriteSwitch(true);
          // Kept for the release, where it tells a tap from a drag and is the place a missed coin
          // flies back to.
          mc_PartStartPosition = part->f_GetPos();
          m_IsMoney = true;
        }
      } else if (hit.tag() == "but_menu") {
        Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::MainMenu, -1);
      }
    }
  }
  C_Part* coin = mc_Part.get();
  if (engine::Input::GetMouseButton(0) && m_IsMoney && coin) coin->f_Move();
  if (engine::Input::GetMouseButtonUp(0) && m_IsMoney && coin) {
    m_IsMoney = false;
    engine::Vector3 drawer = mc_Kassa ? mc_Kassa->f_GetPosMoney() : coin->f_GetPos();
    // The drawer is tested first, then the tap. A coin let go 1.5 from the drawer counts at once;
    // one 0.3 from its start and far from the drawer is a tap; any other flies back uncounted.
    // With no mc_Kassa the coin is measured against itself, so every release counts.
    if (f_Distance(coin->f_GetPos(), drawer, 2.0f)) {
      EnableDisableMonets(true);
      coin->f_SpriteSwitch(false);
      f_SetCoinInKassa(coin->m_ID);
    } else if (f_Distance(coin->f_GetPos(), mc_PartStartPosition, 0.5f)) {
      // A tap: the coin flies in by itself and is counted when it lands.
      m_IsMoney = true;
      // mc_Part and m_IsMoney stay set through the flight, because On_MonetStandInKassa needs both
      // to count the coin.
      coin->f_MoveTo(drawer, true);
      return;
    } else {
      EnableDisableMonets(true);
      coin->f_SpriteSwitch(false);
      coin->f_MoveTo(mc_PartStartPosition, false);
      mc_Part = {};
      return;
    }
    // Only a drop at the drawer gets here. The coin goes back to its slot whether it was counted
    // or refused, so it can be used again.
    PutBack(coin);
    mc_Part = {};
  }
}

void C_KassaScene::On_MonetStandInKassa() {
  C_Part* coin = mc_Part.get();
  // The event carries no coin, so the one in mc_Part is taken as the one that landed; with none in
  // play the call is ignored.
  if (!coin || !m_IsMoney) return;
  EnableDisableMonets(true);
  coin->f_SpriteSwitch(false);
  f_SetCoinInKassa(coin->m_ID);
  PutBack(coin);
  mc_Part = {};
  m_IsMoney = false;
}

int C_KassaScene::Sum() const {
  // The display is the running sum: tens then units, read from the digits' names.
  // A digit picture's name ends in its digit ("display_digit_7" or "7").
  auto name = [this](size_t i) {
    // A missing renderer or picture reads as 0.
    auto* r = i < ml_KasaNum.size() ? ml_KasaNum[i].get() : nullptr;
    std::string n = r && r->sprite ? r->sprite->name() : std::string("0");
    size_t start = n.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(n[start - 1]))) --start;
    return n.substr(start);
  };
  // Index 0 holds the units, so the tens come first: "0" and "7" make "07", read as 7. If neither
  // name ends in a digit the text is empty, stoi throws and the count restarts from 0.
  std::string text = name(1) + name(0);
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    engine::Log::Warning("Kassa: the display reads \"" + text + "\"; counting from 0");
    return 0;
  }
}

// Sum reads these pictures back, so each must be named by its digit. 7 is shown as 07 and 10 as
// 10; a sum of 100 or more would have no tens picture.
void C_KassaScene::ShowSum(int sum) {
  auto digit = [this](int d) {
    return d >= 0 && d < static_cast<int>(ml_SpriteNum.size()) ? ml_SpriteNum[d].get() : nullptr;
  };
  if (ml_KasaNum.size() > 0 && ml_KasaNum[0]) ml_KasaNum[0]->sprite = digit(sum % 10);
  if (ml_KasaNum.size() > 1 && ml_KasaNum[1]) ml_KasaNum[1]->sprite = digit(sum / 10);
}

// Say 5 is due and the display shows 4: a 2 would make 6 and is refused, leaving 4, while a 1
// makes 5 and ends the round.
void C_KassaScene::f_SetCoinInKassa(int value) {
  int sum = Sum();
  // Any coin in the drawer ends the hint for good.
  hint_stopped_for_good_ = true;
  StopFinger();
  // Once the amount is paid a further coin adds nothing.
  if (!coinsfull) sum += value;
  auto* voice = C_Audio::Instance();
  if (sum > m_coins) {
    if (voice && m_CoinsErr) voice->f_ClickPlayOneShot(m_CoinsErr.get());
    // Leaving before ShowSum is what undoes the coin, since the display is the only record of the
    // sum.
    return;
  }
  ShowSum(sum);
  if (voice)
    if (auto it = voice->md_Coins.find(sum); it != voice->md_Coins.end() && it->second)
      voice->f_ClickPlayOneShot(it->second.get());
  if (sum == m_coins && !coinsfull) {
    m_iskasaOpen = false;
    // Set before the routine starts, so the ending can begin only once.
    coinsfull = true;
    engine::Log::Info("Kassa end!!!!!!!!!!!!!!!!!!!");
    // Started by its registered name, so a rename must also change the Method entry at the end of
    // the file.
    StartRoutine("c_AfterKassaEnd");
  }
}

engine::Routine C_KassaScene::c_AfterKassaEnd() {
  auto* voice = C_Audio::Instance();
  auto* src = voice ? voice->ma_Audio.get() : nullptr;
  // Waits the full length of the clip set on the voice source, or not at all if there is none.
  co_yield engine::WaitSeconds{src && src->clip ? src->clip->length() : 0.0f};
  co_yield engine::WaitSeconds{Voice(engine::Random::Range(0, 2) == 0 ? kTovkaThanks0 : kTovkaThanks1)};
  if (mc_Kassa && ms_KasaClose) mc_Kassa->f_Move(false, ms_KasaClose->transform()->position());
  // Set before the switch is asked for, so the flag already stands when the scene changes.
  if (auto* gc = C_GameController::Instance()) gc->sceneKassaDone = true;
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Loc2, -1);
}

void C_KassaScene::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = gc->StartPlayActionShop ? 3 : 1;
}

VEXO_REGISTER(C_Kassa, engine::Behaviour) { b.Field("moneyPos", &C_Kassa::moneyPos); }
// masMoney is not bound here, so the amounts are the header's four, which the draw from 0 to 3 in
// f_SetCoinCount relies on.
VEXO_REGISTER(C_KassaScene, engine::Behaviour) {
  b.Field("monetColliders", &C_KassaScene::monetColliders)
      .Field("msr_num0", &C_KassaScene::msr_num0)
      .Field("msr_num1", &C_KassaScene::msr_num1)
      .Field("ml_KasaNum", &C_KassaScene::ml_KasaNum)
      .Field("ml_SpriteNum", &C_KassaScene::ml_SpriteNum)
      .Field("mc_Kassa", &C_KassaScene::mc_Kassa)
      .Field("m_CoinsErr", &C_KassaScene::m_CoinsErr)
      .Field("ml_moneyPos", &C_KassaScene::ml_moneyPos)
      .Field("ms_KasaOpen", &C_KassaScene::ms_KasaOpen)
      .Field("ms_KasaClose", &C_KassaScene::ms_KasaClose)
      .Field("fingerDelay", &C_KassaScene::fingerDelay)
      .Field("fingerScale", &C_KassaScene::fingerScale)
      .Field("fingerSpeed", &C_KassaScene::fingerSpeed)
      .Field("fingerDragDuration", &C_KassaScene::fingerDragDuration)
      .Field("coins", &C_KassaScene::coins)
      .Field("voiseIds", &C_KassaScene::voiseIds)
      .Field("voiseKeys", &C_KassaScene::voiseKeys)
      .Field("coinKeys", &C_KassaScene::coinKeys)
      .Method("c_AfterKassaEnd", &C_KassaScene::c_AfterKassaEnd)
      .Method("MemberCurrentLevel", &C_KassaScene::MemberCurrentLevel);
}
