#include "TGDataAccess/Models/UserDevice.h"

#include "Platform/Runtime/Guid.h"

namespace TGDataAccess::Models {

std::string UserProfile::NewInternalToken() {
    return ::Platform::Guid::NewGuid().ToString();
}

} // namespace TGDataAccess::Models
