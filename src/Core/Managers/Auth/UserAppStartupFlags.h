#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

namespace VIDazedize::Managers::Authentication {

// The steps of the start-up checklist. Not the data library's enumeration of the same name: the numbers
// 0 to 2 mean other steps there.
enum class UserAppStartupChecklist : int {
    NewUser = 0,
    AcknowledgedAppTracking = 1,
    AcceptedOrDeniedAppTracking = 2,
    AcceptedOrDeniedPushNotifications = 3,
    CompletedFTUE = 4,
};
JSON_ENUM(UserAppStartupChecklist, NewUser, AcknowledgedAppTracking, AcceptedOrDeniedAppTracking,
          AcceptedOrDeniedPushNotifications, CompletedFTUE)

// The player's start-up checklist inside the profile, walked and posted by the agreements manager. The
// member names keep their spellings on the wire.
class UserAppStartupFlags : public Platform::Object {
public:
    UserAppStartupChecklist CurrrentStatus = UserAppStartupChecklist::NewUser;
    bool HasAcceptedTermsAgreement = false;
    bool HasFirstAccountSetup = false;
    bool HasAcceptedDataTracking = false;
    bool HasAcceptedPushNotifs = false;
    bool HasFinishedFTUE = false;
    int LastComletedFTUECategory = 0;

    JSON_FIELDS(UserAppStartupFlags, CurrrentStatus, HasAcceptedTermsAgreement, HasFirstAccountSetup,
                HasAcceptedDataTracking, HasAcceptedPushNotifs, HasFinishedFTUE, LastComletedFTUECategory)
};

} // namespace VIDazedize::Managers::Authentication
