#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

namespace ZiBPlatform::CRM::Pachinko {

// How the journey's machines work ("PachinkoInfoPopup"): a panel of text whose button closes it.
class PachinkoInfoPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "PachinkoInfoPopup";

    std::string TypeName() const override { return "ZiBPlatform.CRM.Pachinko.PachinkoInfoPopup"; }
};

} // namespace ZiBPlatform::CRM::Pachinko
