#pragma once

#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"

namespace TGDataAccess::Models::ZIB {

// A live-op level: the same record and field table under its own name.
struct ZIBLevelSettingsLiveOps : ZIBLevelSettings {};

} // namespace TGDataAccess::Models::ZIB
