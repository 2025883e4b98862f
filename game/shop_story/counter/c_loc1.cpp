/*
 * Runs a fixed dialogue and then switches to the counter scene. Awake collects the speakers'
 * animators, Start launches the routine a second later, and the routine turns each speaker's
 * "Speak" bool on before its clip and off after it. C_Char can clear that bool and the
 * m_AnimationStart flag from outside the routine.
 */
#include "game/shop_story/counter/c_loc1.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/scene/find.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/scenes/scene_loader.h"

void C_Loc1::Awake() {
  ms_Curent = ms_AnimatorKoza_lumox;
  f_SetChars();
}

void C_Loc1::f_SetChars() {
  for (auto& o : ml_Lumox) {
    if (!o) continue;
    o->SetActive(true);
    ml_Animator.emplace_back(o->GetComponent<engine::Animator>());
  }
}

// Invoke finds f_SetStart by its text name, so the registration below must keep that name.
void C_Loc1::Start() { Invoke("f_SetStart", 1); }

void C_Loc1::f_SetStart() { StartRoutine(C_Animaion()); }

void C_Loc1::f_CharSpeakLoc2(int index) {
  m_AnimationStart = true;
  // An index outside the collected animators moves nobody, yet the routine still plays the clip.
  if (index >= 0 && index < static_cast<int>(ml_Animator.size()))
    shop::SetBool(ml_Animator[index].get(), "Speak", true);
}

void C_Loc1::Quiet(int index) {
  if (index >= 0 && index < static_cast<int>(ml_Animator.size()))
    shop::SetBool(ml_Animator[index].get(), "Speak", false);
}

engine::Routine C_Loc1::C_Animaion() {
  f_CharSpeakLoc2(0);
  // The routine resumes when the clip has ended, so Quiet follows the line and the speakers do not
  // overlap.
  co_yield shop::Play("pa-12");
  Quiet(0);
  co_yield engine::WaitSeconds{0.5f};
  f_CharSpeakLoc2(1);
  co_yield shop::Play("zv-20");
  Quiet(1);
  f_CharSpeakLoc2(0);
  co_yield shop::Play("pa-13");
  Quiet(0);
  LoadNextLevel();
}

void C_Loc1::LoadNextLevel() { Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Loc2, -1); }

void C_Loc1::f_SwitchLoc() {
  // Without mc_Zatemnenie neither place is switched.
  if (auto* dark = mc_Zatemnenie.get()) dark->f_zatemnenie(ms_Loc1.get(), ms_Loc2.get());
}

void C_Loc1::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 1;
}

void C_Char::f_SetBool() {
  shop::SetBool(ma_Animator.get(), "Speak", false);
  if (auto* loc = mc_Loca1.get()) loc->m_AnimationStart = false;
}

void C_Char::f_Start(engine::Vector3 position) {
  // C_Loc1 is looked for on the object named "Scripts"; when either is missing, mc_Loca1 stays
  // empty and f_SetBool just quiets the animator.
  engine::SceneObject* scripts = engine::FindObject("Scripts");
  mc_Loca1 = engine::Ref<C_Loc1>(scripts ? scripts->GetComponent<C_Loc1>() : nullptr);
  engine::Log::Info(std::string("C_Loc1 ") + (mc_Loca1 ? "found" : "missing"));
  transform()->set_position(position);
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_Char::f_SetAnimation(bool value) {
  // Fetched afresh, so this works without a prior f_Start.
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  engine::Log::Info(std::string("C_Char animator ") + (ma_Animator ? "found" : "missing"));
  shop::SetBool(ma_Animator.get(), "Speak", value);
}

VEXO_REGISTER(C_Loc1, engine::Behaviour) {
  b.Field("mc_Zatemnenie", &C_Loc1::mc_Zatemnenie)
      .Field("ml_Lumox", &C_Loc1::ml_Lumox)
      .Field("ms_Loc1", &C_Loc1::ms_Loc1)
      .Field("ms_Loc2", &C_Loc1::ms_Loc2)
      .Field("ms_AnimatorKoza_lumox", &C_Loc1::ms_AnimatorKoza_lumox)
      .Method("f_SetStart", &C_Loc1::f_SetStart)
      .Method("LoadNextLevel", &C_Loc1::LoadNextLevel)
      .Method("f_Loadlevel", &C_Loc1::f_Loadlevel)
      .Method("f_SwitchLoc", &C_Loc1::f_SwitchLoc)
      .Method("MemberCurrentLevel", &C_Loc1::MemberCurrentLevel);
}
VEXO_REGISTER(C_Char, engine::Behaviour) {
  b.Field("mc_Loca1", &C_Char::mc_Loca1)
      .Field("ma_Animator", &C_Char::ma_Animator)
      .Method("f_SetBool", &C_Char::f_SetBool);
}
