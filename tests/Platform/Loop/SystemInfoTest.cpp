/*
 * Checks how SystemInfo turns the MemTotal line of a meminfo text into whole megabytes, and how a
 * source set by the caller takes the place of the kernel's figure. Each test writes its input into
 * a temporary folder of its own. The source is shared static state, so TearDown resets it before
 * the next test can see it.
 */
#include "Platform/Loop/SystemInfo.h"
#include "Platform/Storage/IOException.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace Platform;

namespace {

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("zib-systeminfo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        SystemInfo::Reset();
        std::filesystem::remove_all(_folder);
    }

    std::string Write(const std::string& text) {
        // The same file is overwritten by each call. The unnamed stream closes at the end of its
        // statement, so the text is complete before the path is returned.
        auto path = (_folder / "meminfo").string();
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(SystemInfoTest, ReadsWholeMegabytesOfMemTotal) {
    struct Case {
        const char* text;
        int megabytes;
    };
    // The size is kB / 1024 rounded down: 4096000 gives 4000, 4095999 falls just short and gives
    // 3999, and 1023 gives 0.
    const Case cases[] = {
        {"MemTotal:        4096000 kB\nMemFree:  100 kB\n", 4000},
        {"MemFree:  100 kB\nMemTotal: 4095999 kB\n", 3999},
        {"MemTotal: 6144000 kB\n", 6000},
        {"MemTotal: 1023 kB\n", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.megabytes, SystemInfo::ReadSystemMemorySize(Write(c.text))) << c.text;
    }
}

TEST_F(SystemInfoTest, AnUnreadableOrMalformedFileThrows) {
    EXPECT_THROW(SystemInfo::ReadSystemMemorySize((_folder / "missing").string()), IOException);
    for (const char* text :
         {"", "MemFree: 100 kB\n", "MemTotal: lots kB\n", "MemTotal: 100 MB\n", "MemTotal: -5 kB\n"}) {
        EXPECT_THROW(SystemInfo::ReadSystemMemorySize(Write(text)), IOException) << text;
    }
}

TEST_F(SystemInfoTest, TheKernelsSizeUnlessASourceIsSet) {
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);

    SystemInfo::SetSystemMemorySizeSource([] { return 3999; });
    EXPECT_EQ(3999, SystemInfo::systemMemorySize());
    // The return type must be spelled out, as a lambda that only throws would be deduced to return
    // void. The source's exception reaches the caller unchanged, with no fall back to the kernel's
    // figure.
    SystemInfo::SetSystemMemorySizeSource([]() -> int { throw std::runtime_error("no memory info"); });
    EXPECT_THROW(SystemInfo::systemMemorySize(), std::runtime_error);

    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::ReadSystemMemorySize("/proc/meminfo"), SystemInfo::systemMemorySize());
}

} // namespace
