#pragma once

#include "TGDataAccess/Models/BaseModel.h"

#include <string>

namespace TGDataAccess::Models {

// A button of a server-described popup.
struct ActionButton : BaseModel {
    std::string Id;
    std::string Name;
    std::string Title;
    // The event-bus key the button fires; callers must check it against their allow-list.
    std::string EventId;
    std::string EventArgs;
    int IndexPosition = 0;
    // The button closes its popup.
    bool Close = false;

    JSON_RECORD_DERIVED(ActionButton, BaseModel, Id, Name, Title, EventId, EventArgs, IndexPosition, Close)
};

} // namespace TGDataAccess::Models
