/*
 * Builds a constellation's lines from runs of point indices and fades them in together with the
 * figure picture. ShowLines drives it: stored lines, hidden by Awake, are switched on, and if
 * there are none CreateLines builds them first. Both paths share allLines.
 */
#include "game/constellations/constellation.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/foundation/utilities/extensions.h"

VEXO_REGISTER(Constellation, engine::Behaviour) {
  b.Field("stars", &Constellation::stars)
      .Field("lineIndexes", &Constellation::lineIndexes)
      .Field("lineThickness", &Constellation::lineThickness)
      .Field("lineSortingOrder", &Constellation::lineSortingOrder)
      .Field("lineColor", &Constellation::lineColor)
      .Field("addX", &Constellation::addX)
      .Field("timetoAppear", &Constellation::timetoAppear)
      .Field("allLines", &Constellation::allLines)
      .Field("spriteToShow", &Constellation::spriteToShow);
}

std::vector<const IPoint*> Constellation::StarsPlaceholders() const {
  std::vector<const IPoint*> out;
  // An unset star goes in as null, so positions here still match those in stars.
  for (const auto& s : stars) out.push_back(s.get());
  return out;
}

void Constellation::Reset() {
  stars.clear();
  // lineIndexes refers to this list by position, so refilling it in another order makes the same
  // runs join other points.
  for (Lines2DPoint* p : GetComponentsInChildren<Lines2DPoint>(true)) stars.emplace_back(p);
}

void Constellation::Awake() {
  // Lines stored with the scene wait hidden for the ending.
  for (auto& line : allLines)
    if (line) line->scene_object()->SetActive(false);
}

void Constellation::RemoveLines() {
  for (auto& line : allLines)
    if (line) engine::Destroy(line->scene_object());
  allLines.clear();
}

void Constellation::CreateLines() {
  // The old lines go first, so a second call replaces the set instead of doubling it.
  RemoveLines();
  for (const Int2D& run : lineIndexes) {
    std::vector<const IPoint*> points;
    // With three stars, a run of 0, 2, 7 gives a line through the first and third only.
    for (int i : run.value)
      // An index outside the points is a data slip: that point is left out.
      if (i >= 0 && i < static_cast<int>(stars.size()) && stars[static_cast<size_t>(i)])
        points.push_back(stars[static_cast<size_t>(i)].get());
    Lines2D* line = Lines2D::Create(points, lineThickness, lineSortingOrder, false);
    line->addX = addX;
    line->SetSpriteColor(lineColor);
    line->transform()->SetParent(transform(), true);
    line->ApplyChanges();
    allLines.emplace_back(line);
  }
}

engine::Routine Constellation::ShowLines() {
  if (spriteToShow) Extensions::SetAlpha(spriteToShow.get(), 0);
  if (allLines.empty()) {
    CreateLines();
    for (auto& line : allLines) line->SetAlpha(0);
  } else {
    for (auto& line : allLines)
      if (line) line->scene_object()->SetActive(true);
  }
  float t = 0;
  while (t < 1) {
    // With timetoAppear at 2 and frames of 0.5 seconds, t goes 0.25, 0.5, 0.75, 1, and the routine
    // ends after four steps.
    t += engine::Time::delta_time() / timetoAppear;
    const float v = engine::mathf::Lerp(0, 1, t);
    for (auto& line : allLines)
      if (line) line->SetAlpha(v);
    if (spriteToShow) Extensions::SetAlpha(spriteToShow.get(), v);
    co_yield nullptr;
  }
}
