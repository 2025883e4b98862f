/*
 * Checks the PNG encoder from three sides: its output is decoded again and compared pixel by
 * pixel, a sink that refuses data must make it fail, and impossible sizes must be rejected. The
 * round trip uses a padded buffer in both byte orders, and the decoded image is tightly packed
 * RGBA whatever the input order was.
 */
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/image_codec.h"

namespace engine {
namespace {

TEST(PngWriterTest, RowsWithPaddingRoundTripOpaqueInEitherByteOrder) {
  // 3x2 pixels in rows of 16 bytes: the 4 padding bytes must not leak in.
  const int w = 3, h = 2, pitch = 16;
  for (PixelOrder order : {PixelOrder::kRgba, PixelOrder::kBgra}) {
    SCOPED_TRACE(order == PixelOrder::kRgba ? "rgba" : "bgra");
    // Byte offset of red: 0 in RGBA, 2 in BGRA. Blue is then at 2 - r, and green is byte 1 in
    // both.
    const int r = order == PixelOrder::kRgba ? 0 : 2;
    std::vector<unsigned char> px(pitch * h, 0xAB);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned char* p = &px[y * pitch + x * 4];
        p[r] = static_cast<unsigned char>(40 * x + 1);
        p[1] = static_cast<unsigned char>(100 * y + 2);
        p[2 - r] = static_cast<unsigned char>(7 * x + 3 * y);
        p[3] = 0;  // alpha is dropped
      }
    std::string png;
    ASSERT_TRUE(EncodeOpaquePng(px.data(), w, h, pitch, png, order));
    ImageData im;
    ASSERT_TRUE(DecodeImage(png, im));
    ASSERT_EQ(im.width, w);
    ASSERT_EQ(im.height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* q = &im.rgba[(y * w + x) * 4];
        EXPECT_EQ(q[0], 40 * x + 1);
        EXPECT_EQ(q[1], 100 * y + 2);
        EXPECT_EQ(q[2], 7 * x + 3 * y);
        EXPECT_EQ(q[3], 255);
      }
  }
}

TEST(PngWriterTest, AFailingSinkFailsTheEncoding) {
  std::vector<unsigned char> px(64 * 64 * 4, 0x40);
  size_t calls = 0;
  EXPECT_FALSE(EncodeOpaquePng(px.data(), 64, 64, 64 * 4, PixelOrder::kRgba, [&calls](const char*, size_t) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 1u);  // nothing more is written after the first refusal
}

TEST(PngWriterTest, EmptyOrShortRowsAreRefused) {
  std::vector<unsigned char> px(64);
  // Old content shows that a refused call also empties the output string.
  std::string png = "stale";
  EXPECT_FALSE(EncodeOpaquePng(px.data(), 0, 1, 16, png));
  EXPECT_TRUE(png.empty());
  // Four pixels need 16 bytes, so a pitch of 12 is too short.
  EXPECT_FALSE(EncodeOpaquePng(px.data(), 4, 1, 12, png));
  EXPECT_FALSE(EncodeOpaquePng(nullptr, 1, 1, 4, png));
}

}  // namespace
}  // namespace engine
