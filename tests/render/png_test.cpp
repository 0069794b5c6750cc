/*
 * Checks that an image survives encoding and decoding unchanged, through a file and through
 * memory, and that damaged or absent input makes the reader return false.
 */
#include "engine/render/png.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace eng {
namespace {

TEST(PngTest, RoundTripKeepsEveryPixel) {
    Image img(37, 23);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            img.Set(x, y, Image::Pack(uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) & 0xff), uint8_t(255 - x - y)));
    // The gradient adds varied translucent blends to the pattern, and the comparison below is
    // exact in all four channels.
    img.FillCircle({18, 11}, 8, Paint::Radial({18, 11}, 8, Color::white(), {0.f, 0.5f, 1.f, 0.2f}));

    const auto path = (std::filesystem::temp_directory_path() / "barricade_png_roundtrip.png").string();
    std::string err;
    ASSERT_TRUE(WritePng(path, img, &err)) << err;
    Image back;
    ASSERT_TRUE(ReadPng(path, back, &err)) << err;
    ASSERT_EQ(back.Width(), img.Width());
    ASSERT_EQ(back.Height(), img.Height());
    EXPECT_EQ(back.Pixels(), img.Pixels());
    std::filesystem::remove(path);
}

TEST(PngTest, RejectsDamagedFiles) {
    Image img(8, 8, Image::Pack(1, 2, 3, 4));
    std::vector<uint8_t> bytes = EncodePng(img);
    Image out;
    std::string err;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), out, &err));

    std::vector<uint8_t> flipped = bytes;
    // A PNG chunk's CRC covers its type and data, so a single changed byte there must be reported
    // as a CRC error.
    flipped[40] ^= 0x5a;  // inside IDAT
    EXPECT_FALSE(DecodePng(flipped.data(), flipped.size(), out, &err));
    EXPECT_NE(err.find("CRC"), std::string::npos) << err;

    // Losing 20 bytes removes the 12 byte IEND chunk and the end of the chunk before it.
    EXPECT_FALSE(DecodePng(bytes.data(), bytes.size() - 20, out, &err));
    // These bytes lack the PNG signature.
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(DecodePng(junk, sizeof junk, out, &err));
    EXPECT_FALSE(ReadPng("/nonexistent/dir/x.png", out, &err));
}

}  // namespace
}  // namespace eng
