/*
 * Shows journey progress on a banner: Init takes the journey id from the live-op content, requests
 * the journey and the player's level over the event bus, and sets the ring and the completed mark
 * once.
 */
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

namespace ZiBPlatform::CRM::Pachinko {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

// Maps progress onto 0.125 to 1, so the ring is visible even at the start. Level 0 of 4 gives
// 0.125, level 2 gives 0.5625 and level 4 gives 1.
float PachinkoJourneyMedallion::Fill(int level, int levels) {
    if (levels <= 0) {
        return 0.125f;
    }
    return static_cast<float>(level) / static_cast<float>(levels) * 0.875f + 0.125f;
}

void PachinkoJourneyMedallion::Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) {
    CRMBannerBase::Init(content);
    const auto& body = Content() ? Content()->Content : nullptr;
    // Without live-op content there is no journey id, so the template's look stays.
    if (!body || !body->LiveOpsCrmContent) {
        return;
    }
    auto& bus = EventManager::Instance();
    const std::string id = body->LiveOpsCrmContent->EntityId;
    const auto journey = bus.Request<std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>>(
        CoreEvents::Journey::Request_JourneyFromID, id);
    if (!journey) {
        return;
    }
    const int level = bus.Request<int>(CoreEvents::Journey::Request_CurrentJourneyLevel, id);
    const int levels = static_cast<int>(journey->Levels.size());
    if (_progressFill) {
        _progressFill->SetFillAmount(Fill(level, levels));
    }
    if (_completedState) {
        _completedState->SetActive(level >= levels);
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
