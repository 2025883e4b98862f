/*
 * Passes three things on to the dress-up scene: the scene to follow it in the static
 * CheckupRoute::sceneAfterDressMe, the teacher's line as a callback held by TeacherMaster, and the
 * costume in a TeacherBuffer.
 */
#include "game/day_cycle/selections/teacher_and_dress.h"

#include "engine/core/registry.h"
#include "game/checkups/common/checkup_route.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/foundation/controller/game_controller.h"

VEXO_REGISTER(GoToTeacherAndDress, GoToTeacher) { b.Field("skin", &GoToTeacherAndDress::skin); }
VEXO_REGISTER(GoToTeacherAndDressDocSQ, GoToTeacherAndDress) {
  b.Method("Button_GoToScene", &GoToTeacherAndDressDocSQ::Button_GoToScene);
}

void GoToTeacherAndDress::SwitchScene() {
  // The check-up button answers true here, which keeps SwitchScene from writing over the test
  // drawn in its Button_GoToScene.
  if (!KeepsDrawnScene()) CheckupRoute::sceneAfterDressMe = afterTeacherScene;
  engine::Ref<GoToTeacher> self(this);
  TeacherMaster::SwitchToTeacherScene("DressMe", [self](Dummy* t) -> engine::Routine {
    if (GoToTeacher* b = self.get()) return b->TeacherBehaviour(t);
    return engine::Routine();
  });
  auto* gc = C_GameController::Instance();
  SceneInfo* info = gc ? gc->GetCurrentSceneInfo() : nullptr;
  if (!info) return;
  auto teacher = info->GetBuffer<TeacherBuffer>();
  // A buffer already on the scene info is reused, so only its skin changes.
  if (!teacher) {
    teacher = Buffer::Create<TeacherBuffer>();
    info->AddBuffer(teacher);
  }
  teacher->skinIndex = skin;
}

void GoToTeacherAndDressDocSQ::Button_GoToScene() {
  GoToTeacher::Button_GoToScene();
  // The test is drawn here, whatever afterTeacherScene says.
  CheckupRoute::sceneAfterDressMe = DocBuffer::DrawTest();
  DocBuffer::StartChain();
}
