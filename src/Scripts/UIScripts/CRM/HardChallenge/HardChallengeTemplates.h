#pragma once

namespace ZiBPlatform::UI::CRM {

// The hard challenge's templates: its lobby medallion and its information popup.
class HardChallengeTemplates {
public:
    static constexpr const char* TurboChallengeInfoPopupKey = "TurboChallengeInfoPopup";

    static void RegisterAll();
};

} // namespace ZiBPlatform::UI::CRM
