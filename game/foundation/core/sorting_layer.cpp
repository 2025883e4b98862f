/*
 * Makes the drawing-order controls reachable by name through the registry; the work itself is done
 * by the templates in the header.
 */
#include "game/foundation/core/sorting_layer.h"

#include "engine/core/registry.h"

// Members come from the generic bases; the registry wants them as SortingLayer's own.
VEXO_REGISTER(SortingLayer, CustomEditorComponent) {
  using S = SortingLayer;
  // Uncast, &S::toAffect is a pointer to a member of BaseSortingLayer<engine::Renderer>, the class
  // that declares it.
  b.Field("toAffect", static_cast<bool S::*>(&S::toAffect))
      .Method("ForceCollectRenderers", static_cast<void (S::*)()>(&S::ForceCollectRenderers))
      .Method("ClearRenderers", static_cast<void (S::*)()>(&S::ClearRenderers))
      .Method("SetSortingOrderForAll", static_cast<void (S::*)(int)>(&S::SetSortingOrderForAll))
      .Method("AffectSortingOrder", static_cast<void (S::*)(int)>(&S::AffectSortingOrder));
}

VEXO_REGISTER(MeshRendererSortingOrder, CustomEditorComponent) {
  b.Field("renderer", &MeshRendererSortingOrder::renderer);
}
