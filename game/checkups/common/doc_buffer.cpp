/*
 * Decides where a finished check-up scene leads. StartChain puts a zeroed counter in the scene
 * record, DrawTest picks the first test, and CheckAndSwitchScene raises the counter and goes to
 * the thermometer or ends at the hub. The file also connects the dressed characters to the
 * teacher's costume choice.
 */
#include "game/checkups/common/doc_buffer.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/characters/slot_attachment_changer.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"

namespace {
std::shared_ptr<DocBuffer> FindBuffer() {
  if (auto* gc = C_GameController::Instance()) return gc->GetBuffer<DocBuffer>();
  return nullptr;
}
}  // namespace

void DocBuffer::EndAtHub(const char* line) {
  GameProgress::IncreaseGameCounter();
  engine::Log::Info(line);
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, bus);
}

void DocBuffer::CheckAndSwitchScene() {
  // A test with two paths to its end must not count twice.
  engine::Scene* active = engine::Scene::Active();
  int handle = active ? active->handle() : -1;
  // A handle of -1 means no active scene and is not treated as a repeat.
  if (handle >= 0 && handle == lastSceneHandle_) {
    engine::Log::Info("DocBuffer: this scene has already ended its test");
    return;
  }
  lastSceneHandle_ = handle;

  std::shared_ptr<DocBuffer> buffer = FindBuffer();
  engine::Log::Info(std::string("DocBuffer: ") + (buffer ? "DocBuffer" : ""));
  if (!buffer) {
    EndAtHub("first   D OMEGALUL C");
    return;
  }
  // The old value decides: 0 means the first test has just ended and the thermometer follows,
  // while 1 or more ends the chain at the hub.
  int was = buffer->counter++;
  if (was == 0 && engine::SceneManager::IsInBuild(TEMPERATURE_SCENE)) {
    Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(TEMPERATURE_SCENE, -1);
    return;
  }
  if (was == 0) engine::Log::Warning("DocBuffer: no \"" + TEMPERATURE_SCENE + "\" in the build; the chain ends here");
  EndAtHub("D OMEGALUL C");
}

std::string DocBuffer::DrawTest() {
  // Filtering first keeps the odds even among the tests that can be loaded: with two of four
  // built, each has one chance in two.
  std::vector<std::string> built;
  for (const auto& s : RANDOM_SCENES)
    if (engine::SceneManager::IsInBuild(s)) built.push_back(s);
  if (built.empty()) return {};
  return built[engine::Random::Range(0, static_cast<int>(built.size()))];
}

std::shared_ptr<DocBuffer> DocBuffer::StartChain() {
  // A chain left midway must not hand its counter to the next one.
  if (auto existing = FindBuffer()) {
    existing->Reset();
    return existing;
  }
  auto buffer = Buffer::Create<DocBuffer>();
  if (auto* gc = C_GameController::Instance())
    if (SceneInfo* info = gc->GetCurrentSceneInfo()) info->AddBuffer(buffer);
  return buffer;
}

namespace {
// Dressed characters read the costume chosen on the teacher's button.
const bool kTeacherSkinPlugged = [] {
  DummyDress::teacherSkinIndex = [] {
    auto* gc = C_GameController::Instance();
    auto b = gc ? gc->GetBuffer<TeacherBuffer>() : nullptr;
    return b ? b->skinIndex : -1;
  };
  return true;
}();
}  // namespace
