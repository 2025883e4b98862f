/*
 * Keeps the list of living renderers, which construction joins and destruction leaves, and gives
 * the default bounds, sort depth and drawing order.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
std::vector<Renderer*>& List() { return LiveList<Renderer>(); }
unsigned long g_serial = 0;
}  // namespace

// Serials start at 1 and rise with each renderer, so they settle ties by age.
Renderer::Renderer() : serial_(++g_serial) { List().push_back(this); }

Renderer::~Renderer() {
  auto& l = List();
  // Keeps the others in creation order, which the visibility pass relies on.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Renderer::set_sorting_layer_id(int id) {
  std::string n = SortingLayer::IDToName(id);
  sorting_layer_name = n.empty() ? "Default" : n;
}

Bounds Renderer::bounds() const { return {transform()->position(), {}}; }

float Renderer::sort_depth() const { return transform()->position().z; }

const std::vector<Renderer*>& Renderer::All() { return List(); }

// Compares the same keys in the same order as SortedFor in the pipeline, so change both together.
bool Renderer::DrawsBefore(const Renderer* a, const Renderer* b) {
  int la = a->sorting_layer_value(), lb = b->sorting_layer_value();
  if (la != lb) return la < lb;
  if (a->sorting_order != b->sorting_order) return a->sorting_order < b->sorting_order;
  float da = a->sort_depth(), db = b->sort_depth();
  if (da != db) return da > db;
  return a->serial_ < b->serial_;
}

VEXO_REGISTER(Renderer, Behaviour) {
  b.Field("sorting_layer_name", &Renderer::sorting_layer_name).Field("sorting_order", &Renderer::sorting_order);
}

}  // namespace engine
