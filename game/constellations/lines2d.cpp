/*
 * Builds a polyline mesh at run time and hands it to the object's mesh filter. One Create turns
 * point objects into positions and passes them to the other, which makes the scene object, fills
 * its fields and, if asked, builds the mesh at once. Later changes to thickness, addX or Points
 * show only after another ApplyChanges, while sorting order, material and colour go straight to
 * the renderer.
 */
#include "game/constellations/lines2d.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

VEXO_REGISTER(Lines2DPoint, engine::Behaviour) {}
VEXO_REGISTER(Int2D, void) { b.Field("value", &Int2D::value); }

VEXO_REGISTER(Lines2D, engine::Behaviour) {
  b.Field("thickness", &Lines2D::thickness)
      .Field("addX", &Lines2D::addX)
      .Field("meshRenderer", &Lines2D::meshRenderer)
      .Field("meshFilter", &Lines2D::meshFilter)
      .Field("Points", &Lines2D::Points)
      .Method("ApplyChanges", &Lines2D::ApplyChanges);
}

engine::Vector3 Lines2DPoint::GetPoint() const { return transform()->position(); }

Lines2D* Lines2D::Create(std::vector<engine::Vector3> points, float thickness, int sortingOrder, bool apply) {
  engine::SceneObject* obj = engine::SceneObject::Create("Line");
  // The vertices are the world points unchanged, so the object has to stay at the origin for the
  // line to lie on them.
  obj->transform()->set_position({0, 0, 0});
  auto* line = obj->AddComponent<Lines2D>();
  line->meshFilter = obj->AddComponent<engine::MeshFilter>();
  line->meshRenderer = obj->AddComponent<engine::MeshRenderer>();
  line->meshRenderer->material = "Sprites/Default";
  line->thickness = thickness;
  line->meshRenderer->sorting_order = sortingOrder;
  line->Points = std::move(points);
  if (apply) line->ApplyChanges();
  return line;
}

Lines2D* Lines2D::Create(const std::vector<const IPoint*>& points, float thickness, int sortingOrder, bool apply) {
  std::vector<engine::Vector3> world;
  world.reserve(points.size());
  // A null entry drops out and its neighbours are joined directly. Only positions are copied, so
  // moving a point later does not move the line.
  for (const IPoint* p : points)
    if (p) world.push_back(p->GetPoint());
  return Create(std::move(world), thickness, sortingOrder, apply);
}

void Lines2D::ApplyChanges() {
  if (Points.size() < 2 || !meshFilter) return;
  auto* mesh = new engine::Mesh();
  mesh->vertices.reserve(Points.size() * 2);
  // The lower edge shifts left unless addX puts both edges to the right.
  const float lowerDx = addX ? thickness : -thickness;
  for (const engine::Vector3& p : Points) {
    // The offsets follow the axes, not the segment, so the apparent width varies with direction.
    // With thickness 0.1 the point (2, 3) gives (2.1, 3.1) and (1.9, 2.9), or (2.1, 2.9) for the
    // second with addX.
    mesh->vertices.push_back({p.x + thickness, p.y + thickness, p.z});
    mesh->vertices.push_back({p.x + lowerDx, p.y - thickness, p.z});
  }
  for (int j = 0; j + 1 < static_cast<int>(Points.size()); ++j) {
    // Point j owns vertices 2j and 2j + 1. For j = 1, a is 2 and the segment's quad becomes the
    // triangles 2, 3, 5 and 2, 5, 4.
    const int a = 2 * j;
    mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  meshFilter->SetOwnedMesh(mesh);
}

// Without a renderer the getters fall back to 0, an empty name and white, and the setters do
// nothing.
int Lines2D::SortingOrder() const { return meshRenderer ? meshRenderer->sorting_order : 0; }
void Lines2D::SetSortingOrder(int order) {
  if (meshRenderer) meshRenderer->sorting_order = order;
}
std::string Lines2D::Material() const { return meshRenderer ? meshRenderer->material : std::string(); }
void Lines2D::SetMaterial(std::string shader) {
  if (meshRenderer) meshRenderer->material = std::move(shader);
}
engine::Color Lines2D::SpriteColor() const { return meshRenderer ? meshRenderer->color : engine::Color::white(); }
void Lines2D::SetSpriteColor(engine::Color c) {
  if (meshRenderer) meshRenderer->color = c;
}
void Lines2D::SetAlpha(float a) {
  // Reads the whole colour first so that red, green and blue survive the change.
  engine::Color c = SpriteColor();
  c.a = a;
  SetSpriteColor(c);
}
