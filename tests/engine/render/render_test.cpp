/*
 * Runs the renderer inside a headless test engine and checks what comes out: pixels, draw order,
 * corner positions, visibility notices, log lines and screenshot files. Most tests share a fixture
 * with a 200x200 view and one camera; they build scene objects, step the engine and then read
 * pixels, which makes a skipped headless frame get drawn. Expected positions are worked out by
 * hand at 100 pixels per unit, with the world origin at pixel (100, 100) and pixel y growing
 * downwards. Sorting layers, the resource root and an environment variable outlive a single test,
 * so tests that change them directly put them back.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/image_codec.h"
#include "engine/assets/resources.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TestEngine;
using testing::TestEngineOptions;

// A 200x200 headless frame with a camera at z = -10 seeing 2 x 2 units (100 px per unit).
class RenderTest : public ::testing::Test {
 protected:
  static TestEngineOptions Small() {
    TestEngineOptions o;
    o.width = o.height = 200;
    return o;
  }
  // The engine is built first, in the initialiser, because the layers and objects made in the body
  // need it running. Three layers are set so that tests have one on either side of Default.
  RenderTest() : te_(Small()) {
    SortingLayers::Set({"Back", "Default", "Front"});
    SceneObject* o = SceneObject::Create("Main Camera");
    o->set_tag("MainCamera");
    o->transform()->set_position({0, 0, -10});
    cam_ = o->AddComponent<Camera>();
    // Half the view height in world units: 1 gives 2 units over 200 pixels.
    cam_->orthographic_size = 1;
    cam_->background_color = {0, 0, 0, 1};
  }
  // Runs before the members are destroyed, so te_ is still alive while the sprites go. Sprites
  // made through SolidSprite must not be destroyed by the test as well.
  ~RenderTest() override {
    for (Sprite* s : sprites_) DestroyNow(s);
  }

  // At the default scale of 100 pixels per unit, the default size gives a square of 1 x 1 unit
  // centred on its object. The sprite takes over the texture, so the fixture keeps track of the
  // sprite alone.
  Sprite* SolidSprite(Color c, int w = 100, int h = 100) {
    Sprite* s = Sprite::Create(Texture::CreateSolid(w, h, c));
    s->set_owns_texture(true);
    sprites_.push_back(s);
    return s;
  }
  SpriteRenderer* AddSprite(const char* name, Vector3 pos, Color c, int order = 0, const char* layer = "Default") {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->set_position(pos);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite(c);
    r->sorting_order = order;
    r->sorting_layer_name = layer;
    return r;
  }
  // Counts y from the top, so world (0, 0.6) is read at (100, 40). Camera screen points count y
  // from the bottom instead.
  Color Pixel(int x, int y) { return RenderBackend::current()->ReadPixel(x, y); }

  TestEngine te_;
  Camera* cam_ = nullptr;
  std::vector<Sprite*> sprites_;
};

// The tolerance of 0.02 is about 5 steps of an 8-bit channel, enough for rounding in blending.
// Alpha is not compared.
void ExpectColor(Color got, Color want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << where;
  EXPECT_NEAR(got.g, want.g, 0.02f) << where;
  EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

TEST(RenderRegistrations, TypesAndSystemsArePresent) {
  for (const char* name : {"Renderer", "SpriteRenderer", "TextRenderer", "MeshRenderer", "MeshFilter", "Mesh", "Camera",
                           "Sprite", "Texture", "Font"})
    EXPECT_NE(TypeRegistry::Find(std::string_view(name)), nullptr) << name;
  std::vector<std::string> systems;
  for (auto& e : Systems::Entries()) systems.push_back(e.name);
  for (const char* name : {"RenderBackend"})
    EXPECT_NE(std::find(systems.begin(), systems.end(), name), systems.end()) << name;
}

TEST(SortingLayers, DefaultIsAddedFirstAndIdsSurviveReordering) {
  // Default is missing from this list and gets put in front: Default 0, Back 1, Front 2.
  SortingLayers::Set({"Back", "Front"});
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Front"), 2);
  EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
  // An id names a layer for good, while its value is its place in the current order. After the
  // reordering below, Front keeps its id but its value goes from 2 to 0.
  int front = SortingLayer::NameToID("Front");
  EXPECT_EQ(SortingLayer::IDToName(front), "Front");
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), 0);
  SortingLayers::Set({"Front", "Default", "Back"});  // the content may put Default elsewhere
  EXPECT_EQ(SortingLayer::NameToID("Front"), front);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 1);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), 1);  // unknown names sort as Default
  SortingLayers::Reset();
}

TEST(SortingLayers, FileFormsAndBadFile) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("vexo-layers-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "list.json") << R"(["Default", "Sky", "Ground"])";
  // Entries may be objects with a name or plain strings, mixed in one list. With Default added in
  // front, UI gets value 1 and Top gets 2.
  std::ofstream(dir / "obj.json") << R"({"layers": [{"name": "UI"}, "Top"]})";
  std::ofstream(dir / "bad.json") << "{not json";
  ASSERT_TRUE(SortingLayers::LoadFile((dir / "list.json").string()));
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Ground"), 2);
  ASSERT_TRUE(SortingLayers::LoadFile((dir / "obj.json").string()));
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Top"), 2);
  EXPECT_FALSE(SortingLayers::LoadFile((dir / "bad.json").string()));
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Top"), 2);  // unchanged by a bad file
  fs::remove_all(dir);
  SortingLayers::Reset();
}

TEST_F(RenderTest, SortsByLayerThenOrderThenDepthAcrossRendererKinds) {
  // The orders are chosen to work against the layers: -100 on Front must still be drawn last, and
  // 1000 on Back must still be drawn first.
  auto* front_low = AddSprite("front_low", {0, 0, 0}, Color::white(), -100, "Front");
  auto* default_5 = AddSprite("default_5", {0, 0, 0}, Color::white(), 5);
  auto* default_1_far = AddSprite("default_1_far", {0, 0, 3}, Color::white(), 1);
  auto* back_high = AddSprite("back_high", {0, 0, 0}, Color::white(), 1000, "Back");

  SceneObject* mo = SceneObject::Create("mesh");
  mo->transform()->set_position({0, 0, 1});
  auto* mesh = mo->AddComponent<MeshRenderer>();
  Mesh* m = mesh->EnsureMesh();
  m->vertices = {{-0.5f, -0.5f, 0}, {0, 0.5f, 0}, {0.5f, -0.5f, 0}};
  m->triangles = {0, 1, 2};
  mesh->sorting_order = 1;  // same order as default_1_far, nearer: drawn after it

  SceneObject* to = SceneObject::Create("text");
  auto* text = to->AddComponent<TextRenderer>();
  text->text = "Hi";
  text->character_size = 0.01f;
  text->sorting_order = 1;  // z 0: nearest of the order-1 group

  // Within order 1 the farthest is drawn first. From the camera at z = -10 the distances are 13
  // for default_1_far, 11 for the mesh and 10 for the text; default_5 follows because its order is
  // higher.
  std::vector<Renderer*> want = {default_1_far, mesh, text, default_5, front_low};
  want.insert(want.begin(), back_high);
  EXPECT_EQ(RenderPipeline::CollectForCamera(*cam_), want);
}

TEST_F(RenderTest, RotationsForeshortenAndMirrorUnderTheOrthographicCamera) {
  auto* r = AddSprite("s", {0, 0, 0}, Color::white());
  // Filled in by hand so that corners can be projected without running a frame.
  RenderContext ctx;
  ctx.camera = cam_;
  ctx.world_to_pixel = cam_->WorldToViewportPixels(200, 200);
  // The corners run bottom-left, top-left, top-right, bottom-right in the sprite's own space. They
  // keep these indices when the object turns, which is how mirroring shows up below.
  Vector3 c[4];

  r->transform()->set_euler_angles({0, 0, 0});
  ASSERT_TRUE(r->GetWorldCorners(c));
  EXPECT_NEAR(ctx.WorldToPixel(c[0]).x, 50, 1e-3f);   // bottom-left on the left
  EXPECT_NEAR(ctx.WorldToPixel(c[0]).y, 150, 1e-3f);  // and at the bottom (SDL y down)

  // Half a turn about y negates x: the corner at -0.5 moves to 0.5, which is pixel 100 + 50 = 150.
  // Its height does not change.
  r->transform()->set_euler_angles({0, 180, 0});
  r->GetWorldCorners(c);
  EXPECT_NEAR(ctx.WorldToPixel(c[0]).x, 150, 1e-3f);  // mirrored: left corner now on the right
  EXPECT_NEAR(ctx.WorldToPixel(c[3]).x, 50, 1e-3f);
  EXPECT_NEAR(ctx.WorldToPixel(c[0]).y, 150, 1e-3f);

  r->transform()->set_euler_angles({60, 0, 0});
  r->GetWorldCorners(c);
  EXPECT_NEAR(ctx.WorldToPixel(c[0]).y - ctx.WorldToPixel(c[1]).y, 50, 1e-2f);  // cos 60 of 100 px

  // Seen edge-on, the height shrinks to cos 90 = 0, so all four corners land on the same pixel
  // row.
  r->transform()->set_euler_angles({90, 0, 0});
  r->GetWorldCorners(c);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(ctx.WorldToPixel(c[i]).y, ctx.WorldToPixel(c[0]).y, 1e-3f);
  EXPECT_NEAR(ctx.WorldToPixel(c[2]).x - ctx.WorldToPixel(c[1]).x, 100, 1e-3f);  // still as wide

  r->transform()->set_euler_angles({0, 0, 0});
  // Flipping swaps the corner positions themselves, so c[0] moves to the right just as it does
  // after the half turn.
  r->flip_x = true;
  r->GetWorldCorners(c);
  EXPECT_NEAR(ctx.WorldToPixel(c[0]).x, 150, 1e-3f);
}

TEST_F(RenderTest, HeadlessFramePixels) {
  // Red on the left, blue on the right, green over the middle above both.
  AddSprite("red", {-0.5f, 0, 0}, {1, 0, 0, 1});
  AddSprite("blue", {0.5f, 0, 0}, {0, 0, 1, 1});
  // Centred at y = 0.6 and 0.4 units across, it covers columns 80 to 120 and rows 20 to 60. Its
  // order of 2 puts it above the red and blue squares, which reach up to row 50.
  auto* green = AddSprite("green", {0, 0.6f, 0}, {0, 1, 0, 1}, 2);
  green->transform()->set_local_scale({0.4f, 0.4f, 1});
  auto* faint = AddSprite("clamped", {0, -0.75f, 0}, {1, 1, 1, 1}, 3);
  faint->color = {1, 1, 1, 7.5f};  // stays 7.5, drawn as 1
  faint->transform()->set_local_scale({0.2f, 0.2f, 1});
  // Covers a 20 pixel square around pixel (20, 20), clear of the other sprites, so the black
  // background must show through there.
  auto* hidden = AddSprite("negative", {-0.8f, 0.8f, 0}, {1, 1, 1, 1}, 9);
  hidden->color = {1, 1, 1, -2};
  hidden->transform()->set_local_scale({0.2f, 0.2f, 1});
  te_.Step();

  ExpectColor(Pixel(60, 100), {1, 0, 0}, "red");
  ExpectColor(Pixel(140, 100), {0, 0, 1}, "blue");
  ExpectColor(Pixel(100, 40), {0, 1, 0}, "green over the seam");
  ExpectColor(Pixel(100, 175), {1, 1, 1}, "alpha above 1 drawn opaque");
  EXPECT_FLOAT_EQ(faint->color.a, 7.5f);
  ExpectColor(Pixel(20, 20), {0, 0, 0}, "negative alpha draws nothing");
  ExpectColor(Pixel(5, 195), {0, 0, 0}, "background");

  fs::path shot = fs::path(te_.data_dir()) / "shots" / "frame.png";
  ASSERT_TRUE(RenderBackend::current()->SaveScreenshot(shot.string()));
  SDL_Surface* s = IMG_Load(shot.string().c_str());
  ASSERT_NE(s, nullptr);
  // The loaded surface may have another pixel format. After the conversion the bytes are in r, g,
  // b, a order, and p points at column 60 of row 100, inside the red square.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 100 * rgba->pitch + 60 * 4;
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, SplitViewportsByDepthAndCullingMask) {
  cam_->rect = {0, 0, 0.5f, 1};
  cam_->background_color = {0, 0, 1, 1};
  SceneObject* o = SceneObject::Create("Right");
  o->transform()->set_position({0, 0, -10});
  auto* right = o->AddComponent<Camera>();
  right->orthographic_size = 1;
  right->rect = {0.5f, 0, 0.5f, 1};
  right->background_color = {1, 0, 0, 1};
  // Clears bit 8 alone, so this camera leaves out layer 8 and still draws the others. The left
  // camera keeps its mask and shows the sprite.
  right->culling_mask = ~(1u << 8);
  right->depth = 1;
  // Both cameras look at the origin from the same place, so the sprite would appear in the middle
  // of each half, at columns 50 and 150, if the mask were ignored.
  auto* s = AddSprite("s", {0, 0, 0}, {0, 1, 0, 1});
  s->transform()->set_local_scale({0.2f, 0.2f, 1});
  s->scene_object()->set_layer(8);
  te_.Step();
  ExpectColor(Pixel(50, 100), {0, 1, 0}, "left view centre shows the sprite");
  ExpectColor(Pixel(10, 10), {0, 0, 1}, "left background");
  ExpectColor(Pixel(150, 100), {1, 0, 0}, "right view culls layer 8");
  // Cameras are listed by rising depth, so the one drawn last comes last.
  EXPECT_EQ(Camera::AllCameras().back(), right);
}

TEST_F(RenderTest, CameraConversionsRoundTrip) {
  cam_->transform()->set_position({3, -2, -10});
  cam_->rect = {0.5f, 0, 0.5f, 1};  // 100 x 200 px: 1 x 2 units
  // Lies 0.25 right of and 0.5 above the camera. The view's middle is at (150, 100) on the screen,
  // which gives x = 150 + 25 and y = 100 + 50, counted from the bottom. The z of a screen point is
  // the distance along the view, 0 - (-10) = 10.
  Vector3 w{3.25f, -1.5f, 0};
  Vector3 sp = cam_->WorldToScreenPoint(w);
  EXPECT_NEAR(sp.x, 175, 1e-3f);
  EXPECT_NEAR(sp.y, 150, 1e-3f);
  EXPECT_NEAR(sp.z, 10, 1e-3f);
  Vector3 back = cam_->ScreenToWorldPoint(sp);
  EXPECT_NEAR(back.x, w.x, 1e-4f);
  EXPECT_NEAR(back.y, w.y, 1e-4f);
  // Viewport points are fractions of the camera's own rectangle: 0.5 + 0.25 / 1 across and 0.5 +
  // 0.5 / 2 up.
  Vector3 vp = cam_->WorldToViewportPoint(w);
  EXPECT_NEAR(vp.x, 0.75f, 1e-4f);
  EXPECT_NEAR(vp.y, 0.75f, 1e-4f);
  // Under an orthographic camera the rays are parallel, so the origin moves with the screen point
  // and the direction stays along +z.
  Ray ray = cam_->ScreenPointToRay(sp);
  EXPECT_NEAR(ray.origin.x, w.x, 1e-4f);
  EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
}

TEST_F(RenderTest, MainCameraPrefersTagThenNameThenAny) {
  // This second camera is enabled throughout the first checks, so each rule has a rival to choose
  // against. The rules are then taken away one at a time: tag, name, and being first.
  SceneObject* other = SceneObject::Create("Other");
  auto* any = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam_);
  cam_->scene_object()->set_tag("Untagged");
  EXPECT_EQ(Camera::main(), cam_);  // by its name "Main Camera"
  cam_->scene_object()->set_name("Cam");
  EXPECT_EQ(Camera::main(), cam_);  // the first enabled one
  cam_->set_enabled(false);
  EXPECT_EQ(Camera::main(), any);
  any->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Records the notices in the order they arrive, so a test sees repeated or missing ones too. It
// must sit on the same object as the renderer it listens to.
class VisibilityProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnBecameVisible() override { calls.push_back("visible"); }
  void OnBecameInvisible() override { calls.push_back("invisible"); }
};

TEST_F(RenderTest, VisibilityNoticesFollowTheViews) {
  auto* s = AddSprite("s", {0, 0, 0}, Color::white());
  auto* probe = s->scene_object()->AddComponent<VisibilityProbe>();
  te_.Step();
  EXPECT_TRUE(s->is_visible());
  s->transform()->set_position({5, 0, 0});
  // Two frames out of view must give a single notice: it is sent on a change, not once per frame.
  te_.Step(2);
  EXPECT_FALSE(s->is_visible());
  // The sprite is 1 unit wide, so its left edge is at 1.4 - 0.5 = 0.9, just inside the view.
  s->transform()->set_position({1.4f, 0, 0});  // overlaps the edge at x = 1
  te_.Step();
  // Turning off the renderer counts as leaving the view. The probe is a separate component and
  // stays enabled to hear about it.
  s->set_enabled(false);
  te_.Step();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(RenderTest, HeadlessFramesDrawOnlyWhenAPictureIsAskedFor) {
  auto* s = AddSprite("s", {0, 0, 0}, {1, 0, 0, 1});
  auto* probe = s->scene_object()->AddComponent<VisibilityProbe>();
  std::vector<FramePass> passes;
  // The overlay notes the pass it is called in, which lets a callback tell a frame that runs just
  // the hooks from one that draws.
  int id = Graphics::AddOverlay(0, [&](SDL_Renderer*) { passes.push_back(Graphics::frame_pass()); });
  te_.Step(2);
  EXPECT_EQ(RenderPipeline::last_stats().renderers, 0);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible"}));  // the phase's hooks still run
  EXPECT_EQ(passes, (std::vector<FramePass>{FramePass::HooksOnly, FramePass::HooksOnly}));

  // A pixel read draws the skipped frame once, without running its hooks again.
  ExpectColor(Pixel(100, 100), {1, 0, 0}, "drawn on demand");
  ExpectColor(Pixel(5, 5), {0, 0, 0}, "background");
  EXPECT_EQ(RenderPipeline::last_stats().renderers, 1);
  EXPECT_EQ(probe->calls.size(), 1u);
  // Two pixels were read but there is one DrawOnly entry: the first read drew the frame and the
  // second used the same picture.
  EXPECT_EQ(passes, (std::vector<FramePass>{FramePass::HooksOnly, FramePass::HooksOnly, FramePass::DrawOnly}));
  EXPECT_EQ(Graphics::frame_pass(), FramePass::Full);
  // The callback refers to the local list, which ends before the fixture's engine does.
  Graphics::RemoveOverlay(id);
}

// A renderer that counts how often its bounds are asked for.
class CountedBounds : public Renderer {
 public:
  // Mutable because bounds() is const and still has to count.
  mutable int asked = 0;
  Bounds bounds() const override {
    ++asked;
    // A flat box of 1 x 1 unit around the object; extents are half sizes. At the origin it is in
    // view, at x = 5 it is well outside.
    return {transform()->position(), {0.5f, 0.5f, 0}};
  }
};

TEST_F(RenderTest, UndrawnFramesWorkOutBoundsOnlyForVisibilityListeners) {
  auto* quiet = SceneObject::Create("quiet")->AddComponent<CountedBounds>();
  auto* heard = SceneObject::Create("heard")->AddComponent<CountedBounds>();
  te_.Step(3);
  EXPECT_EQ(quiet->asked + heard->asked, 0) << "no listener anywhere";

  auto* probe = heard->scene_object()->AddComponent<VisibilityProbe>();
  te_.Step(2);
  EXPECT_EQ(quiet->asked, 0);
  // Once per frame for the two frames, and nothing for the object without a listener.
  EXPECT_EQ(heard->asked, 2);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible"}));
  heard->transform()->set_position({5, 0, 0});
  te_.Step();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"visible", "invisible"}));

  // A drawn frame works out every renderer's bounds (culling), as does asking for all flags.
  Pixel(0, 0);
  EXPECT_GT(quiet->asked, 0);
  // Its box is in view, but the flag of a renderer without listeners stays as it was until
  // UpdateVisibility works out all flags.
  EXPECT_FALSE(quiet->is_visible()) << "not moved by undrawn frames";
  RenderPipeline::UpdateVisibility();
  EXPECT_TRUE(quiet->is_visible());
  EXPECT_FALSE(heard->is_visible());

  // Once the listener goes, the object's bounds are not asked for again.
  DestroyImmediate(probe);
  // The drawn frame and UpdateVisibility have also asked for bounds, so the count is compared with
  // its present value and not with 2.
  const int before = heard->asked;
  te_.Step(2);
  EXPECT_EQ(heard->asked, before);
}

TEST_F(RenderTest, MissingSpriteDrawsNothingAndLogsOnce) {
  const char* scene = R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Nowhere/none"}]},
    {"id": 2, "name": "B", "components": [{"type": "SpriteRenderer", "sprite": "Nowhere/none"}]}]})";
  // Loading replaces the scene the fixture built, so cam_ no longer points at a live camera and
  // must not be used below.
  te_.LoadSceneJson(scene);
  SortingLayers::Set({"Default"});
  // The camera went with the old scene; a new one for the loaded scene.
  SceneObject* o = SceneObject::Create("Main Camera");
  o->transform()->set_position({0, 0, -10});
  o->AddComponent<Camera>()->background_color = {0, 0, 0, 1};
  te_.Step(2);
  // Two renderers over two frames share the same missing name, and it is still reported once.
  EXPECT_EQ(te_.CountLog("Resource not found: Nowhere/none"), 1);
  ExpectColor(Pixel(100, 100), {0, 0, 0}, "nothing drawn");
}

TEST_F(RenderTest, SpriteFileWithSidecarAndBadSidecar) {
  fs::path root = fs::path(te_.data_dir()) / "content";
  fs::create_directories(root / "Resources" / "Art");
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 10, 200, 30, 255));
  IMG_SavePNG(img, (root / "Resources/Art/dot.png").string().c_str());
  IMG_SavePNG(img, (root / "Resources/Art/bad.png").string().c_str());
  SDL_FreeSurface(img);
  // The settings file is named after the whole picture file, extension included. At 20 pixels per
  // unit the 20 x 20 rect is 1 x 1 unit, and with the pivot in the corner its centre lies at 0.5.
  std::ofstream(root / "Resources/Art/dot.png.json")
      << R"({"pivot": [0, 0], "pixels_per_unit": 20, "rect": [0, 0, 20, 20]})";
  // The rect would end at 30 + 20 = 50 in a picture 40 wide. The load still succeeds, using the
  // whole picture and logging the fault.
  std::ofstream(root / "Resources/Art/bad.png.json") << R"({"rect": [30, 0, 20, 20]})";
  std::string old_root = Resources::root();
  Resources::SetRoot(root.string());

  Sprite* dot = Resources::Load<Sprite>("Art/dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->name(), "Art/dot");
  EXPECT_EQ(dot->rect, (Rect{0, 0, 20, 20}));
  Bounds b = dot->bounds();
  EXPECT_NEAR(b.center.x, 0.5f, 1e-5f);  // pivot at the bottom-left corner, 1 unit wide
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
  ExpectColor(dot->texture->GetPixel(3, 3), {10 / 255.0f, 200 / 255.0f, 30 / 255.0f}, "decoded");

  Sprite* bad = Resources::Load<Sprite>("Art/bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->rect, (Rect{0, 0, 40, 20}));
  EXPECT_TRUE(te_.HasLog("Sprite rect outside the image in " + (root / "Resources/Art/bad.png").string() + ".json"));
  // The loaded assets are dropped before the old root comes back, so later tests do not get
  // pictures from this temporary folder.
  Resources::UnloadAll();
  Resources::SetRoot(old_root);
}

// File pictures give their pixels back: the CPU copy once the renderer holds
// one, both when a release finds them unused since the one before; any later
// use reads the file again. Pixels written in code are never given back.
TEST_F(RenderTest, FileTexturesReleaseTheirPixelsAndReadThemAgain) {
  fs::path root = fs::path(te_.data_dir()) / "content";
  fs::create_directories(root / "Resources" / "Art");
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 250, 120, 0, 255));
  IMG_SavePNG(img, (root / "Resources/Art/orange.png").string().c_str());
  IMG_SavePNG(img, (root / "Resources/Art/painted.png").string().c_str());
  SDL_FreeSurface(img);
  std::string old_root = Resources::root();
  Resources::SetRoot(root.string());
  const Color orange{250 / 255.0f, 120 / 255.0f, 0};

  Sprite* sprite = Resources::Load<Sprite>("Art/orange");
  ASSERT_NE(sprite, nullptr);
  // A plain pointer; the sprite holds the texture. ReleaseUnused gives back pixels and leaves the
  // sprite and texture objects in place, so both stay usable until UnloadAll.
  Texture* t = sprite->texture.get();
  SceneObject* o = SceneObject::Create("orange");
  o->AddComponent<SpriteRenderer>()->sprite = sprite;
  te_.Step();
  // Step alone does not draw a headless frame. This read does, which makes the renderer's copy and
  // lets the CPU one go.
  ExpectColor(Pixel(100, 100), orange, "first draw");
  EXPECT_TRUE(t->has_gpu_copy());
  EXPECT_FALSE(t->has_cpu_pixels());
  ExpectColor(t->GetPixel(50, 50), orange, "read back from the file");

  Texture* painted = Resources::Load<Texture>("Art/painted");
  ASSERT_NE(painted, nullptr);
  // Writing a pixel cuts the texture off from its file, since reading the file again would lose
  // the change.
  painted->SetPixel(1, 1, {0, 0, 1, 1});

  // Use is judged from one release to the next. This call finds the textures used and starts a new
  // round; the next one finds the orange picture untouched and frees it.
  Resources::ReleaseUnused();  // all were used in this round
  EXPECT_TRUE(t->has_gpu_copy());
  // With the object gone no renderer draws the picture, so nothing counts as a use before the next
  // release.
  DestroyNow(o);
  EXPECT_GT(Resources::ReleaseUnused(), 0u);  // nothing touched them since
  EXPECT_FALSE(t->has_gpu_copy());
  EXPECT_FALSE(t->has_cpu_pixels());
  ExpectColor(painted->GetPixel(1, 1), {0, 0, 1}, "written pixels stay");
  EXPECT_EQ(painted->source_path(), "");

  o = SceneObject::Create("again");
  o->AddComponent<SpriteRenderer>()->sprite = sprite;
  te_.Step();
  ExpectColor(Pixel(100, 100), orange, "drawn again after the release");
  Resources::UnloadAll();
  Resources::SetRoot(old_root);
}

TEST_F(RenderTest, TextAndMeshDraw) {
  SceneObject* mo = SceneObject::Create("mesh");
  mo->AddComponent<MeshRenderer>();
  Mesh* m = new Mesh();  // drawn through the object's mesh filter
  // The filter takes ownership, so the test must not delete the mesh, though it may go on changing
  // it through m.
  mo->AddComponent<MeshFilter>()->SetOwnedMesh(m);
  // A square covering the lower-left quarter, split along the diagonal from vertex 0 to vertex 2.
  // Pixel (50, 150) lies on that diagonal, so blending both triangles there would give 0.75
  // instead of 0.5.
  m->vertices = {{-1, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, -1, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  m->colors = {{1, 1, 0, 0.5f}, {1, 1, 0, 0.5f}, {1, 1, 0, 0.5f}, {1, 1, 0, 0.5f}};
  SceneObject* to = SceneObject::Create("text");
  to->transform()->set_position({0.5f, 0.5f, 0});
  auto* text = to->AddComponent<TextRenderer>();
  text->text = "W";
  text->font_size = 64;
  text->character_size = 0.1f;  // 64 px glyphs at 0.01 units each
  text->color = {1, 0, 1, 1};
  te_.Step();
  ExpectColor(Pixel(50, 150), {0.5f, 0.5f, 0}, "half-transparent mesh over black, lower-left quarter");
  Bounds b = text->bounds();
  EXPECT_GT(b.extents.x, 0.1f);
  EXPECT_LT(b.extents.x, 0.6f);
  // Counts matching pixels over the whole quarter, because the exact shape of the glyph depends on
  // the font.
  int magenta = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) {
      Color c = Pixel(x, y);
      magenta += c.r > 0.5f && c.b > 0.5f && c.g < 0.3f;
    }
  EXPECT_GT(magenta, 50);    // glyph pixels in the upper-right quarter
  m->triangles = {0, 1, 9};  // out of range: skipped, no crash
  te_.Step();
}

TEST_F(RenderTest, OverlaysRunAfterCamerasInOrder) {
  std::vector<int> calls;
  // Registered before the overlay of order -5 but called after it: the lower number runs first.
  int a = Graphics::AddOverlay(10, [&](SDL_Renderer*) { calls.push_back(10); });
  Graphics::AddOverlay(-5, [&](SDL_Renderer* r) {
    calls.push_back(-5);
    // Without a texture the rectangle is filled with the plain colour.
    Graphics::DrawScreenRect(r, nullptr, {0, 0, 20, 20}, {0, 0, 1, 1}, {1, 1, 1, 1});
  });
  te_.Step();
  // Compared before the pixel is read, because that read draws the frame and calls the overlays
  // again. The clear() further down drops those extra entries.
  EXPECT_EQ(calls, (std::vector<int>{-5, 10}));
  ExpectColor(Pixel(5, 5), {1, 1, 1}, "overlay drawn over the camera");
  Graphics::RemoveOverlay(a);
  calls.clear();
  te_.Step();
  EXPECT_EQ(calls, (std::vector<int>{-5}));
}

TEST_F(RenderTest, SceneDataFieldsReachTheComponents) {
  const char* scene = R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
      {"type": "Camera", "orthographic_size": 1, "background_color": "#00FF00", "clear_flags": "SolidColor",
       "rect": [0, 0, 1, 1], "depth": 2}]},
    {"id": 2, "name": "T", "components": [
      {"type": "TextRenderer", "text": "A", "anchor": "UpperLeft", "character_size": 0.01, "alignment": "Right", "sorting_layer_name": "Front",
       "sorting_order": 4, "color": [1, 0, 0, 2]}]},
    {"id": 3, "name": "M", "components": [{"type": "MeshRenderer", "material": "Sprites/Default"}]}]})";
  // The scene brings its own camera in place of the fixture's, so the checks go through
  // Camera::main().
  ASSERT_NE(te_.LoadSceneJson(scene), nullptr);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->orthographic_size, 1);
  // A colour written with six hex digits gets an alpha of 1.
  EXPECT_EQ(cam->background_color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(cam->depth, 2);
  SceneObject* t = nullptr;
  for (SceneObject* o : Scene::Active()->root_objects())
    if (o->name() == "T") t = o;
  ASSERT_NE(t, nullptr);
  auto* text = t->GetComponent<TextRenderer>();
  EXPECT_EQ(text->anchor, TextAnchor::UpperLeft);
  EXPECT_EQ(text->alignment, TextAlignment::Right);
  // The place of Front among the three layers set by the fixture.
  EXPECT_EQ(text->sorting_layer_value(), 2);
  // Alpha above 1 is stored as written; the limit applies when drawing.
  EXPECT_EQ(text->color.a, 2);
  te_.Step();
  ExpectColor(Pixel(199, 199), {0, 1, 0}, "camera background from scene data");
  EXPECT_FALSE(te_.HasLogContaining("unknown field"));
}

// A screen-filling background from a large picture: drawn as an upright copy
// (the headless software renderer crashes on large textured triangles), with
// its halves in place, mirrored by flip_x, tinted by its colour.
TEST(RenderLargeSprites, ScreenFillingBackgroundDrawsMirroredAndTinted) {
  TestEngineOptions o;
  o.width = 1280;
  o.height = 720;
  TestEngine te(o);
  SceneObject* c = SceneObject::Create("Main Camera");
  c->set_tag("MainCamera");
  c->transform()->set_position({0, 0, -10});
  auto* cam = c->AddComponent<Camera>();
  // The view is 10.8 units high and 10.8 * 1280 / 720 = 19.2 wide. At 100 pixels per unit the
  // picture measures 24 x 11 units, so it fills the view and its edges fall outside.
  cam->orthographic_size = 5.4f;
  cam->background_color = {0, 0, 0, 1};
  Texture* t = Texture::CreateSolid(2400, 1100, {1, 0, 0, 1});
  for (int y = 0; y < 1100; ++y)
    for (int x = 1200; x < 2400; ++x) t->SetPixel(x, y, {0, 0, 1, 1});
  Sprite* s = Sprite::Create(t);
  s->set_owns_texture(true);
  auto* r = SceneObject::Create("Background")->AddComponent<SpriteRenderer>();
  r->sprite = s;
  auto pixel = [](int x, int y) { return RenderBackend::current()->ReadPixel(x, y); };
  te.Step();
  // Columns 300 and 980 both lie 340 pixels from the middle at 640, so mirroring swaps exactly
  // what these two reads see.
  ExpectColor(pixel(300, 360), {1, 0, 0}, "left half red");
  ExpectColor(pixel(980, 360), {0, 0, 1}, "right half blue");
  r->flip_x = true;
  r->color = {1, 1, 1, 0.5f};
  te.Step();
  ExpectColor(pixel(300, 360), {0, 0, 0.5f}, "mirrored: blue on the left, half see-through over black");
  ExpectColor(pixel(980, 360), {0.5f, 0, 0}, "red on the right");
  // The tint multiplies channel by channel: red (1, 0, 0) becomes black and blue (0, 0, 1) stays
  // as it is.
  r->color = {0, 1, 1, 1};
  te.Step();
  ExpectColor(pixel(980, 360), {0, 0, 0}, "tint takes the red away");
  ExpectColor(pixel(300, 360), {0, 0, 1}, "and keeps the blue");
  DestroyNow(s);
}

TEST(RenderBackendOptions, ScreenshotsIntoAFolderAndOfTheLastFrame) {
  TestEngineOptions o;
  o.width = 64;
  o.height = 48;
  // Not started yet, because the screenshot options are filled in first and take effect at
  // Restart.
  o.start = false;
  fs::path dir;
  {
    TestEngine te(o);
    // Placed beside the data folder and not inside it, so the pictures do not depend on how long
    // that folder lives: they are read after the engine is gone.
    dir = fs::path(te.data_dir()).parent_path() / (fs::path(te.data_dir()).filename().string() + "-shots");
    te.options().screenshot_path = (dir / "every").string();
    // With an interval the path names a folder. Five frames at one picture every second frame make
    // two files.
    te.options().screenshot_interval = 2;
    te.Restart();
    te.Step(5);
    int files = 0;
    for (auto& e : fs::directory_iterator(dir / "every")) files += e.path().extension() == ".png";
    EXPECT_EQ(files, 2);
    te.options().screenshot_path = (dir / "last.png").string();
    // Without an interval the path names one picture file, made from the last frame. Restart shuts
    // the running engine down first, which is when it gets written.
    te.options().screenshot_interval = 0;
    te.Restart();
    te.Step(2);
    EXPECT_FALSE(fs::exists(dir / "last.png"));  // written when the engine shuts down
    te.Restart();
    EXPECT_TRUE(fs::exists(dir / "last.png"));
    EXPECT_FALSE(fs::exists(dir / "last.png.tmp"));
  }
  SDL_Surface* s = IMG_Load((dir / "last.png").string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 64);
  EXPECT_EQ(s->h, 48);
  SDL_FreeSurface(s);
  fs::remove_all(dir);
}

TEST(RenderBackendOptions, WindowWithoutADisplayFallsBackToHeadless) {
  const char* old = SDL_getenv("SDL_VIDEODRIVER");
  // Copied because the pointer from SDL_getenv may not survive the change of the variable.
  // Afterwards old is just tested for null, to tell a variable that was unset from one that was
  // empty.
  std::string saved = old ? old : "";
  // A driver name SDL does not know makes opening the video fail on machines with a display too.
  SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  TestEngineOptions o;
  o.start = false;
  TestEngine te(o);
  te.options().headless = false;
  te.Restart();
  ASSERT_NE(RenderBackend::current(), nullptr);
  EXPECT_TRUE(RenderBackend::current()->headless());
  EXPECT_TRUE(te.HasLogContaining("running headless"));
  te.Step();
  if (old)
    SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_VIDEODRIVER");
}

// A tiny file whose header claims a huge picture is refused from the header:
// the image loader is never asked to make room for it.
TEST(TextureFiles, AHeaderPastTheLimitIsRefusedBeforeLoading) {
  TestEngine te;
  ImageData one;
  one.width = one.height = 1;
  one.rgba = {1, 2, 3, 255};
  std::string png;
  ASSERT_TRUE(EncodePng(one, png));
  // In a PNG the width is at byte 16 and the height at byte 20, each as four bytes with the
  // highest first. 30000 is 0x7530, so both become 00 00 75 30. The header's checksum is left as
  // it was, so the size must be refused without relying on it.
  for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = static_cast<char>((30000u >> (24 - 8 * i)) & 0xff);
  fs::path file = fs::path(te.data_dir()) / "bomb.png";
  std::ofstream(file, std::ios::binary) << png;
  EXPECT_EQ(Texture::LoadFile(file.string()), nullptr);
  EXPECT_TRUE(te.HasLog("Cannot read image " + file.string() + ": 30000x30000 is larger than the limit of " +
                        std::to_string(MaxImageSide()) + " pixels a side"));
  // The limit in force may be lower than the default but not higher.
  EXPECT_LE(MaxImageSide(), kDefaultMaxImageSide);
}

// Pictures are decoded when first used; a file whose body is broken behind a
// good header still loads, draws nothing and says so once.
TEST(TextureFiles, ADecodeWaitsForFirstUseAndABrokenBodyIsLoggedOnce) {
  TestEngine te;
  ImageData two;
  two.width = 2;
  two.height = 1;
  two.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  std::string png;
  ASSERT_TRUE(EncodePng(two, png));
  fs::path good = fs::path(te.data_dir()) / "good.png", broken = fs::path(te.data_dir()) / "broken.png";
  std::ofstream(good, std::ios::binary) << png;
  // The signature and header chunk take 8 + 25 = 33 bytes. Cutting at 40 keeps them whole, so the
  // size can be read, but leaves no picture data.
  std::ofstream(broken, std::ios::binary) << png.substr(0, 40);

  Texture* t = Texture::LoadFile(good.string());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 1);
  EXPECT_FALSE(t->has_cpu_pixels());
  ExpectColor(t->GetPixel(1, 0), {0, 0, 1}, "decoded on first read");

  Texture* b = Texture::LoadFile(broken.string());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width(), 2);
  // Asking for the surface is the first use, so the decode is tried and fails here. The GetPixel
  // below is a second use and must not log again.
  EXPECT_EQ(b->surface(), nullptr);
  ExpectColor(b->GetPixel(0, 0), Color::clear(), "nothing to read");
  int lines = 0;
  // rfind with position 0 matches at the start of the line only, so the decoder's own wording
  // after the path does not matter.
  for (const auto& l : te.log()) lines += l.text.rfind("Cannot read image " + broken.string(), 0) == 0;
  EXPECT_EQ(lines, 1);
  // Textures from LoadFile are destroyed by the test itself, while the engine is still running.
  DestroyNow(t);
  DestroyNow(b);
}

}  // namespace
}  // namespace engine
