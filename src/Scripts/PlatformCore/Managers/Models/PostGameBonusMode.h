/*
 * Plain data records describe a bonus mode: its common fields, its visual layout and, for the
 * winning multiplier, a table of pairs. Each record names its fields a second time in a JSON
 * macro, so a new member must be added to that list too if it is to survive reading and writing.
 * The derived macros name the base record, whose fields are not listed again.
 */
#pragma once

#include "Core/Payments/VisualLayout.h"
#include "Platform/Runtime/Decimal.h"

#include <memory>
#include <string>
#include <vector>

// The post-level bonus modes a level record carries; the client passes them through without reading them.
namespace ZiBPlatform::Managers::Models {

enum class PostGameBonusModeType { None = 0, WinningMultiplierPostGameMode = 1 };
JSON_ENUM(PostGameBonusModeType, None, WinningMultiplierPostGameMode)

struct VisualLayoutAnimation {
    std::string Id;
    int Priority = 0;

    JSON_FIELDS(VisualLayoutAnimation, Id, Priority)
};

struct PostGameBonusModeVisualLayout : VIDazedize::Payments::VisualLayout {
    std::shared_ptr<VisualLayoutAnimation> PostGameBonusModeAnimation;

    JSON_FIELDS_DERIVED(PostGameBonusModeVisualLayout, VIDazedize::Payments::VisualLayout,
                        PostGameBonusModeAnimation)
};

struct PostGameBonusMode {
    std::string Id;
    std::string Name;
    std::string Title;
    Platform::Decimal Weight;
    bool IsActive = false;
    // The member has the same name as its type, so the type needs the `Models::` prefix. The
    // default is the multiplier mode, not None.
    Models::PostGameBonusModeType PostGameBonusModeType =
        Models::PostGameBonusModeType::WinningMultiplierPostGameMode;
    std::shared_ptr<Models::PostGameBonusModeVisualLayout> PostGameBonusModeVisualLayout;

    // Modes are held through pointers to this base, so destroying one that way must reach the
    // derived destructor.
    virtual ~PostGameBonusMode() = default;

    JSON_FIELDS(PostGameBonusMode, Id, Name, Title, Weight, IsActive, PostGameBonusModeType,
                PostGameBonusModeVisualLayout)
};

// One pair of the multiplier table, in the key/value form the backend writes pairs in.
struct IntPair {
    int Key = 0;
    int Value = 0;

    JSON_FIELDS(IntPair, Key, Value)
};

struct WinningMultiplierPostGameMode : PostGameBonusMode {
    // A list of pairs keeps the order and any repeated keys, which a map would lose.
    std::vector<IntPair> WinningMultipliers;

    JSON_FIELDS_DERIVED(WinningMultiplierPostGameMode, PostGameBonusMode, WinningMultipliers)
};

struct UnlockInfo {
    std::string UnlockAnimationName;
    int UnlockAnimationPriority = 0;

    JSON_FIELDS(UnlockInfo, UnlockAnimationName, UnlockAnimationPriority)
};

} // namespace ZiBPlatform::Managers::Models
