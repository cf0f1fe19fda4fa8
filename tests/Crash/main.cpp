#include "Crash/SaveLoop.h"

#include <gtest/gtest.h>
#include <string>

// The same binary is the test and the process it kills.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--save-loop") {
        return CrashTests::RunSaveLoop(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
