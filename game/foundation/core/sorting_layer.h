#pragma once
// Drawing order and scale of every renderer below an object at once (the
// characters, some toys). Renderers are collected on first use and kept
// until ClearRenderers or ForceCollectRenderers.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/foundation/core/custom_editor.h"

template <class T>
class BaseSortingLayer : public CustomEditorComponent {
 public:
  std::vector<engine::Ref<T>> renderers;
  bool toAffect = true;

  bool HasRenderers() const { return !renderers.empty(); }
  void ForceCollectRenderers() {
    renderers.clear();
    for (T* r : scene_object()->template GetComponentsInChildren<T>(true)) renderers.emplace_back(r);
  }
  void ClearRenderers() { renderers.clear(); }
  void SetSortingOrderForAll(int value) {
    if (!HasRenderers()) ForceCollectRenderers();
    SetSortingOrderForAllInh(value);
  }
  void AffectSortingOrder(int how_much) {
    if (!HasRenderers()) ForceCollectRenderers();
    AffectSortingOrderInh(how_much);
  }
  void SetScaleForAll(engine::Vector3 scale) {
    if (!HasRenderers()) ForceCollectRenderers();
    for (auto& r : renderers)
      if (T* t = r.get()) t->transform()->set_local_scale(scale);
  }
  void SetScaleForAll(float s) { SetScaleForAll(engine::Vector3{s, s, s}); }

 protected:
  virtual void SetSortingOrderForAllInh(int value) = 0;
  virtual void AffectSortingOrderInh(int how_much) = 0;
};

template <class T>
class DefaultSortingLayer : public BaseSortingLayer<T> {
 protected:
  void SetSortingOrderForAllInh(int value) override {
    for (auto& r : this->renderers)
      if (T* t = r.get()) t->sorting_order = value;
  }
  void AffectSortingOrderInh(int how_much) override {
    for (auto& r : this->renderers)
      if (T* t = r.get()) t->sorting_order += how_much;
  }
};

// Over the engine's general renderer: sprites, meshes and skeletons alike.
class SortingLayer : public DefaultSortingLayer<engine::Renderer> {};

// Holds a mesh renderer reference for designers; no behaviour of its own.
class MeshRendererSortingOrder : public CustomEditorComponent {
 public:
  engine::Ref<engine::MeshRenderer> renderer;
  engine::MeshRenderer* Renderer() const { return renderer.get(); }
};
