/*
 * Describes a pop-up: its texts, image and buttons, the event name that triggers it, and the
 * platform and app versions it is meant for. The record only carries these conditions; testing
 * them is left to the code that uses it.
 */
#pragma once

#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Models/ActionButton.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

struct PopUpModalSettings : BaseModel {
    std::string Id;
    bool IsActive = true;
    // The braces give Both (0), not None (-1).
    Models::Platform Platform{};
    std::string SourceEventNameTrigger;
    std::string Key;
    std::string Title;
    std::string SubTitle;
    std::string Text;
    std::string ImagePath;
    std::vector<ActionButton> Buttons;
    bool HasCloseButton = false;
    // A plain number, so unlike a MenuItem's priority it can't be unset.
    int Priority = 50;
    std::string Type;
    bool PushThisOverCurrentElement = false;
    // Either bound can be missing on its own. The leading "::" is needed because Platform alone
    // means the enumeration or the member here.
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;

    JSON_RECORD_DERIVED(PopUpModalSettings, BaseModel, Id, IsActive, Platform, SourceEventNameTrigger, Key,
                        Title, SubTitle, Text, ImagePath, Buttons, HasCloseButton, Priority, Type,
                        PushThisOverCurrentElement, MinVersion, MaxVersion)
};

} // namespace TGDataAccess::Models
