#pragma once

namespace ZiBPlatform::UI::CRM {

// The hard challenge's templates: its lobby medallion, its popup and its information popup. The popup's
// rows are the "HardChallengeLeaderboardSlot" and "RewardContainer" templates, registered on their own.
class HardChallengeTemplates {
public:
    static constexpr const char* TurboChallengeInfoPopupKey = "TurboChallengeInfoPopup";

    static void RegisterAll();
};

} // namespace ZiBPlatform::UI::CRM
