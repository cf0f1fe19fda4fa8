/*
 * Compares a picture with a stored PNG, channel by channel within a tolerance, and reports the
 * outcome as a test assertion. In update mode it writes the picture as the new reference and
 * succeeds without comparing. On a mismatch it saves the picture, and a difference image when the
 * sizes agree, and names these files in the failure message.
 */
#include "Support/ImageMatch.h"

#include "Platform/Storage/IOException.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#ifndef ZIB_TESTS_DIR
// Used when the build defines no directory; being relative, it depends on the working directory of
// the test run.
#define ZIB_TESTS_DIR "tests"
#endif
#ifndef ZIB_TEST_OUTPUT_DIR
#define ZIB_TEST_OUTPUT_DIR "image-diffs"
#endif

namespace TestSupport {

namespace {

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Takes the largest of the four channel differences, not their sum, so the tolerance applies to
// each channel alone: 0xFF102830 against 0xFF102033 gives 8, not 8 + 3. The top byte counts too.
int Difference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16, 24}) {
        worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
    }
    return worst;
}

} // namespace

::testing::AssertionResult MatchesReference(const Platform::Bitmap& actual, const std::string& reference,
                                            int tolerance) {
    namespace fs = std::filesystem;
    const fs::path referencePath = fs::path(ZIB_TESTS_DIR) / reference;
    const char* update = std::getenv("ZIB_UPDATE_REFERENCES");
    // The null check comes first, as a string cannot be built from a null pointer. Values other
    // than 1 leave the comparison on.
    if (update && std::string(update) == "1") {
        fs::create_directories(referencePath.parent_path());
        actual.WritePng(referencePath.string());
        return ::testing::AssertionSuccess() << "reference written: " << referencePath;
    }

    Platform::Bitmap expected;
    // A reference that cannot be read becomes a failed assertion with the reason, not an exception
    // leaving the test.
    try {
        expected = Platform::Bitmap::ReadPng(referencePath.string());
    } catch (const Platform::IOException& e) {
        return ::testing::AssertionFailure() << e.what();
    }

    std::string problem;
    int mismatched = 0;
    int worst = 0;
    Platform::Bitmap diff(actual.width(), actual.height());
    // Sizes are compared first, because the loops below read both pictures at the same
    // coordinates.
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        problem = "the reference is " + std::to_string(expected.width()) + " x " +
                  std::to_string(expected.height()) + ", the picture " + std::to_string(actual.width()) +
                  " x " + std::to_string(actual.height());
    } else {
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                const std::uint32_t a = actual.Pixel(x, y);
                const int d = Difference(a, expected.Pixel(x, y));
                worst = std::max(worst, d);
                auto& out = diff.data()[static_cast<std::size_t>(y) * diff.width() + x];
                if (d > tolerance) {
                    ++mismatched;
                    // A mismatch is drawn in one channel at 128 or more: a difference of 20 gives
                    // 148, and from 127 on it stays at 255.
                    out = 0xFF000000u | (static_cast<std::uint32_t>(std::min(255, 128 + d)) << 16);
                } else {
                    // Dividing the sum by 12 gives a quarter of the average, at most 765 / 12 =
                    // 63, so matching pixels stay dim behind the marked ones. The multiplication
                    // copies the grey into three channels.
                    const int grey = (Channel(a, 16) + Channel(a, 8) + Channel(a, 0)) / 12;
                    out = 0xFF000000u | static_cast<std::uint32_t>(grey * 0x010101);
                }
            }
        }
        if (mismatched == 0) {
            return ::testing::AssertionSuccess();
        }
        problem = std::to_string(mismatched) + " pixels differ by more than " + std::to_string(tolerance) +
                  " (at worst " + std::to_string(worst) + ")";
    }

    const fs::path outputDir = fs::path(ZIB_TEST_OUTPUT_DIR);
    fs::create_directories(outputDir);
    std::string stem = reference;
    // Flattens subdirectories into the file name: ui/gauge.png is saved as ui_gauge.actual.png.
    std::replace(stem.begin(), stem.end(), '/', '_');
    stem = fs::path(stem).replace_extension().string();
    const fs::path actualPath = outputDir / (stem + ".actual.png");
    const fs::path diffPath = outputDir / (stem + ".diff.png");
    actual.WritePng(actualPath.string());
    // When the sizes differ no pixel was compared and the count is still 0, so no difference image
    // is written or mentioned.
    if (!diff.empty() && mismatched > 0) {
        diff.WritePng(diffPath.string());
    }
    return ::testing::AssertionFailure()
           << referencePath.string() << ": " << problem << "; the picture is " << actualPath.string()
           << (mismatched > 0 ? ", the difference " + diffPath.string() : "");
}

} // namespace TestSupport
