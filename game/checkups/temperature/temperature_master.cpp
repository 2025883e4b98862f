/*
 * Runs the temperature test as routines joined by flags and delegates. SingletonAwake wires up the
 * scene, Start draws the temperature, and StartGame brings in a patient and the sets of
 * thermometers. The child's picks come back through SelectContainer and SelectThermometer, and a
 * finished recording leads to FinishRecording, which compares the temperature with the threshold.
 * A healthy patient ends the test after a few lines; a feverish one faints and must take the pill
 * and then the glass, each passing through Settle and FinisherComplete. A step opens its target by
 * switching on one of the patient's spots, and EndOnce leaves the scene.
 */
#include "game/checkups/temperature/temperature_master.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/scene/find.h"
#include "framework/audio/audio_controller.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;

VEXO_REGISTER(ThermometerDummy, Dummy) {
  b.Field("mouth", &ThermometerDummy::mouth)
      .Field("classic", &ThermometerDummy::classic)
      .Field("laser", &ThermometerDummy::laser)
      .Field("pill", &ThermometerDummy::pill)
      .Field("glass", &ThermometerDummy::glass);
}
VEXO_REGISTER(TemperatureMaster, CustomEditorComponent) {
  using M = TemperatureMaster;
  b.Field("lumox", &M::lumox)
      .Field("lumoxsHand", &M::lumoxsHand)
      .Field("lookAtHandTime", &M::lookAtHandTime)
      .Field("patients", &M::patients)
      .Field("initialPatientPosition", &M::initialPatientPosition)
      .Field("firstPatientTarget", &M::firstPatientTarget)
      .Field("secondPatientTarget", &M::secondPatientTarget)
      .Field("lyingPatientTarget", &M::lyingPatientTarget)
      .Field("lyingMouth", &M::lyingMouth)
      .Field("patientFirstTargetTime", &M::patientFirstTargetTime)
      .Field("patientSecondTargetTime", &M::patientSecondTargetTime)
      .Field("containers", &M::containers)
      .Field("onScreenContainersPosition", &M::onScreenContainersPosition)
      .Field("offScreenContainersPosition", &M::offScreenContainersPosition)
      .Field("onScreenPillPosition", &M::onScreenPillPosition)
      .Field("containerMoveTime", &M::containerMoveTime)
      .Field("thermometerSpeed", &M::thermometerSpeed)
      .Field("pill", &M::pill)
      .Field("glass", &M::glass)
      .Field("timeToRecordTemperature", &M::timeToRecordTemperature)
      .Field("minTemperature", &M::minTemperature)
      .Field("maxTemperature", &M::maxTemperature)
      .Field("temperatureThreshold", &M::temperatureThreshold)
      .Field("camera", &M::camera)
      .Field("closeViewPosition", &M::closeViewPosition)
      .Field("closeViewTime", &M::closeViewTime)
      .Field("whooshSource", &M::whooshSource)
      .Field("_start", &M::_start)
      .Field("_thermometer", &M::_thermometer)
      .Field("_goodEnding", &M::_goodEnding)
      .Field("_feelsBad", &M::_feelsBad)
      .Field("_end", &M::_end);
}

// Types other than Mouth and Laser use the classic spot. The result may be null, so callers must
// check it.
ThermometerPosition* ThermometerDummy::SpotFor(ThermometerType type) const {
  switch (type) {
    case ThermometerType::Mouth:
      return mouth.get();
    case ThermometerType::Laser:
      return laser.get();
    default:
      return classic.get();
  }
}

std::vector<TemperaturePosition*> ThermometerDummy::ActiveSpots() const {
  std::vector<TemperaturePosition*> out;
  // The casts give the braced list a single element type, which the loop needs in order to deduce
  // it.
  for (TemperaturePosition* s :
       {static_cast<TemperaturePosition*>(mouth.get()), static_cast<TemperaturePosition*>(classic.get()),
        static_cast<TemperaturePosition*>(laser.get()), pill.get(), glass.get()})
    if (s && s->scene_object()->active_self()) out.push_back(s);
  return out;
}

void TemperatureMaster::SingletonAwake() {
  // Patients start hidden; SelectRandomPatient shows the chosen one.
  for (auto& p : patients)
    if (ThermometerDummy* d = p.get()) d->scene_object()->SetActive(false);
  for (auto& ref : containers)
    if (ThermometerSelectorContainer* set = ref.get())
      set->picked +=
          engine::Delegate<void(ThermometerSelectorContainer*)>::Bind<&TemperatureMaster::SelectContainer>(this);
  // Objects get a function that asks for the spots, not a list of them: no patient is chosen yet,
  // and the open spots change from step to step.
  TemperatureObjectSetUp setUp{
      camera, thermometerSpeed,
      engine::Delegate<std::vector<TemperaturePosition*>()>::Bind<&TemperatureMaster::PatientSpots>(this)};
  for (TemperatureObject* o : engine::FindObjectsOfType<TemperatureObject>(true)) o->SetUp(setUp);
  for (Thermometer* t : engine::FindObjectsOfType<Thermometer>(true)) {
    t->picked += engine::Delegate<void(Thermometer*)>::Bind<&TemperatureMaster::SelectThermometer>(this);
    t->recorded += engine::Delegate<void()>::Bind<&TemperatureMaster::FinishRecordingTemperature>(this);
    // Kept so that Start can hand each thermometer its reading once the temperature is drawn.
    thermometers_.emplace_back(t);
  }
  // Pill and glass share one handler; FinisherComplete tells them apart by pointer.
  for (TemperatureFinisher* f : {pill.get(), glass.get()})
    if (f)
      f->settled += engine::Delegate<void(TemperatureFinisher*)>::Bind<&TemperatureMaster::OnFinisherSettled>(this);
}

std::vector<TemperaturePosition*> TemperatureMaster::PatientSpots() const {
  // Asked afresh on each call, so an object sees just the spots that are switched on at that
  // moment.
  if (ThermometerDummy* p = currentPatient_.get()) return p->ActiveSpots();
  return {};
}

void TemperatureMaster::Start() {
  // A forced value of zero or more replaces the random draw. It is then set back to -1, so one
  // Start uses it up.
  currentTemperature_ =
      forcedTemperature >= 0 ? forcedTemperature : engine::Random::Range(minTemperature, maxTemperature);
  forcedTemperature = -1;
  // Drawn only now, so the thermometers get their reading here.
  for (auto& ref : thermometers_)
    if (Thermometer* t = ref.get())
      t->SetReading({currentTemperature_, minTemperature, maxTemperature, timeToRecordTemperature, lumoxsHand});
  if (engine::Camera* c = camera.get()) {
    // The far view is saved before StartGame zooms in, and FinishRecording returns to it.
    farSize_ = c->orthographic_size;
    farPosition_ = c->transform()->position();
  }
  StartRoutine(StartGame());
}

namespace {
// The key is taken by value so the coroutine owns its text for as long as the line plays.
Routine PlayLine(std::string key) {
  co_yield static_cast<std::shared_ptr<engine::StepEnumerator>>(
      Vexo::AudioController::PlaySound(key, Vexo::StreamGroup::FX, 1, false));
}
}  // namespace

// The mascot's lines here play in the FX group, not the voice group.
Routine TemperatureMaster::SayAll(const std::vector<std::string>& keys) {
  // Lines play one after another. The mascot is looked up again for each, so if it goes away the
  // remaining lines are skipped without an error.
  for (const std::string& k : keys)
    if (Dummy* l = lumox.get()) co_yield l->Say(PlayLine(k));
}

void TemperatureMaster::Whoosh() {
  if (auto* s = whooshSource.get()) s->Play();
}

// Flips the current facing instead of setting one, so the calls must keep their order. Starting
// from x scale 1, sitting down makes it -1, lying down 1, and sitting up again -1.
void TemperatureMaster::TurnAround(Dummy* d) {
  if (!d) return;
  Vector3 s = d->transform()->local_scale();
  d->transform()->set_local_scale({-s.x, s.y, s.z});
}

void TemperatureMaster::SelectRandomPatient() {
  std::vector<ThermometerDummy*> present;
  for (auto& p : patients)
    if (p.get()) present.push_back(p.get());
  // With no patient in the list currentPatient_ stays empty, and the later steps check for that.
  if (present.empty()) return;
  currentPatient_ = engine::Ref<ThermometerDummy>(present[engine::Random::Range(0, static_cast<int>(present.size()))]);
  currentPatient_->scene_object()->SetActive(true);
  // All spots start closed. SelectThermometer, BadEnding and FinisherComplete each open the one
  // their step needs.
  for (TemperaturePosition* s : currentPatient_->ActiveSpots()) s->scene_object()->SetActive(false);
}

Routine TemperatureMaster::StartGame() {
  // Not waited for, so the opening lines play while the patient walks in.
  StartRoutine(SayAll(_start));
  SelectRandomPatient();
  if (ThermometerDummy* p = currentPatient_.get()) co_yield PatientMovement(p);
  // The zoom is a share of the scene's own size: 5 becomes about 3.45. The sets appear only after
  // this move.
  if (engine::Camera* c = camera.get())
    co_yield Extensions::Movement(c, 0.69040245f * c->orthographic_size, closeViewPosition, closeViewTime);
  for (auto& ref : containers)
    if (ThermometerSelectorContainer* set = ref.get()) {
      set->Interactable = true;
      // Placed at the hidden height first, so the slide begins there wherever the set was left in
      // the scene.
      if (auto* off = offScreenContainersPosition.get()) set->SetPositionYOnly(off->position());
      if (auto* on = onScreenContainersPosition.get()) set->MoveToYOnly(on->position(), containerMoveTime);
    }
  // The slides above are not waited for, so a set can be picked while it is still moving in.
  setsShown_ = true;
}

Routine TemperatureMaster::PatientMovement(ThermometerDummy* patient) {
  // The patient may be gone by the end of the walk, so the pointer is read again from this Ref
  // after the wait.
  engine::Ref<ThermometerDummy> ref(patient);
  if (auto* from = initialPatientPosition.get()) patient->transform()->set_position(from->position());
  if (auto* to = firstPatientTarget.get()) {
    Vector3 t = to->position();
    // Targets give x and y only; the patient keeps its own depth.
    co_yield patient->MoveOverTime({t.x, t.y, patient->transform()->position().z}, patientFirstTargetTime, true, true);
  }
  ThermometerDummy* p = ref.get();
  if (!p) co_return;
  TurnAround(p);
  p->SetAnimatorState("Sit");
  p->SetAnimatorTransition("Sit", true);
  if (auto* to = secondPatientTarget.get()) {
    Vector3 t = to->position();
    // Started without waiting, so StartGame goes on to the camera move while the patient settles
    // on the seat.
    p->StartRoutine(p->MoveOverTime({t.x, t.y, p->transform()->position().z}, patientSecondTargetTime, false, false));
  }
}

void TemperatureMaster::SelectContainer(ThermometerSelectorContainer* set) {
  // One set can be picked: selectingThermometer_ blocks a second pick until a thermometer is
  // taken, and chosen_ blocks it from then on.
  if (!set || !setsShown_ || selectingThermometer_ || chosen_.get()) return;
  Whoosh();
  for (auto& ref : containers)
    if (ThermometerSelectorContainer* s = ref.get()) {
      // Every set leaves, the picked one too; what comes in next are the holders inside it.
      s->Interactable = false;
      if (auto* off = offScreenContainersPosition.get()) s->MoveToYOnly(off->position(), containerMoveTime);
    }
  for (auto& c : set->containers)
    if (TemperatureContainer* holder = c.get()) {
      if (auto* off = offScreenContainersPosition.get()) holder->SetPositionYOnly(off->position());
      if (auto* on = onScreenContainersPosition.get()) holder->MoveToYOnly(on->position(), containerMoveTime);
    }
  selectingThermometer_ = true;
  selectedContainer_ = engine::Ref<ThermometerSelectorContainer>(set);
}

void TemperatureMaster::SelectThermometer(Thermometer* thermometer) {
  // Thermometers can report a pick at other times, but it counts only between choosing a set and
  // choosing from it.
  if (!thermometer || !selectingThermometer_) return;
  Whoosh();
  // The laser uses the second line and other types the first. If the list is too short, nothing is
  // said.
  size_t line = thermometer->Type() == ThermometerType::Laser ? 1 : 0;
  if (line < _thermometer.size()) StartRoutine(SayAll({_thermometer[line]}));
  // The other holders leave and the chosen one's stays. This needs selectedContainer_, so it is
  // cleared only afterwards.
  if (ThermometerSelectorContainer* set = selectedContainer_.get())
    for (auto& c : set->containers)
      if (TemperatureContainer* holder = c.get(); holder && holder != thermometer->LinkedContainer())
        if (auto* off = offScreenContainersPosition.get()) holder->MoveToYOnly(off->position(), containerMoveTime);
  selectingThermometer_ = false;
  selectedContainer_ = {};
  chosen_ = engine::Ref<Thermometer>(thermometer);
  thermometer->Interactable = true;
  // Wait for its holder to stop, then take its place as the one to fly back to.
  thermometer->RecordCurrentPosition();
  StartRoutine([](engine::Ref<Thermometer> t, float wait) -> Routine {
    co_yield engine::WaitSeconds{wait};
    // If the thermometer was accepted during the wait, its recorded place is left alone, because
    // it no longer rests in the holder.
    if (Thermometer* th = t.get(); th && !th->Accepted()) th->RecordCurrentPosition();
  }(chosen_, containerMoveTime));
  // Opens the spot that suits this type, which PatientSpots then reports to the thermometer.
  if (ThermometerDummy* p = currentPatient_.get())
    if (ThermometerPosition* spot = p->SpotFor(thermometer->Type())) spot->scene_object()->SetActive(true);
}

void TemperatureMaster::FinishRecordingTemperature() {
  // Any thermometer can raise this, but only the first call starts the result.
  if (recording_) return;
  recording_ = true;
  StartRoutine(FinishRecording());
}

Routine TemperatureMaster::FinishRecording() {
  if (Thermometer* t = chosen_.get())
    if (TemperatureContainer* holder = t->LinkedContainer())
      if (auto* off = offScreenContainersPosition.get()) holder->MoveToYOnly(off->position(), containerMoveTime);
  if (engine::Camera* c = camera.get()) StartRoutine(Extensions::Movement(c, farSize_, farPosition_, closeViewTime));
  if (Dummy* l = lumox.get()) {
    // Lets the current clip finish, so the look at the hand doesn't cut into speech.
    co_yield l->WaitTillEndOfClip();
    l->SetAnimatorTransition("LookAtHand", true);
  }
  co_yield engine::WaitSeconds{lookAtHandTime};
  if (Dummy* l = lumox.get()) l->SetAnimatorTransition("LookAtHand", false);
  // The threshold itself counts as fever. With a threshold of 37.5, a temperature of 37.46 is
  // healthy although the log rounds it to 37.5.
  bool healthy = currentTemperature_ < temperatureThreshold;
  char line[64];
  std::snprintf(line, sizeof line, "Temperature: %.1f, %s", currentTemperature_, healthy ? "healthy" : "fever");
  engine::Log::Info(line);
  if (healthy)
    StartRoutine(GoodEnding());
  else
    StartRoutine(BadEnding());
}

Routine TemperatureMaster::GoodEnding() {
  co_yield SayAll(_goodEnding);
  EndOnce();
}

Routine TemperatureMaster::BadEnding() {
  fainted_ = true;
  ThermometerDummy* p = currentPatient_.get();
  if (p) {
    p->SetAnimatorTransition("Sit", false);
    p->SetAnimatorTransition("Faint", true);
  }
  co_yield SayAll(_feelsBad);
  // Looked up again, as the patient may have gone while the lines played.
  if ((p = currentPatient_.get())) {
    p->SetAnimatorTransition("Faint", false);
    p->SetAnimatorTransition("Lie", true);
    TurnAround(p);
    if (auto* lie = lyingPatientTarget.get()) p->transform()->set_position(lie->position());
    // Both spots move to the lying mouth, after the patient has been placed, so that its move
    // can't shift them.
    if (auto* mouth = lyingMouth.get())
      for (TemperaturePosition* spot : {p->pill.get(), p->glass.get()})
        if (spot) spot->transform()->set_position(mouth->position());
  }
  // Both holders slide in together, but only the pill can be taken; the glass waits until the pill
  // is done.
  for (TemperatureFinisher* f : {pill.get(), glass.get()})
    if (f && f->LinkedContainer())
      if (auto* on = onScreenPillPosition.get()) f->LinkedContainer()->MoveToYOnly(on->position(), containerMoveTime);
  if (TemperatureFinisher* f = pill.get()) {
    f->Interactable = true;
    f->RecordCurrentPosition();
  }
  if ((p = currentPatient_.get()))
    if (TemperaturePosition* spot = p->pill.get()) spot->scene_object()->SetActive(true);
  // The holders slide in: the place to fly back to is where they stop.
  co_yield engine::WaitSeconds{containerMoveTime};
  // Records the resting places now that the slide is over, except for one already accepted on the
  // way.
  for (TemperatureFinisher* f : {pill.get(), glass.get()})
    if (f && !f->Accepted()) f->RecordCurrentPosition();
}

void TemperatureMaster::OnFinisherSettled(TemperatureFinisher* finisher) {
  if (!finisher) return;
  // The time and state name are passed as copies, so the routine doesn't read them from the
  // finisher after the wait.
  StartRoutine(Settle(engine::Ref<TemperatureFinisher>(finisher), finisher->time, finisher->stateName));
}

Routine TemperatureMaster::Settle(engine::Ref<TemperatureFinisher> finisher, float wait, std::string state) {
  if (ThermometerDummy* p = currentPatient_.get(); p && !state.empty()) p->SetAnimatorState(state);
  // The finisher vanishes as the patient's state changes. The wait runs on the master, not on the
  // object switched off here.
  if (TemperatureFinisher* f = finisher.get()) f->scene_object()->SetActive(false);
  co_yield engine::WaitSeconds{wait};
  FinisherComplete(finisher.get());
}

void TemperatureMaster::FinisherComplete(TemperatureFinisher* finisher) {
  // Settle passes null if the finisher went away during its wait, and then the step is dropped.
  if (!finisher || ended_) return;
  auto* off = offScreenContainersPosition.get();
  ThermometerDummy* p = currentPatient_.get();
  if (finisher == pill.get()) {
    if (off && finisher->LinkedContainer())
      finisher->LinkedContainer()->MoveToYOnly(off->position(), containerMoveTime);
    if (TemperatureFinisher* g = glass.get()) {
      // The pill is done, so the glass and its spot open now; this is what keeps the two in order.
      g->Interactable = true;
      g->RecordCurrentPosition();
    }
    if (p)
      if (TemperaturePosition* spot = p->glass.get()) spot->scene_object()->SetActive(true);
  } else if (finisher == glass.get()) {
    if (off && finisher->LinkedContainer())
      finisher->LinkedContainer()->MoveToYOnly(off->position(), containerMoveTime);
    if (p) {
      // Undoes the lying pose: turned back, out of Lie, and returned to the seat used before the
      // faint.
      TurnAround(p);
      p->SetAnimatorTransition("Lie", false);
      p->SetAnimatorState("SitJoy");
      p->SetAnimatorTransition("SitJoy", true);
      if (auto* sit = secondPatientTarget.get()) p->transform()->set_position(sit->position());
    }
    StartRoutine(End());
  }
}

Routine TemperatureMaster::End() {
  co_yield SayAll(_end);
  EndOnce();
}

void TemperatureMaster::EndOnce() {
  // Both endings arrive here, and the flag lets the scene switch be asked for once.
  if (ended_) return;
  ended_ = true;
  DocBuffer::CheckAndSwitchScene();
}
