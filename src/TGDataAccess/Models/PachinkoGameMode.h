#pragma once

#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/FeaturePrize.h"
#include "TGDataAccess/Models/PostGameBonusMode.h"

#include <string>
#include <vector>

namespace TGDataAccess::Models {

// Silver machines open the normal screen, Gold ones the gold screen.
enum class GameModeRank { Silver = 0, Gold = 1 };
JSON_ENUM(GameModeRank, Silver, Gold)

// Accumulative machines keep their buckets' balls between visits; Reset ones start at 0 each visit.
enum class GameModeType { Accumulative = 0, Reset = 1 };
JSON_ENUM(GameModeType, Accumulative, Reset)

// One bucket at the bottom of a board: BucketIndex is its landing zone, counted from the left.
struct PachinkoGameBucket {
    std::string BucketId;
    int BucketIndex = 0;
    int Weight = 0;
    int NeedBallsToWin = 0;
    FeaturePrize Prize;
    int RunningTotal = 0;

    JSON_RECORD(PachinkoGameBucket, BucketId, BucketIndex, Weight, NeedBallsToWin, Prize, RunningTotal)
};

// One pachinko machine of a journey, addressed everywhere by its Id.
struct PachinkoGameMode : PostGameBonusMode {
    Models::CurrencyType CurrencyType = Models::CurrencyType::None;
    Models::GameModeRank GameModeRank = Models::GameModeRank::Silver;
    Models::GameModeType GameModeType = Models::GameModeType::Accumulative;
    std::vector<PachinkoGameBucket> PachinkoBuckets;

    JSON_RECORD_DERIVED(PachinkoGameMode, PostGameBonusMode, CurrencyType, GameModeRank, GameModeType,
                        PachinkoBuckets)
};

} // namespace TGDataAccess::Models
