/*
 * Measures and checks meshes, and draws them by transforming vertices to world space here and
 * passing them to RenderContext::DrawGeometry. A renderer uses its own mesh first, then that of
 * its object's MeshFilter. Both components track the mesh they own apart from the one they
 * reference, so a mesh merely assigned to them is not destroyed with them.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"

namespace engine {

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vector3 mn = vertices[0], mx = vertices[0];
  for (auto& p : vertices) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  // Centre and half-size: x from 1 to 5 gives 3 and 2.
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

bool Mesh::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}

MeshFilter::~MeshFilter() {
  if (owned_) DestroyNow(owned_);
}

// Passing the mesh already owned keeps it; passing null destroys the owned one and leaves none.
void MeshFilter::SetOwnedMesh(Mesh* m) {
  if (owned_ && owned_ != m) DestroyNow(owned_);
  owned_ = m;
  mesh = m;
}

Mesh* MeshRenderer::drawn_mesh() const {
  if (Mesh* m = mesh.get()) return m;
  if (auto* f = GetComponent<MeshFilter>()) return f->mesh.get();
  return nullptr;
}

MeshRenderer::~MeshRenderer() {
  // Cleared first so the reference does not outlast the mesh it names.
  if (owned_ && mesh.get() == owned_) mesh.reset();
  if (owned_) DestroyNow(owned_);
}

// An assigned mesh is returned even when this renderer does not own it, so edits can reach its
// other users.
Mesh* MeshRenderer::EnsureMesh() {
  if (Mesh* m = mesh.get()) return m;
  if (!owned_) owned_ = new Mesh();
  mesh = owned_;
  return owned_;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = drawn_mesh();
  if (!m || m->vertices.empty()) return Renderer::bounds();
  Bounds local = m->bounds();
  Matrix4x4 w = transform()->local_to_world();
  Vector3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
  // The bits of i pick a corner: 5 (binary 101) is max x, min y, max z. All eight are needed
  // because rotation can make any of them outermost.
  for (int i = 0; i < 8; ++i) {
    Vector3 lp{i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
               i & 4 ? local.max().z : local.min().z};
    Vector3 p = w.MultiplyPoint(lp);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void MeshRenderer::Draw(RenderContext& ctx) {
  Mesh* m = drawn_mesh();
  if (!m || m->triangles.empty() || !m->IsValid()) return;
  // Reused between calls to save allocations; the next Draw on this thread overwrites them.
  static thread_local std::vector<Vector3> world;
  static thread_local std::vector<Vector2> uvs;
  Matrix4x4 w = transform()->local_to_world();
  world.resize(m->vertices.size());
  for (size_t i = 0; i < world.size(); ++i) world[i] = w.MultiplyPoint(m->vertices[i]);
  const Vector2* uv = nullptr;
  if (texture && m->uv.size() == m->vertices.size()) {
    uvs.resize(m->uv.size());
    // Meshes have v up but DrawGeometry takes v down, so 0.25 becomes 0.75.
    for (size_t i = 0; i < uvs.size(); ++i) uvs[i] = {m->uv[i].x, 1 - m->uv[i].y};
    uv = uvs.data();
  }
  ctx.DrawGeometry(texture.get(), world.data(), uv, m->colors.empty() ? nullptr : m->colors.data(),
                   static_cast<int>(world.size()), m->triangles.data(), static_cast<int>(m->triangles.size()), color);
}

// The field names are separate strings, so renaming a member does not rename its field.
VEXO_REGISTER(Mesh, void) {
  b.Field("vertices", &Mesh::vertices)
      .Field("triangles", &Mesh::triangles)
      .Field("colors", &Mesh::colors)
      .Field("uv", &Mesh::uv);
}

VEXO_REGISTER(MeshFilter, Component) { b.Field("mesh", &MeshFilter::mesh); }

VEXO_REGISTER(MeshRenderer, Renderer) {
  b.Field("mesh", &MeshRenderer::mesh)
      .Field("texture", &MeshRenderer::texture)
      .Field("material", &MeshRenderer::material)
      .Field("color", &MeshRenderer::color);
}

}  // namespace engine
