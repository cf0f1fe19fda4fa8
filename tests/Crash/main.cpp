/*
 * Picks a child loop by the exact argument count together with the first argument, and otherwise
 * hands the command line to Google Test. A child's return value becomes the exit code that the
 * parent test reads.
 */
#include "Crash/LeagueLoop.h"
#include "Crash/PurchaseLoop.h"
#include "Crash/SaveLoop.h"
#include "Crash/WheelLoop.h"

#include <gtest/gtest.h>
#include <string>

// The same binary is the test and the process it kills.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--save-loop") {
        return CrashTests::RunSaveLoop(argv[2]);
    }
    if (argc == 8 && std::string(argv[1]) == "--purchase-loop") {
        const CrashTests::PurchaseChildSetup setup{argv[3], argv[4], argv[5], argv[6], argv[7]};
        const auto mode = CrashTests::PurchaseModeNamed(argv[2]);
        // A mode name that is not recognised ends with code 2 before any purchase loop starts.
        return mode ? CrashTests::RunPurchaseLoop(setup, *mode) : 2;
    }
    if (argc == 4 && std::string(argv[1]) == "--wheel-loop") {
        // Any mode word other than "spin" settles.
        return CrashTests::RunWheelLoop(argv[3], std::string(argv[2]) == "spin");
    }
    if (argc == 7 && std::string(argv[1]) == "--league-loop") {
        const CrashTests::LeagueChildSetup setup{argv[3], argv[4], argv[5], argv[6]};
        return CrashTests::RunLeagueLoop(setup, argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
