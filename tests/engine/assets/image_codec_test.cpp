/*
 * Checks that images survive encoding and decoding, that damaged input fails, and that an image
 * declaring too long a side is refused by its header. Two helpers encode one pixel and overwrite
 * the size in the header, so huge claims are tested with tiny data. The side limit is a
 * process-wide setting, which the size test returns to its default at the end.
 */
#include "engine/assets/image_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(ImageCodecTest, PngRoundTripsAndBadBytesFail) {
  ImageData im;
  im.width = 3;
  im.height = 2;
  // Red and alpha differ per pixel (red 0 to 200, alpha 255 down to 250), so reordered pixels or
  // lost alpha would show. JPEG is lossy, so there only the size is compared.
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

// A real 1x1 PNG whose header then claims another size (stb reads no CRC).
std::string PngClaiming(uint32_t w, uint32_t h) {
  ImageData one;
  one.width = one.height = 1;
  one.rgba = {1, 2, 3, 255};
  std::string png;
  EXPECT_TRUE(EncodePng(one, png));
  // PNG stores the width at byte 16 and the height at byte 20, high byte first: 30000 is written
  // as 00 00 75 30.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return png;
}

// A real 1x1 JPEG whose frame header then claims another size.
std::string JpegClaiming(uint16_t w, uint16_t h) {
  ImageData one;
  one.width = one.height = 1;
  one.rgba = {1, 2, 3, 255};
  std::string jpg;
  EXPECT_TRUE(EncodeJpeg(one, 90, jpg));
  // Starts after the two-byte start marker and walks the segments; the bound keeps the last byte
  // written, at + 8, inside the data.
  for (size_t at = 2; at + 9 < jpg.size();) {
    auto marker = static_cast<unsigned char>(jpg[at + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      jpg[at + 5] = static_cast<char>(h >> 8), jpg[at + 6] = static_cast<char>(h & 0xff);
      jpg[at + 7] = static_cast<char>(w >> 8), jpg[at + 8] = static_cast<char>(w & 0xff);
      break;
    }
    // The stored length counts its own two bytes but not the marker, hence the 2: a length of 67
    // moves on by 69. The unsigned casts keep bytes above 127 from turning negative.
    at += 2 +
          (static_cast<size_t>(static_cast<unsigned char>(jpg[at + 2])) << 8 | static_cast<unsigned char>(jpg[at + 3]));
  }
  return jpg;
}

// Sizes are judged on the header, before any pixel memory is taken.
TEST(ImageCodecTest, HeadersClaimingMoreThanTheLimitAreRefusedBeforeDecoding) {
  std::vector<std::string> errors;
  Log::SetEcho(false);
  int listener = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  // 8193 is the first refused side; 8192 passes the size check, and its decode then fails on the
  // missing pixels without an error in the log.
  struct Row {
    uint32_t w, h;
    const char* error;  // empty: not refused for its size
  } rows[] = {
      {30000, 30000, "Cannot decode image: 30000x30000 is larger than the limit of 8192 pixels a side"},
      {8193, 1, "Cannot decode image: 8193x1 is larger than the limit of 8192 pixels a side"},
      {1, 100000, "Cannot decode image: 1x100000 is larger than the limit of 8192 pixels a side"},
      {8192, 1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
    errors.clear();
    ImageData out;
    EXPECT_FALSE(DecodeImage(PngClaiming(row.w, row.h), out));  // the pixel data is one pixel's
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(errors, row.error[0] ? std::vector<std::string>{row.error} : std::vector<std::string>{});
  }
  errors.clear();
  ImageData jpeg;
  EXPECT_FALSE(DecodeImage(JpegClaiming(65000, 65000), jpeg));
  EXPECT_EQ(errors, std::vector<std::string>{
                        "Cannot decode image: 65000x65000 is larger than the limit of 8192 pixels a side"});
  EXPECT_TRUE(DecodeImage(JpegClaiming(1, 1), jpeg));
  // The limit is a setting; files are checked the same way.
  SetMaxImageSide(4);
  ImageData out;
  errors.clear();
  EXPECT_FALSE(DecodeImage(PngClaiming(5, 1), out));
  EXPECT_EQ(errors, std::vector<std::string>{"Cannot decode image: 5x1 is larger than the limit of 4 pixels a side"});
  auto file = std::filesystem::temp_directory_path() / ("vexo_image_" + std::to_string(::getpid()) + ".png");
  std::ofstream(file, std::ios::binary) << PngClaiming(3, 7);
  int w = 0, h = 0;
  // Reading the size succeeds even above the limit; the judgement is a separate call.
  EXPECT_TRUE(ReadImageFileSize(file.string(), w, h));
  EXPECT_EQ(ImageSizeProblem(w, h), "3x7 is larger than the limit of 4 pixels a side");
  std::filesystem::remove(file);
  SetMaxImageSide(kDefaultMaxImageSide);
  EXPECT_TRUE(DecodeImage(PngClaiming(1, 1), out));
  Log::Unsubscribe(listener);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
