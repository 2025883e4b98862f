/*
 * Runs the ticket sale as a chain of routines. Start picks the map, prepares the sales buffer and
 * works out how many customers can be served; LumoxPhase then leads into FirstPhase, which walks a
 * customer in and opens the map. From there the chain waits for the child: a stop's tap enters
 * through SetDestination and starts AfterMapPhase, a paid coin enters through FinishCoinPhase and
 * starts AfterCoinPhase. That one goes back to FirstPhase while didntPlay holds customers, and
 * otherwise loads the ride. Both waits share one finger hint, and allowGuessing decides whether a
 * tap counts.
 */
#include "game/bus_trip/ticket_booth/ticket_game_master.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_controller_base.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/scenes/scene_loader.h"

VEXO_REGISTER(TicketGameMaster, CustomEditorComponent) {
  b.Field("maps", &TicketGameMaster::maps)
      .Field("mapInfos", &TicketGameMaster::mapInfos)
      .Field("mapFinalPosition", &TicketGameMaster::mapFinalPosition)
      .Field("lumox", &TicketGameMaster::lumox)
      .Field("lumoxsCloud", &TicketGameMaster::lumoxsCloud)
      .Field("vehicleStopCloudChild", &TicketGameMaster::vehicleStopCloudChild)
      .Field("people", &TicketGameMaster::people)
      .Field("someonesInitial", &TicketGameMaster::someonesInitial)
      .Field("someonesTarget", &TicketGameMaster::someonesTarget)
      .Field("someonesExit", &TicketGameMaster::someonesExit)
      .Field("ticket", &TicketGameMaster::ticket)
      .Field("initialTicketPosition", &TicketGameMaster::initialTicketPosition)
      .Field("ticketsColors", &TicketGameMaster::ticketsColors)
      .Field("coinsParent", &TicketGameMaster::coinsParent)
      .Field("fingerScale", &TicketGameMaster::fingerScale)
      .Field("fingerDuration", &TicketGameMaster::fingerDuration)
      .Field("fingerSpeed", &TicketGameMaster::fingerSpeed)
      .Field("fingerDelay", &TicketGameMaster::fingerDelay)
      .Field("fingerSingleTapSpeed", &TicketGameMaster::fingerSingleTapSpeed)
      .Field("fingerSingleTapDelay", &TicketGameMaster::fingerSingleTapDelay)
      .Field("camera", &TicketGameMaster::camera)
      .Field("_lumoxQuotes", &TicketGameMaster::_lumoxQuotes)
      .Field("_lumoxDestinationQuotes", &TicketGameMaster::_lumoxDestinationQuotes)
      .Field("_customerThankYouQuotes", &TicketGameMaster::_customerThankYouQuotes);
}

namespace {
// Gives null for an index outside the list. customerIndex starts at -1, so CurrentCustomer is null
// until the first draw.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}
}  // namespace

Someone* TicketGameMaster::CurrentCustomer() const { return At(people, customerIndex); }
Map* TicketGameMaster::CurrentMap() const { return At(maps, mapIndex); }
MapInfo* TicketGameMaster::CurrentMapInfo() const { return At(mapInfos, mapIndex); }
// Reads the picture in the mascot's cloud rather than neededCoin_, so the answer is whatever
// AfterMapPhase last put there.
engine::Sprite* TicketGameMaster::NeededCoin() const {
  auto* cloud = lumoxsCloud.get();
  return cloud ? cloud->Sprite() : nullptr;
}
engine::Vector3 TicketGameMaster::MapFinalPosition() const {
  return mapFinalPosition ? mapFinalPosition->position() : engine::Vector3{};
}

void TicketGameMaster::SingletonAwake() {
  // The stops of all maps are wired here, because the vehicle is not picked before Start.
  for (auto& m : maps)
    if (Map* map = m.get())
      for (auto& p : map->points)
        if (VehicleStopPoint* stop = p.get())
          stop->SetBooth(engine::Delegate<bool(int)>::Bind<&TicketGameMaster::SetDestination>(this));
}

void TicketGameMaster::SingletonDestroy() {
  fingerDelayedCall.Kill();
  if (finger) finger->Stop();
}

void TicketGameMaster::TakeVehicle() {
  auto* gc = C_GameController::Instance();
  int count = static_cast<int>(maps.size());
  auto chosen = gc ? gc->GetBuffer<TicketBusIndexBuffer>() : nullptr;
  int wanted = chosen ? chosen->gameIndex : -1;
  // The choice serves one visit only. The local pointer keeps the buffer alive for the log line
  // below.
  if (chosen) chosen->RemoveCompletely();
  if (count == 0) {
    mapIndex = 0;
  } else if (wanted < 0) {
    // Entered without a vehicle (from the hub, or the button drew none): any map.
    mapIndex = engine::Random::Range(0, count);
  } else {
    // An index past the end takes the last map: 5 wanted with 3 maps gives 2.
    mapIndex = std::min(wanted, count - 1);
  }
  engine::Log::Info("Ticket booth: vehicle " + std::to_string(mapIndex) +
                    (chosen ? "" : " drawn, no vehicle was chosen"));
}

void TicketGameMaster::Start() {
  TakeVehicle();
  auto* gc = C_GameController::Instance();
  SceneInfo* info = gc ? gc->GetCurrentSceneInfo() : nullptr;
  // A visit left midway keeps no sales: this visit's ride gets this visit's tickets only.
  sales_ = info ? info->GetBuffer<BusGameInfoBuffer>() : nullptr;
  if (sales_) {
    sales_->Reset();
  } else {
    // Without a scene record the buffer still exists, so the sales code can use sales_ without a
    // null check.
    sales_ = Buffer::Create<BusGameInfoBuffer>();
    if (info) info->AddBuffer(sales_);
  }
  sales_->mapInfoIndex = mapIndex;
  sales_->mapInfo = engine::Ref<MapInfo>(CurrentMapInfo());
  Map* map = CurrentMap();
  if (map) map->Init(CurrentMapInfo());
  sales_->stopPointInfos = map ? map->GetStopInfos() : std::vector<engine::Ref<VehicleStopPointInfo>>{};
  // Key and sound are added in pairs, so one index means the same line in both lists.
  for (auto& key : _lumoxDestinationQuotes) {
    sales_->destinationKeys.push_back(key);
    sales_->destinationQuotes.emplace_back(Vexo::Audio::AudioControllerBase::GetSound(key));
  }

  // Each customer needs a colour of its own and a stop of its own.
  int stops = map ? static_cast<int>(map->points.size()) : 0;
  // The scarcest of the three sets the number: 6 people, 5 colours and 4 stops give 4 customers.
  // Without a map there are no stops, so nobody is served.
  customerCount_ = std::min({static_cast<int>(people.size()), static_cast<int>(ticketsColors.size()), stops});
  if (customerCount_ < static_cast<int>(people.size()))
    engine::Log::Error("Ticket booth: " + std::to_string(people.size()) + " customers but " +
                       std::to_string(ticketsColors.size()) + " ticket colours and " + std::to_string(stops) +
                       " stops; only " + std::to_string(customerCount_) + " get a ticket");
  // The first customerCount_ people queue up by index; the rest are hidden.
  for (int i = 0; i < static_cast<int>(people.size()); ++i) {
    if (i < customerCount_)
      didntPlay.push_back(i);
    else if (auto* p = people[i].get())
      p->scene_object()->SetActive(false);
  }
  // All the colours take part in the draw, even when fewer customers are served.
  extractingColors.emplace(ticketsColors);
  // DrawCustomer needs a non-empty queue, so with nobody to serve the ride is loaded at once.
  if (customerCount_ == 0) {
    Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::InsideBus, -1);
    return;
  }
  DrawCustomer();
  StartRoutine(LumoxPhase());
}

// Needs didntPlay to be non-empty. With {0, 2, 3} and k = 1, customer 2 is up and {0, 3} remain,
// so nobody is served twice.
void TicketGameMaster::DrawCustomer() {
  int k = engine::Random::Range(0, static_cast<int>(didntPlay.size()));
  customerIndex = didntPlay[k];
  didntPlay.erase(didntPlay.begin() + k);
}

// The greeting plays once a visit; later customers enter at FirstPhase.
engine::Routine TicketGameMaster::LumoxPhase() {
  if (auto* l = lumox.get()) co_yield l->SayNewAnim("zvadd-10", "zvadd-11", "TalkNew1");
  co_yield FirstPhase();
}

engine::Routine TicketGameMaster::FirstPhase() {
  // Stops refuse taps while the customer walks in and the mascot speaks.
  allowGuessing = false;
  // Held as a Ref and fetched again after the waits, since the object may be gone by the time the
  // routine goes on.
  engine::Ref<Someone> customer(CurrentCustomer());
  if (auto* c = customer.get()) {
    if (someonesInitial) c->SetPosition({someonesInitial->position().x, someonesInitial->position().y});
    if (someonesTarget) co_yield c->Move(someonesTarget->position());
  }
  co_yield engine::WaitSeconds{0.3f};
  // Only the first two quotes are drawn from, however many the list holds.
  int quotes = std::min(2, static_cast<int>(_lumoxQuotes.size()));
  if (auto* l = lumox.get(); l && quotes > 0) co_yield l->Say(_lumoxQuotes[engine::Random::Range(0, quotes)]);
  // Opened before the map starts to show, so a tap during the fade already counts.
  allowGuessing = true;
  if (auto* c = customer.get())
    engine::Log::Info("Ticket booth: customer " + std::to_string(customerIndex) + " (" + c->scene_object()->name() +
                      ") chooses a stop");
  if (Map* map = CurrentMap()) {
    StartRoutine(map->Show(MapFinalPosition()));
    // Scripted runs read from here where to tap.
    std::string open;
    for (auto& p : map->points)
      if (p && p->Interactable()) {
        // The map is still on its way, so the stop's offset from the map is added to the place
        // where the map will end. With the map at (0, -10), the stop at (2, -9) and the end at (0,
        // 0), the tap point is (2, 1).
        engine::Vector3 at = MapFinalPosition() + (p->transform()->position() - map->transform()->position());
        open +=
            " " + std::to_string(p->Index) + "@" + engine::FormatFixed(at.x, 2) + "," + engine::FormatFixed(at.y, 2);
      }
    engine::Log::Info("Ticket booth: open stops" + open);
  }
  engine::Ref<TicketGameMaster> self(this);
  // Replaces a call still pending. With the default delays the finger's first Play comes no sooner
  // than 6.5 seconds from here: 1 for this call, 5 in FingerLoop and its 0.5 pause.
  fingerDelayedCall.Kill();
  fingerDelayedCall = engine::Tweens::DelayedCall(1, [self] {
    if (auto* m = self.get()) m->StartStopHint();
  });
}

bool TicketGameMaster::SetDestination(int stopIndex) {
  if (!allowGuessing || finishing_) return false;
  StopFinger();
  // Closed before anything else happens, so a second tap cannot sell the same customer another
  // ticket; FirstPhase opens it again for the next one.
  allowGuessing = false;
  // One colour goes to each served customer, and customerCount_ is never above the number of
  // colours, so the draws do not run out.
  TicketColors::Drawn drawn = extractingColors ? extractingColors->Draw() : TicketColors::Drawn{};
  if (drawn.index < 0) return false;
  sales_->someonesInfos.push_back({stopIndex, drawn.color, customerIndex, drawn.index});
  engine::Log::Info("Ticket booth: customer " + std::to_string(customerIndex) + " to stop " +
                    std::to_string(stopIndex) + ", ticket colour " + std::to_string(drawn.index));
  if (auto* t = ticket.get()) t->color = drawn.color;
  // Started rather than waited for, so the stop's button gets its answer at once.
  StartRoutine(AfterMapPhase(stopIndex));
  return true;
}

engine::Routine TicketGameMaster::AfterMapPhase(int stopIndex) {
  // The one ticket object is reused for every sale, so it goes back to its starting place each
  // time.
  if (auto* t = ticket.get(); t && initialTicketPosition)
    t->transform()->set_position(initialTicketPosition->position());
  // The map fades out alongside; the mascot starts speaking after 0.2 seconds without waiting for
  // the fade to end.
  if (Map* map = CurrentMap()) StartRoutine(map->Hide());
  co_yield engine::WaitSeconds{0.2f};
  engine::Ref<Dummy> speaker(lumox.get());
  if (auto* l = speaker.get()) co_yield l->Say(std::string("zvadd-15"));
  VehicleStopPoint* stop = CurrentMap() ? At(CurrentMap()->points, stopIndex) : nullptr;
  // The stop's audioIndex picks the destination line. With no info, or an index outside the list,
  // that line is skipped.
  int audio = stop && stop->Info() ? stop->Info()->audioIndex : -1;
  if (auto* l = speaker.get(); l && audio >= 0 && audio < static_cast<int>(_lumoxDestinationQuotes.size()))
    co_yield l->Say(_lumoxDestinationQuotes[audio]);

  CoinsParent* tray = coinsParent.get();
  if (!tray || tray->Coins().empty()) {
    engine::Log::Warning("Ticket booth: no coin tray; the ticket goes unpaid");
    // This must be the last step, because it stops all the booth's routines, including this one.
    // The null tells the next phase that no coin was paid.
    FinishCoinPhase(nullptr);
    co_return;
  }
  auto& coins = tray->Coins();
  neededCoin_ = coins[engine::Random::Range(0, static_cast<int>(coins.size()))];
  // The cloud gets its picture now but appears only after the request is spoken. The coins compare
  // against this picture through NeededCoin, so it must be set before the tray is enabled.
  if (auto* cloud = lumoxsCloud.get()) cloud->SetSprite(neededCoin_ ? neededCoin_->Sprite() : nullptr);
  if (neededCoin_) engine::Log::Info("Ticket booth: to be paid with " + neededCoin_->scene_object()->name());
  co_yield tray->SayPayPlease(engine::Ref<engine::SceneObject>(speaker ? speaker->scene_object() : nullptr),
                              neededCoin_);
  if (auto* cloud = lumoxsCloud.get()) cloud->Appear();
  if (auto* child = vehicleStopCloudChild.get()) child->SetActive(false);
  co_yield tray->MoveToFinalPositionAndEnable();
  // Both ends of the hint are read after the tray has stopped moving, so the finger points at
  // where things now stand. The tray itself is the target when it has no final position sprite.
  engine::Vector3 to = tray->FinalPositionSprite() ? tray->FinalPositionSprite()->transform()->position()
                                                   : tray->transform()->position();
  StartPaymentHint(neededCoin_ ? neededCoin_->transform()->position() : to, to);
}

// The order matters: the finger is stopped before it is destroyed, and the old routines are
// stopped before the new one starts, or it would be stopped with them. With finger empty, a later
// ResumeFinger starts nothing.
void TicketGameMaster::FinishCoinPhase(engine::SpriteRenderer* paid) {
  StopFinger();
  finger.reset();
  StopAllRoutines();
  StartRoutine(AfterCoinPhase(engine::Ref<engine::SpriteRenderer>(paid)));
}

engine::Routine TicketGameMaster::AfterCoinPhase(engine::Ref<engine::SpriteRenderer> paid) {
  if (auto* cloud = lumoxsCloud.get()) cloud->Disappear();
  if (auto* tray = coinsParent.get()) co_yield tray->Hide(paid);
  engine::Ref<Someone> customer(CurrentCustomer());
  // Thanks are looked up by the customer's place in people, not by the order of service, so a
  // short list leaves the later people silent.
  if (auto* c = customer.get(); c && customerIndex < static_cast<int>(_customerThankYouQuotes.size()))
    co_yield c->Say(_customerThankYouQuotes[customerIndex]);
  if (auto* c = customer.get()) {
    c->AffectSortingOrder(50);
    // The walk out runs on the customer itself and is not waited for. The next customer comes in
    // meanwhile, and the booth's StopAllRoutines does not cut the walk short.
    if (someonesExit) c->StartRoutine(c->Move(someonesExit->position()));
  }
  if (!didntPlay.empty()) {
    DrawCustomer();
    co_yield FirstPhase();
    co_return;
  }
  // Set before the scene switch so that no further tap or coin hint starts while the ride loads.
  finishing_ = true;
  engine::Log::Info("Ticket booth: every customer has a ticket");
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::InsideBus, -1);
}

// --- hints

void TicketGameMaster::StartStopHint() {
  Map* map = CurrentMap();
  // This runs a second after the map opens, and the child may have tapped by then.
  if (!map || !allowGuessing) return;
  std::vector<VehicleStopPoint*> open;
  for (auto& p : map->points)
    if (p && p->Interactable()) open.push_back(p.get());
  if (open.empty()) return;
  VehicleStopPoint* stop = open[engine::Random::Range(0, static_cast<int>(open.size()))];
  // Where the stop stands once the map is up, even while it still moves there.
  engine::Vector3 at = MapFinalPosition() + (stop->transform()->position() - map->transform()->position());
  // Ends the previous hint's loop before finger is replaced, so two loops cannot drive the same
  // finger.
  StopFinger();
  auto tap = std::make_shared<Tap>(at);
  tap->SetLoops(-1);
  finger = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  if (Vexo_Tutorials::Finger* f = finger->GetFinger()) f->SetLook(fingerScale, fingerSingleTapSpeed);
  fingerCoroutine = StartRoutine(FingerLoop(fingerSingleTapDelay));
}

void TicketGameMaster::StartPaymentHint(engine::Vector3 from, engine::Vector3 to) {
  StopFinger();
  auto tap = std::make_shared<Tap>(from);
  auto drag = std::make_shared<Drag>(std::vector<engine::Vector3>{from, to}, fingerDuration, engine::PathType::Linear,
                                     engine::PathMode::Full3D);
  // The tap shows which coin to press, then the drag shows the way to the tray's target.
  finger = std::make_unique<Vexo_Tutorials::FingerTutorial>(
      std::vector<Vexo_Tutorials::FingerTutorial::PrimitivePtr>{std::move(tap), std::move(drag)});
  finger->SetLoops(1);
  if (Vexo_Tutorials::Finger* f = finger->GetFinger()) f->SetLook(fingerScale, fingerSpeed);
  fingerCoroutine = StartRoutine(FingerLoop(fingerDelay));
}

// Waits out the first delay, then replays the hint each time it ends, half a second later. The
// finger can be reset during a wait, so it is checked again before Play; once it is gone the loop
// ends.
engine::Routine TicketGameMaster::FingerLoop(float delay) {
  co_yield engine::WaitSeconds{delay};
  for (;;) {
    co_yield engine::WaitWhile{[this] { return finger && finger->IsPlaying(); }};
    co_yield engine::WaitSeconds{0.5f};
    if (!finger) co_return;
    finger->Play();
  }
}

// Stops the loop, the gesture and a hint still pending, but keeps the finger object so that
// ResumeFinger can play it again.
void TicketGameMaster::StopFinger() {
  StopRoutine(fingerCoroutine);
  fingerCoroutine = {};
  if (finger) finger->Stop();
  fingerDelayedCall.Kill();
}

// Stopping first keeps it to one loop when called twice in a row. The full fingerDelay runs again
// before the hint shows.
void TicketGameMaster::ResumeFinger() {
  StopFinger();
  if (finger) fingerCoroutine = StartRoutine(FingerLoop(fingerDelay));
}
