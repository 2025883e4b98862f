#pragma once
// Run-time meshes and their renderer.
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class Mesh : public Object {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
  std::vector<Color> colors;   // empty or one per vertex
  std::vector<Vector2> uv;     // empty or one per vertex (0..1, v up as meshes use)

  void Clear() {
    vertices.clear();
    triangles.clear();
    colors.clear();
    uv.clear();
  }
  Bounds bounds() const;  // local
  // False when indices point outside the vertices or the lists disagree in size.
  bool IsValid() const;
};

// Holds the mesh of an object; a MeshRenderer without its own mesh draws this one.
class MeshFilter : public Component {
 public:
  Ref<Mesh> mesh;
  ~MeshFilter() override;
  // Replaces the mesh with one this filter owns (destroyed with it or on the next call).
  void SetOwnedMesh(Mesh* m);

 private:
  Mesh* owned_ = nullptr;
};

class MeshRenderer : public Renderer {
 public:
  Ref<Mesh> mesh;                            // null: the object's MeshFilter mesh
  Ref<Texture> texture;                      // optional main texture
  std::string material = "Sprites/Default";  // shader name, kept as text
  Color color = Color::white();              // tint

  ~MeshRenderer() override;
  // A mesh owned by this renderer (created on first call), like a mesh filter's instance.
  Mesh* EnsureMesh();

  // The mesh drawn: this renderer's, else the MeshFilter's.
  Mesh* drawn_mesh() const;
  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;

 private:
  Mesh* owned_ = nullptr;
};

}  // namespace engine
