#pragma once

// Pictures of the running game compared with the committed ones under tests/App/References. With
// ZIB_UPDATE_REFERENCES=1 the pictures are written there instead of compared; look at them and commit them.
// A mismatch writes the picture drawn beside the test's temporary files and names it in the failure.
#include "Platform/Render/Bitmap.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace RunnerTests {

// A quarter of the screen in each direction keeps the committed pictures small.
inline constexpr int kPictureWidth = 270;
inline constexpr int kPictureHeight = 480;
// A pixel differs when one of its channels is off by more than this; a picture matches while at most this
// share of its pixels differ (text edges may move by a pixel with the font's hinting).
inline constexpr int kChannelTolerance = 24;
inline constexpr double kDifferingShare = 0.01;

inline std::string ReferencePath(const std::string& name) {
    return (std::filesystem::path(Platform::PackagedAssets::Root()) / ".." / "tests" / "App" / "References" /
            (name + ".png"))
        .lexically_normal()
        .string();
}

// The pixels of two pictures of one size whose channels differ by more than the tolerance.
inline std::size_t DifferingPixels(const Platform::Bitmap& a, const Platform::Bitmap& b) {
    std::size_t differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.Pixel(x, y);
            const std::uint32_t q = b.Pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > kChannelTolerance || d < -kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

inline void ExpectMatchesReference(const Platform::Bitmap& picture, const std::string& name) {
    const std::string reference = ReferencePath(name);
    const char* update = std::getenv("ZIB_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        picture.WritePng(reference);
        std::printf("written %s\n", reference.c_str());
        return;
    }
    ASSERT_TRUE(Platform::Files::Exists(reference))
        << reference << " is missing (ZIB_UPDATE_REFERENCES=1 makes it)";
    const Platform::Bitmap expected = Platform::Bitmap::ReadPng(reference);
    const std::string drawn = (std::filesystem::path(::testing::TempDir()) / (name + ".drawn.png")).string();
    ASSERT_EQ(expected.width(), picture.width()) << name;
    ASSERT_EQ(expected.height(), picture.height()) << name;
    const std::size_t differing = DifferingPixels(expected, picture);
    const auto allowed = static_cast<std::size_t>(kDifferingShare * picture.width() * picture.height());
    if (differing > allowed) {
        picture.WritePng(drawn);
    }
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ from " << reference
                                  << "; the picture drawn is " << drawn;
}

} // namespace RunnerTests
