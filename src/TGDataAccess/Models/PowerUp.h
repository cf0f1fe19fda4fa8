/*
 * Describes a game's power-ups and its scoring. A PowerUp holds an ActionBehaviour, which can in
 * turn hold a follow-on PowerUp, so power-ups form a chain that ends where Action or
 * FollowOnPowerup is null. Code that walks the chain has to test both links at each step.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Bingo/Models/BingoEnumerations.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/Platform.h"
#include "TGDataAccess/Models/PowerupType.h"

#include <memory>
#include <optional>
#include <string>

namespace TGDataAccess::Models {

// Needed because the two records refer to each other: ActionBehaviour names PowerUp before its
// definition.
struct PowerUp;

// How a power-up is carried out.
struct ActionBehaviour {
    // Each flag stands beside a command of its own, and both commands start as PowerupType::None
    // (0), not Echo (-1).
    bool ServiceResponseNeeded = false;
    ::TGDataAccess::Models::PowerupType ServiceCommand{};
    bool UserActionNeeded = false;
    ::TGDataAccess::Models::PowerupType UseCommand{};
    ::Platform::NullableRecord<::TGDataAccess::Models::PowerUp> FollowOnPowerup;
    // In milliseconds, so 1500 is a second and a half; no value is distinct from a wait of 0.
    std::optional<int> WaitActionMs;

    JSON_RECORD(ActionBehaviour, ServiceResponseNeeded, ServiceCommand, UserActionNeeded, UseCommand,
                FollowOnPowerup, WaitActionMs)
};

// One power-up of a game, acting on one of the bingo library's game elements.
struct PowerUp : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString Name;
    ::TGDataAccess::Models::GameElement GameElement = ::TGDataAccess::Models::GameElement::None;
    int GameElementValue = 10;
    ::Platform::NullableRecord<::TGDataAccess::Models::ActionBehaviour> Action;
    bool IsActive = false;
    // Starts at 100, so a new power-up has a priority, yet it can still be cleared to no value.
    std::optional<int> Priority = 100;
    double Weight = 1.0;
    ::TGDataAccess::Models::Platform Platform = ::TGDataAccess::Models::Platform::Both;
    ::Platform::NullableString UITitle;
    ::Platform::NullableString UIActionDesc;

    JSON_RECORD_DERIVED(PowerUp, ::TGDataAccess::Models::BaseModel, Id, Name, GameElement, GameElementValue,
                        Action, IsActive, Priority, Weight, Platform, UITitle, UIActionDesc)
};

// One scoring rule; players carry their actual scores in the same form.
struct ScoringSetting : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Name;
    ::TGDataAccess::Models::GameElement GameElement = ::TGDataAccess::Models::GameElement::None;
    int Count = 0;
    int PointsPer = 0;
    // Stored, not computed: with Count 3 and PointsPer 50 it stays 0 until someone writes 150, so
    // code that changes Count has to update it as well.
    int TotalPoints = 0;

    JSON_RECORD_DERIVED(ScoringSetting, ::TGDataAccess::Models::BaseModel, Name, GameElement, Count,
                        PointsPer, TotalPoints)
};

} // namespace TGDataAccess::Models
