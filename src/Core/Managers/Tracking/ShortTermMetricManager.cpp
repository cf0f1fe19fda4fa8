/*
 * Keeps an in-memory tally of views by content id: a trigger adds one, a request reads the count
 * back. The tally belongs to the instance, so a newly made manager starts from nothing.
 */
#include "Core/Managers/Tracking/ShortTermMetricManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/Extensions.h"

namespace VIDazedize::Managers::Tracking {

using Events::CoreEvents;
using Utils::Extensions;

int ShortTermMetricManager::ErrorCode() const {
    return ManagerErrorCodes::TrackingManager;
}

void ShortTermMetricManager::RegisterEvents() {
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(CoreEvents::ShortTermMetrics::Trigger_CRMContentIDUpdated.Text()),
                          EventListener::Bind(this, &ShortTermMetricManager::OnCRMContentIDUpdated))},
        {EventDTO(std::string(CoreEvents::ShortTermMetrics::Request_CRMContentIDViews.Text()),
                  RequestHandler::Bind(this, &ShortTermMetricManager::OnCRMContentIDViews))});
}

void ShortTermMetricManager::OnCRMContentIDUpdated(const Platform::ArgsPtr& args) {
    const auto contentId = Extensions::GetNextArgAndDispose<std::string>(args);
    // An empty id is never counted, so a request for it answers 0.
    if (!contentId.empty()) {
        // A missing entry is created as 0 before the addition, so the first view stores 1.
        _views[contentId] += 1;
    }
}

Platform::Value ShortTermMetricManager::OnCRMContentIDViews(const Platform::ArgsPtr& args) {
    const auto contentId = Extensions::GetNextArgAndDispose<std::string>(args);
    // Looked up with find, since indexing would add an entry for every unknown id asked about.
    auto found = _views.find(contentId);
    return Platform::Value(found == _views.end() ? 0 : found->second);
}

} // namespace VIDazedize::Managers::Tracking
