/*
 * Switches a content body between its own template and a state's, and copies a content item so
 * that changes to the copy's body leave the original alone.
 */
#include "Core/Managers/CRM/CRMContentDTO.h"

namespace VIDazedize::Managers::CRM {

void CrmContent::OverrideWithStateData(const CRMStateData* state) {
    // Remembered once, while PrefabAddress is still the item's own: with template "A", applying
    // "B", then "C", then none ends at "A" again.
    if (_basePrefabAddress.empty()) {
        _basePrefabAddress = PrefabAddress;
    }
    if (state) {
        CRMState = state->Name;
        PrefabAddress = state->ContentPrefabAddress;
    } else {
        PrefabAddress = _basePrefabAddress;
    }
}

std::shared_ptr<CRMContentDTO> CRMContentDTO::DeepCopy() const {
    // This copies the lists but only shares what the pointers lead to, so each pointer member
    // needs its own block below. A null one stays null.
    auto copy = std::make_shared<CRMContentDTO>(*this);
    if (Content) {
        copy->Content = std::make_shared<CrmContent>(*Content);
        if (Content->SaleCrmContent) {
            copy->Content->SaleCrmContent = std::make_shared<SaleCrmContent>(*Content->SaleCrmContent);
        }
        if (Content->AnnouncementCrmContent) {
            copy->Content->AnnouncementCrmContent =
                std::make_shared<AnnouncementCrmContent>(*Content->AnnouncementCrmContent);
        }
        if (Content->LiveOpsCrmContent) {
            copy->Content->LiveOpsCrmContent =
                std::make_shared<LiveOpsCrmContent>(*Content->LiveOpsCrmContent);
        }
    }
    if (UserRelativeDateConfiguration) {
        copy->UserRelativeDateConfiguration =
            std::make_shared<CRM::UserRelativeDateConfiguration>(*UserRelativeDateConfiguration);
    }
    return copy;
}

} // namespace VIDazedize::Managers::CRM
