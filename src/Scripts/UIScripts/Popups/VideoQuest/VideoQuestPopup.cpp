/*
 * Settles which mission set the popup shows and whether it may be closed at once. A DTO passed in
 * the arguments with mission data wins, and its set goes on to the content element; without one,
 * the active video-quest set is requested through the event manager. Either way the result ends up
 * in one DTO field, which the close-button check reads last.
 */
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/PopupDTOs/DailyMissionPopupDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestContent.h"

namespace ZiBPlatform::UI::Popups::VideoQuest {

using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO;
using VIDazedize::UI::Managers::Popups::PopupBase;

void VideoQuestPopup::Initialize(const Platform::ArgsPtr& args) {
    // Read before the CRM popup's initialisation, which turns any other DTO into its own kind.
    std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO> first;
    if (args && args->Length() > 0) {
        (*args)[0].TryGet(first);
    }
    auto given = std::dynamic_pointer_cast<DailyMissionPopupDTO>(first);
    CRM::GenericCRMPopUp::Initialize(args);
    // A DTO of the right type but without mission data counts as none, so the request below runs
    // instead.
    if (given && given->MissionData) {
        _dailyMissionDto = std::move(given);
        if (_contentElement) {
            if (auto content = _contentElement->GetComponent<VideoQuestContent>()) {
                // The content gets its popup before its data, so the popup is already known while
                // the data is filled in.
                content->SetPopup(std::static_pointer_cast<PopupBase>(SharedFromThis()));
                content->FillData(_dailyMissionDto);
            }
        }
    } else if (auto set = EventManager::Instance().Request<std::shared_ptr<DailyMissionSetData>>(
                   CoreEvents::DailyMission::Request_GetActiveDailyMissionSet,
                   DailyMissionSetType::VideoQuest)) {
        // The requested set is wrapped in a new DTO so that the check below and MissionDto() work
        // alike for both sources.
        _dailyMissionDto = std::make_shared<DailyMissionPopupDTO>();
        _dailyMissionDto->MissionData = std::move(set);
    }
    // With no set from either source, the button keeps the state the base initialisation left it
    // in.
    if (_dailyMissionDto && _dailyMissionDto->MissionData && CloseBtn()) {
        SetCloseButtonVisible(!_dailyMissionDto->MissionData->HasAnythingToClaim());
    }
}

} // namespace ZiBPlatform::UI::Popups::VideoQuest
