#pragma once
// The thermometer scene, the check-up chain's last: a patient walks in and
// sits, the child picks a set, then a thermometer, and drags it to its spot;
// the reading flies to Lumox's hand. At or above the threshold the patient
// faints and gets the pill, then the glass. The master connects to what the
// child moves and hands it at set-up what it reads of the scene.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/checkups/temperature/temperature_objects.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"

class ThermometerDummy : public Dummy {
 public:
  engine::Ref<ThermometerPosition> mouth, classic, laser;
  engine::Ref<TemperaturePosition> pill, glass;
  ThermometerPosition* SpotFor(ThermometerType type) const;
  // The patient's spots that are out, for a dragged object to meet.
  std::vector<TemperaturePosition*> ActiveSpots() const;
};

class TemperatureMaster : public Singleton<TemperatureMaster> {
 public:
  engine::Ref<Dummy> lumox;
  engine::Ref<engine::Transform> lumoxsHand;
  float lookAtHandTime = 1;
  std::vector<engine::Ref<ThermometerDummy>> patients;
  engine::Ref<engine::Transform> initialPatientPosition, firstPatientTarget, secondPatientTarget, lyingPatientTarget;
  // Where the lying patient's mouth is: the pill's and the glass's spots move there.
  engine::Ref<engine::Transform> lyingMouth;
  float patientFirstTargetTime = 2, patientSecondTargetTime = 0.5f;
  std::vector<engine::Ref<ThermometerSelectorContainer>> containers;
  engine::Ref<engine::Transform> onScreenContainersPosition, offScreenContainersPosition, onScreenPillPosition;
  float containerMoveTime = 0.5f;
  float thermometerSpeed = 20;
  engine::Ref<TemperatureFinisher> pill, glass;
  float timeToRecordTemperature = 1;
  float minTemperature = 36.0f, maxTemperature = 38.5f, temperatureThreshold = 37.2f;
  engine::Ref<engine::Camera> camera;
  engine::Vector3 closeViewPosition;
  float closeViewTime = 1;
  engine::Ref<engine::AudioSource> whooshSource;
  std::vector<std::string> _start{"zvaddnew-78", "zvaddnew-79"};
  std::vector<std::string> _thermometer{"zvaddnew-80", "zvaddnew-81"};
  std::vector<std::string> _goodEnding{"vc_zv-110"};
  std::vector<std::string> _feelsBad{"vc_zv-111"};
  std::vector<std::string> _end{"zvadd-77"};

  // Set before the first frame (tests, a fixed patient): else drawn.
  static inline float forcedTemperature = -1;

  engine::Transform* LumoxsHand() const { return lumoxsHand.get(); }
  ThermometerDummy* CurrentPatient() const { return currentPatient_.get(); }
  float ThermometerSpeed() const { return thermometerSpeed; }
  float TimeToRecordTemperature() const { return timeToRecordTemperature; }
  float MinTemperature() const { return minTemperature; }
  float MaxTemperature() const { return maxTemperature; }
  float CurrentTemperature() const { return currentTemperature_; }
  bool SelectingThermometer() const { return selectingThermometer_; }
  engine::Camera* Camera() const { return camera.get(); }
  bool SetsShown() const { return setsShown_; }
  bool Ended() const { return ended_; }
  bool Fainted() const { return fainted_; }

  void SelectContainer(ThermometerSelectorContainer* set);
  void SelectThermometer(Thermometer* thermometer);
  void FinishRecordingTemperature();
  void FinisherComplete(TemperatureFinisher* finisher);
  // The pill or the glass taken: the patient's state, then FinisherComplete
  // after its time; on the master, as the finisher is hidden meanwhile.
  void OnFinisherSettled(TemperatureFinisher* finisher);
  // The current patient's spots that are out; none without a patient.
  std::vector<TemperaturePosition*> PatientSpots() const;
  void SelectRandomPatient();

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}

 private:
  engine::Routine StartGame();
  engine::Routine PatientMovement(ThermometerDummy* patient);
  engine::Routine FinishRecording();
  engine::Routine GoodEnding();
  engine::Routine BadEnding();
  engine::Routine End();
  engine::Routine SayAll(const std::vector<std::string>& keys);
  engine::Routine Settle(engine::Ref<TemperatureFinisher> finisher, float wait, std::string state);
  void Whoosh();
  void TurnAround(Dummy* d);
  void EndOnce();

  std::vector<engine::Ref<Thermometer>> thermometers_;
  engine::Ref<ThermometerDummy> currentPatient_;
  engine::Ref<ThermometerSelectorContainer> selectedContainer_;
  engine::Ref<Thermometer> chosen_;
  float currentTemperature_ = 0;
  float farSize_ = 5.4f;
  engine::Vector3 farPosition_;
  bool selectingThermometer_ = false;
  bool setsShown_ = false;
  bool recording_ = false;
  bool ended_ = false;
  bool fainted_ = false;
};
