/*
 * Describes how a blocks game scores, which special blocks appear and how its board may start
 * partly filled. BlocksGameSettings owns the list of SpecialBlock entries and the generation
 * rules. PrefillData is a separate root: it gathers pieces placed by Position, figure numbers, and
 * AdditionalFigureData, whose overrides change single blocks of a figure. These are plain data,
 * and indexes, positions and ranges are not checked here.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/NullableString.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Helper/Position.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// A set of flags: Default is both.
enum class BlockGenerationRules : int {
    NotSet = 0,
    RandomGeneration = 1,
    PrefilledGeneration = 2,
    // 1 | 2 = 3. To test for one rule, cast to int and mask: 3 & 2 is 2, so Default includes
    // PrefilledGeneration. An enum class has no & of its own.
    Default = 3,
};
// The two flags have four combinations, 0 to 3, and each has a name in this list.
JSON_ENUM(BlockGenerationRules, NotSet, RandomGeneration, PrefilledGeneration, Default)

enum class BoardPieceType : int {
    // The value a piece type has after {} initialisation.
    None = 0,
    Wood = 1,
    Ruby = 2,
};
JSON_ENUM(BoardPieceType, None, Wood, Ruby)

struct SpecialBlock {
    ::Platform::NullableString BlockID;
    ::Platform::NullableString BlockType;
    ::Platform::NullableString AssetLookupKey;
    int ScorePerBlock = 0;
    // The minimum and maximum are not compared here, so code drawing a number between them must
    // cope with a reversed pair.
    int AppearEveryXBlocksMin = 0;
    int AppearEveryXBlocksMax = 0;
    int StartAppearingAfterXPieces = 0;
    int PlacementBehaviour = 0;
    ::Platform::NullableString DestroyedAssetLookupKey;
    // Both version bounds are optional; test for a value before comparing.
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;

    JSON_RECORD(SpecialBlock, BlockID, BlockType, AssetLookupKey, ScorePerBlock, AppearEveryXBlocksMin,
                AppearEveryXBlocksMax, StartAppearingAfterXPieces, PlacementBehaviour,
                DestroyedAssetLookupKey, MinVersion, MaxVersion)
};

// The scoring, figures and board generation of a blocks game.
struct BlocksGameSettings {
    int ScorePerBlock = 0;
    int ScorePerSectionClear = 0;
    int MaxMultiplier = 0;
    int MultiplierBurnTime = 0;
    ::Platform::NullableString FigureGroupID;
    // The element type is written in full because other fields of this record, such as
    // BlockGenerationRules, hide the type they are named after.
    std::optional<std::vector<::TGDataAccess::Models::SpecialBlock>> SpecialBlocks;
    ::Platform::NullableString FigureListAppSettingsKey;
    ::TGDataAccess::Models::BlockGenerationRules BlockGenerationRules =
        ::TGDataAccess::Models::BlockGenerationRules::Default;

    // Lists the fields by hand, so a new setting must be added here to take part in JSON.
    JSON_RECORD(BlocksGameSettings, ScorePerBlock, ScorePerSectionClear, MaxMultiplier, MultiplierBurnTime,
                FigureGroupID, SpecialBlocks, FigureListAppSettingsKey, BlockGenerationRules)
};

// One piece on the starting board. BoardPos starts at (0, 0), so a piece with no position given
// looks the same as one placed there.
struct PrefilledBoardPiece {
    ::TGDataAccess::Helper::Position BoardPos;
    ::TGDataAccess::Models::BoardPieceType BoardPieceType{};
    ::Platform::NullableString BlockID;

    JSON_RECORD(PrefilledBoardPiece, BoardPos, BoardPieceType, BlockID)
};

// Replaces the type and id of a single block in a figure. BlockType is the BoardPieceType enum
// here, but a string in SpecialBlock.
struct FigureBlockOverride {
    int BlockIndex = 0;
    ::TGDataAccess::Models::BoardPieceType BlockType{};
    ::Platform::NullableString BlockID;

    JSON_RECORD(FigureBlockOverride, BlockIndex, BlockType, BlockID)
};

// Ties a set of block overrides to one figure by its index.
struct AdditionalFigureData {
    // Starts at 0, so an index left unset cannot be told from the index 0.
    int FigureIndex = 0;
    std::optional<std::vector<::TGDataAccess::Models::FigureBlockOverride>> FigureBlockOverrides;

    JSON_RECORD(AdditionalFigureData, FigureIndex, FigureBlockOverrides)
};

// A board that starts partly filled, and the figures given at the start.
struct PrefillData {
    // All three lists are optional on their own: a prefill may bring pieces without figures, or
    // figures without overrides.
    std::optional<std::vector<::TGDataAccess::Models::PrefilledBoardPiece>> PrefilledBoardPieces;
    std::optional<std::vector<int>> PrefilledFiguresGiven;
    // Named after its element type, which is why that type needs its full name here.
    std::optional<std::vector<::TGDataAccess::Models::AdditionalFigureData>> AdditionalFigureData;

    JSON_RECORD(PrefillData, PrefilledBoardPieces, PrefilledFiguresGiven, AdditionalFigureData)
};

} // namespace TGDataAccess::Models
