/*
 * Checks how star lines are built as meshes and how a constellation shows them. The first test
 * works on a single line: its vertices, triangles, colour and alpha. The fixture then builds a
 * small constellation of four stars with two lines and a picture, and its tests run the fade-in
 * routine, once with lines made on the spot and once with lines stored beforehand.
 */
#include "game/constellations/constellation.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "game/constellations/lines2d.h"
#include "tests/support/test_engine.h"

namespace {

TEST(Lines2D, BuildsTwoVerticesPerPointAndTwoTrianglesPerSegment) {
  engine::testing::TestEngine te;
  // An empty scene gives the objects created in code a place to live.
  te.LoadSceneJson(R"({"objects": []})");
  Lines2D* line = Lines2D::Create({{0, 0, 0}, {2, 0, 0}, {2, 3, 1}}, 0.5f, 7, true);
  EXPECT_EQ(line->scene_object()->name(), "Line");
  EXPECT_EQ(line->SortingOrder(), 7);
  EXPECT_EQ(line->Material(), "Sprites/Default");
  engine::Mesh* mesh = line->MeshFilter()->mesh.get();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertices.size(), 6u);
  // Segment i uses vertices 2i to 2i + 3, as (2i, 2i+1, 2i+3) and (2i, 2i+3, 2i+2). Neighbouring
  // segments share the two vertices of their common point, so three points need six vertices, not
  // eight.
  EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}));
  EXPECT_TRUE(mesh->IsValid());
  // Upper edge right and up, lower edge left and down ...
  EXPECT_FLOAT_EQ(mesh->vertices[4].x, 2.5f);
  EXPECT_FLOAT_EQ(mesh->vertices[4].y, 3.5f);
  EXPECT_FLOAT_EQ(mesh->vertices[4].z, 1);
  EXPECT_FLOAT_EQ(mesh->vertices[5].x, 1.5f);
  EXPECT_FLOAT_EQ(mesh->vertices[5].y, 2.5f);
  // ... or both edges right with addX.
  line->SetAddX(true);
  line->ApplyChanges();
  // The lower edge moves from 2 - 0.5 to 2 + 0.5. The mesh is fetched from the filter again, so
  // the check also holds if applying the changes replaced it.
  EXPECT_FLOAT_EQ(line->MeshFilter()->mesh->vertices[5].x, 2.5f);

  // Alpha keeps the colour's red, green and blue.
  line->SetSpriteColor({0.2f, 0.4f, 0.6f, 1});
  line->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(line->SpriteColor().g, 0.4f);
  EXPECT_FLOAT_EQ(line->Alpha(), 0.25f);

  // One point makes no segment, so there is no mesh at all.
  Lines2D* dot = Lines2D::Create({{1, 1, 0}}, 0.5f, 0, true);
  EXPECT_EQ(dot->MeshFilter()->mesh.get(), nullptr);
}

struct ConstellationFixture : ::testing::Test {
  engine::testing::TestEngine te;
  Constellation* sky = nullptr;
  engine::SpriteRenderer* figure = nullptr;

  void SetUp() override {
    te.LoadSceneJson(R"({"objects": []})");
    engine::SceneObject* root = engine::SceneObject::Create("Bear");
    // Moved off the origin so that world and local coordinates differ; at zero a mix-up of the two
    // would go unnoticed.
    root->transform()->set_position({10, 0, 0});
    sky = root->AddComponent<Constellation>();
    const engine::Vector3 at[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 2, 0}};
    for (const auto& p : at) {
      engine::SceneObject* star = engine::SceneObject::CreateChild(root->transform(), "Star");
      star->transform()->set_local_position(p);
      star->AddComponent<Lines2DPoint>();
    }
    // Runs after the children exist, because the stars are not added by hand and the first test
    // expects all four to be in the list.
    sky->Reset();
    // Indexes into the stars: one line through three of them and one through two, both touching
    // star 2. That gives six and four vertices.
    sky->lineIndexes = {Int2D({0, 1, 2}), Int2D({2, 3})};
    sky->lineThickness = 0.1f;
    sky->lineColor = {1, 0.9f, 0.5f, 1};
    figure = engine::SceneObject::CreateChild(root->transform(), "Figure")->AddComponent<engine::SpriteRenderer>();
    sky->spriteToShow = figure;
  }
};

TEST_F(ConstellationFixture, ShowLinesBuildsWorldSpaceLinesAndFadesThemInWithThePicture) {
  ASSERT_EQ(sky->stars.size(), 4u);
  // The routine runs up to its first wait inside Start, so the lines can be checked before any
  // frame is stepped.
  auto show = engine::Routines::Start(sky, sky->ShowLines());
  ASSERT_EQ(sky->allLines.size(), 2u);
  Lines2D* first = sky->allLines[0].get();
  EXPECT_EQ(first->transform()->parent(), sky->transform());
  // The line itself sits at world x 0 although its parent is at 10. The first vertex therefore
  // carries the whole offset: 10 + 0 + 0.1 of thickness.
  EXPECT_FLOAT_EQ(first->transform()->position().x, 0);
  // Vertices stay in world coordinates under the moved root.
  EXPECT_FLOAT_EQ(first->MeshFilter()->mesh->vertices[0].x, 10.1f);
  EXPECT_EQ(sky->allLines[1]->MeshFilter()->mesh->vertices.size(), 4u);
  EXPECT_FLOAT_EQ(first->SpriteColor().g, 0.9f);
  EXPECT_LT(first->Alpha(), 0.1f);
  EXPECT_LT(figure->color.a, 0.1f);

  // Halfway through a fade of two seconds; the later step to 2.1 s passes its end.
  te.StepSeconds(1);
  EXPECT_NEAR(first->Alpha(), 0.5f, 0.05f);
  te.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(first->Alpha(), 1);
  EXPECT_FLOAT_EQ(figure->color.a, 1);
  EXPECT_FALSE(engine::Routines::IsRunning(show));
}

TEST_F(ConstellationFixture, StoredLinesStartHiddenAndAreReusedNotRebuilt) {
  sky->CreateLines();
  Lines2D* stored = sky->allLines[0].get();
  // Marks the stored line with a green that differs from lineColor. A rebuilt or recoloured line
  // would show red 1 and green 0.9.
  stored->SetSpriteColor({0, 1, 0, 1});
  // Called by hand once the lines exist, as hiding them needs something to hide.
  sky->Awake();
  EXPECT_FALSE(stored->scene_object()->active_self());
  engine::Routines::Start(sky, sky->ShowLines());
  te.StepSeconds(2.1f);
  EXPECT_EQ(sky->allLines[0].get(), stored);
  EXPECT_TRUE(stored->scene_object()->active_self());
  EXPECT_FLOAT_EQ(stored->SpriteColor().g, 1);
  EXPECT_FLOAT_EQ(stored->SpriteColor().r, 0);
}

}  // namespace
