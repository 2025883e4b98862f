#include "engine/assets/image_codec.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ImageCodecTest, PngRoundTripsAndBadBytesFail) {
  ImageData im;
  im.width = 3;
  im.height = 2;
  for (int i = 0; i < 6; ++i) im.rgba.insert(im.rgba.end(), {uint8_t(i * 40), 10, 200, uint8_t(255 - i)});
  std::string png;
  ASSERT_TRUE(EncodePng(im, png));
  ImageData back;
  ASSERT_TRUE(DecodeImage(png, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.rgba, im.rgba);

  std::string jpg;
  ASSERT_TRUE(EncodeJpeg(im, 90, jpg));
  ASSERT_TRUE(DecodeImage(jpg, back));
  EXPECT_EQ(back.height, 2);

  EXPECT_FALSE(DecodeImage("not an image", back));
  EXPECT_TRUE(back.empty());
  EXPECT_FALSE(DecodeImage(png.substr(0, png.size() / 2), back));
  ImageData bad;
  bad.width = 2;
  EXPECT_FALSE(EncodePng(bad, png));
}

}  // namespace
}  // namespace engine
