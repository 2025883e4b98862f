/*
 * Checks how a skin's region attachments are moved to a shared atlas texture and how an attachment
 * is remapped onto a sprite. Solid-colour textures stand in for artwork, so a pixel read back from
 * the atlas tells which source it came from. The repack tests fill a Skin, call GetRepackedSkin
 * and compare the attachments of the new skin with those of the old one. Engine objects are raw
 * pointers held by Owned, declared ahead of the skins so that it is destroyed after them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/skeleton/skin.h"

namespace engine {
namespace {

// Destroys its objects in the order they were added when the scope ends, including when an ASSERT
// leaves the test early.
struct Owned {
  std::vector<Object*> objects;
  ~Owned() {
    for (auto* o : objects) DestroyNow(o);
  }
  // Returns the pointer with its own type, so creating and registering fit in one expression.
  template <class T>
  T* Keep(T* o) {
    objects.push_back(o);
    return o;
  }
};

// Builds an attachment showing rectangle r of t. The texture is not owned here; the caller keeps
// it alive through Owned.
std::shared_ptr<RegionAttachment> Region(const std::string& name, Texture* t, Rect r) {
  auto a = std::make_shared<RegionAttachment>(name);
  a->region = {name, t, r};
  return a;
}

// True when the boxes come closer than gap on both axes. With a from 0 to 10 and gap 2, a box
// starting at 12 is clear because 12 < 12 is false, while one starting at 11 counts as
// overlapping.
bool Overlap(const Rect& a, const Rect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

TEST(RepackTest, AllRegionsLandInOneAtlasWithPadding) {
  Owned own;
  Texture* red = own.Keep(Texture::CreateSolid(100, 50, Color(1, 0, 0)));
  Texture* green = own.Keep(Texture::CreateSolid(60, 60, Color(0, 1, 0)));
  Texture* sheet = own.Keep(Texture::CreateSolid(64, 64, Color(0, 0, 1)));
  sheet->SetPixel(40, 40, Color(1, 1, 0));  // marks the second region of the sheet
  Skin skin("custom skin");
  skin.SetAttachment(0, "a", Region("a", red, {0, 0, 100, 50}));
  skin.SetAttachment(1, "b", Region("b", green, {0, 0, 60, 60}));
  skin.SetAttachment(2, "c", Region("c", sheet, {0, 0, 32, 32}));
  skin.SetAttachment(3, "d", Region("d", sheet, {32, 32, 32, 32}));
  skin.SetAttachment(4, "e", Region("e", red, {0, 0, 100, 50}));  // same region as "a": packed once
  // Has no texture region, so it can't be packed and must reach the new skin by being copied.
  auto bb = std::make_shared<BoundingBoxAttachment>("hit");
  bb->vertices = {{0, 0}, {1, 0}, {0, 1}};
  skin.SetAttachment(4, "hit", bb);

  auto packed = skin.GetRepackedSkin("repacked skin");
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->name(), "repacked skin");
  Texture* atlas = packed->texture();
  ASSERT_NE(atlas, nullptr);
  EXPECT_LE(atlas->width(), 1024);
  EXPECT_LE(atlas->height(), 1024);
  std::vector<Rect> rects;
  for (const char* n : {"a", "b", "c", "d", "e"}) {
    // The letter's place in "abcde" is its slot, so "a" is 0 and "e" is 4.
    int slot = std::string("abcde").find(n[0]);
    auto* ra = dynamic_cast<RegionAttachment*>(packed->GetAttachment(slot, n));
    ASSERT_NE(ra, nullptr) << n;
    EXPECT_EQ(ra->region.texture.get(), atlas) << n;
    const Rect& r = ra->region.rect;
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, atlas->width());
    EXPECT_LE(r.y + r.height, atlas->height());
    // "e" shares the rectangle of "a" and would fail the overlap check against it.
    if (n[0] != 'e') rects.push_back(r);
  }
  auto rect_of = [&](int slot, const char* n) {
    return dynamic_cast<RegionAttachment*>(packed->GetAttachment(slot, n))->region.rect;
  };
  EXPECT_EQ(rect_of(0, "a"), rect_of(4, "e"));
  // Every pair must keep 2 pixels apart; the 0.001 taken off absorbs float rounding.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j], 2 - 1e-3f)) << i << " " << j;
  // Pixels came along.
  auto centre = [&](const Rect& r) {
    return atlas->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
  };
  EXPECT_EQ(centre(rects[0]), Color(1, 0, 0));
  EXPECT_EQ(centre(rects[1]), Color(0, 1, 0));
  // The mark at (40, 40) lies 8 pixels into a region starting at (32, 32), so it must be found 8
  // pixels into the packed one. A flipped copy would put it elsewhere.
  EXPECT_EQ(atlas->GetPixel(static_cast<int>(rects[3].x) + 8, static_cast<int>(rects[3].y) + 8), Color(1, 1, 0));
  // Other attachments are copied; the source skin is untouched.
  EXPECT_NE(packed->GetAttachment(4, "hit"), nullptr);
  EXPECT_NE(packed->GetAttachment(4, "hit"), bb.get());
  EXPECT_EQ(dynamic_cast<RegionAttachment*>(skin.GetAttachment(0, "a"))->region.texture.get(), red);
}

TEST(RepackTest, RegionsThatDoNotFitKeepTheirTexture) {
  Log::SetEcho(false);
  std::vector<std::string> log;
  // The callback writes to a local vector by reference, so it has to be unsubscribed before the
  // test returns.
  int id = Log::Subscribe([&](const std::string& m, const std::string&, LogType) { log.push_back(m); });
  Owned own;
  // 1500 pixels is wider than the 1024 an atlas side may have.
  Texture* wide = own.Keep(Texture::CreateSolid(1500, 8, Color(1, 1, 1)));
  Texture* small = own.Keep(Texture::CreateSolid(8, 8, Color(1, 1, 1)));
  Skin skin("s");
  skin.SetAttachment(0, "wide", Region("wide", wide, {0, 0, 1500, 8}));
  skin.SetAttachment(1, "small", Region("small", small, {0, 0, 8, 8}));
  auto packed = skin.GetRepackedSkin("p");
  Log::Unsubscribe(id);
  auto* w = dynamic_cast<RegionAttachment*>(packed->GetAttachment(0, "wide"));
  auto* s = dynamic_cast<RegionAttachment*>(packed->GetAttachment(1, "small"));
  EXPECT_EQ(w->region.texture.get(), wide);
  EXPECT_EQ(s->region.texture.get(), packed->texture());
  // One line for the region left out, and none for the one that fitted.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("do not fit"), std::string::npos);
}

TEST(RemapTest, CloneTakesTheSpriteSizeAndPivot) {
  Owned own;
  Texture* t = own.Keep(Texture::CreateSolid(64, 32, Color(1, 1, 1)));
  // The empty rectangle ends up as the whole 64 by 32 texture. At 100 pixels per unit that is 0.64
  // by 0.32 units.
  Sprite* sp = own.Keep(Sprite::Create(t, {}, {0, 0}, 100));
  RegionAttachment tmpl("page");
  tmpl.x = 1;
  tmpl.y = 2;
  tmpl.width = 5;
  tmpl.height = 5;
  auto clone = std::dynamic_pointer_cast<RegionAttachment>(tmpl.GetRemappedClone(sp));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->region.texture.get(), t);
  EXPECT_EQ(clone->region.rect, (Rect{0, 0, 64, 32}));
  EXPECT_FLOAT_EQ(clone->width, 0.64f);
  EXPECT_FLOAT_EQ(clone->height, 0.32f);
  // Pivot at the bottom-left: that corner lands on the template's position.
  Vector2 c[4];
  clone->ComputeLocalCorners(c);
  EXPECT_NEAR(c[0].x, 1, 1e-5f);
  EXPECT_NEAR(c[0].y, 2, 1e-5f);
  EXPECT_FLOAT_EQ(tmpl.width, 5) << "the template is unchanged";
  // With true the clone keeps the template's size of 5 instead of taking the sprite's.
  auto same = std::dynamic_pointer_cast<RegionAttachment>(tmpl.GetRemappedClone(sp, true));
  EXPECT_FLOAT_EQ(same->width, 5);
}

}  // namespace
}  // namespace engine
