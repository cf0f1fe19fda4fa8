#pragma once

#include "Scripts/UIScripts/CRM/CRMBannerBase.h"

#include <memory>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::CRM::Pachinko {

// The journey's lobby medallion, a CRM banner of its live-op content: a ring filled with the levels done (a
// started journey always shows an eighth) and a completed state once every level is won. Its tap opens the
// journey popup through the content's button. Main thread only.
class PachinkoJourneyMedallion : public UI::CRM::CRMBannerBase {
public:
    static constexpr const char* TemplateKey = "PachinkoJourneyMedallion";

    // --- set on the template
    std::shared_ptr<Platform::UI::Image> _progressFill;
    std::shared_ptr<Platform::SceneObject> _completedState;

    void Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) override;

    // The ring's fill for that many levels done of that many.
    static float Fill(int level, int levels);

    std::string TypeName() const override { return "ZiBPlatform.CRM.Pachinko.PachinkoJourneyMedallion"; }
};

} // namespace ZiBPlatform::CRM::Pachinko
