/*
 * Decides after a level whether to ask the player for a rating, then handles the answer. A request
 * handler pushes the first popup; the player's choice leads either to the review prompt or to a
 * feedback popup, whose text is posted to the configured URL. Settings are loaded once in
 * Initialize and used by the handlers, while the rated flag lives in the persistent user record.
 * Unsent feedback is kept in the prefs, so it survives a restart.
 */
#include "Core/Managers/RateUs/RateUsManager.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Networking/APICallDto.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Sdk/ReviewPrompt.h"
#include "Platform/Storage/Prefs.h"

#include <fmt/format.h>

#include <utility>

namespace VIDazedize::Managers::RateUs {

using Analytics::PropertyLogList;
using Events::CoreAnalyticEvents;
using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

using VIDazedize::Managers::Bus;

// The choice is a Value because its type differs by popup: a bool for "Popup_DoYouLike", a text
// for the others.
void SendChoice(const char* popup, Platform::Value choice) {
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(CoreAnalyticEvents::RateUs::RateUsAction),
                  PropertyLogList{{"Popup", std::string(popup)}, {"PlayerChoice", std::move(choice)}});
}

} // namespace

// With a first level of 5 and an interval of 3, the question is due at 5, 8 and 11; level 9 gives
// (9 - 5) % 3 = 1 and is not. A game already rated, or a disabled setting, rules out every level.
bool RateUsManager::IsDue(const Settings::RateUsSettingsBase& settings, bool rated, int level) {
    if (!settings.IsRateUsEnabled || rated) {
        return false;
    }
    const int first = settings.ShowFirstTimeAfterLevel;
    if (level == first) {
        return true;
    }
    if (level <= first) {
        return false;
    }
    // An interval of 0 means the question is asked at the first level only; the check also keeps
    // the modulo below from dividing by zero.
    if (settings.ShowEveryXLevels == 0) {
        return false;
    }
    // A whole multiple of the interval, whatever its sign (-1 asks at every later level, -3 at every third);
    // in 64 bits: the settings come from the server, and a first level near INT_MIN must not overflow.
    return (static_cast<long long>(level) - first) % static_cast<long long>(settings.ShowEveryXLevels) == 0;
}

void RateUsManager::Initialize() {
    _rateUsSettingsBase = Bus().Request<std::shared_ptr<Settings::RateUsSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetRateUsSettings);
    // Must come before the pending post, because PostFeedback reads the URL from these settings.
    if (!_rateUsSettingsBase) {
        OnInitializeError(0, ManagerErrorTypes::Settings);
        return;
    }
    // The feedback a failed post kept goes out again now.
    const std::string pending = Platform::Prefs::GetString(PendingFeedbackPrefsKey);
    // An empty string means nothing is waiting. PostFeedback stores the same text again, so a post
    // that fails once more stays pending for another start.
    if (!pending.empty()) {
        PostFeedback(pending);
    }
    OnInitializeComplete();
}

// Registers nothing until the settings are loaded and enabled. The handlers rely on this: they use
// _rateUsSettingsBase without a null check.
void RateUsManager::RegisterEvents() {
    if (!_rateUsSettingsBase || !_rateUsSettingsBase->IsRateUsEnabled) {
        return;
    }
    using Self = RateUsManager;
    auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    RegisterEventDTOs(
        {
            listener(CoreEvents::RateUs::Trigger_RateUsPlayerChoice, &Self::OnPlayerChoice),
            listener(CoreEvents::RateUs::Trigger_SendFeedback, &Self::OnSendFeedback),
            listener(CoreEvents::RateUs::Trigger_RateUsClosed, &Self::OnRateUsClosed),
        },
        {EventDTO(std::string(CoreEvents::RateUs::Request_AttemptToShowRateUsPopup.Text()),
                  RequestHandler::Bind(this, &Self::AttemptToShowRateUsPopup))});
}

// Takes the completed level as its argument and answers true when the popup was pushed. An
// unreadable argument is logged and answered with false, as if the question were not due.
Platform::Value RateUsManager::AttemptToShowRateUsPopup(const Platform::ArgsPtr& args) {
    int level = 0;
    try {
        level = Extensions::GetNextArgAndDispose<int>(args);
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
        return Platform::Value(false);
    }
    const auto record = Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    // A missing user record counts as not rated, so the question can still be asked.
    if (!IsDue(*_rateUsSettingsBase, record && record->GameHasBeenRated, level)) {
        return Platform::Value(false);
    }
    auto dto = std::make_shared<UI::Managers::Popups::PopupBaseDTO>();
    dto->ContextId = ContextId;
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                  std::string(Core::GameGlobalsBase::PopupNames::RateUsPopup), dto);
    return Platform::Value(true);
}

void RateUsManager::OnPlayerChoice(const Platform::ArgsPtr& args) {
    bool rate = false;
    try {
        rate = Extensions::GetNextArgAndDispose<bool>(args);
    } catch (const std::exception& e) {
        CustomLogger::LogException(this, e);
        return;
    }
    // The rating path raises Trigger_FlowResumed inside Rate. The feedback path leaves that to
    // OnRateUsClosed, since another popup is now to be shown.
    if (rate) {
        Rate();
    } else {
        auto dto = std::make_shared<UI::Managers::Popups::ModalPopupDTO>();
        dto->ContextId = ContextId;
        dto->Priority = FeedbackPopupPriority;
        Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                      std::string(Core::GameGlobalsBase::PopupNames::RateUsFeedbackPopup), dto);
    }
    SendChoice("Popup_DoYouLike", Platform::Value(rate));
}

// Marks the game as rated before asking for the review flow, so the question does not return
// whatever the store prompt reports.
void RateUsManager::Rate() {
    try {
        if (const auto record = Bus().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
                CoreEvents::PersistentUserData::Request_GetPUDObject)) {
            record->GameHasBeenRated = true;
            Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        }
        SendChoice("Popup_RateUs", Platform::Value(std::string("Rate")));
        CustomLogger::Log(this, "[RateUs] requestFlowOperation");
        auto prompt = Platform::ReviewPrompt::Current();
        // The prompt is captured by copy because the second step needs it after this method may
        // have returned. The manager itself is not captured, which is why the callbacks log with
        // typeid instead of this.
        prompt->RequestReviewFlow([prompt](std::optional<int> error, Platform::ReviewInfo info) {
            if (error) {
                return;
            }
            CustomLogger::Log(typeid(RateUsManager), "[RateUs] launchFlowOperation");
            prompt->LaunchReviewFlow(info, [](std::optional<int> launchError) {
                if (launchError) {
                    CustomLogger::LogError(typeid(RateUsManager), std::to_string(*launchError));
                }
            });
        });
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, fmt::format("Rate Us Failed {0}", e.what()));
    }
    // Placed after the catch so that the waiting flow resumes even when the record, the analytics
    // or the prompt throws. It does not wait for the review callbacks.
    Bus().Trigger(CoreEvents::RateUs::Trigger_FlowResumed);
}

// A null feedback is ignored without analytics. A feedback that cannot be serialized is not
// posted, yet the "Submit" choice is still sent.
void RateUsManager::OnSendFeedback(const Platform::ArgsPtr& args) {
    const auto feedback = Extensions::GetNextArgAndDispose<std::shared_ptr<RateUsFeedbackDto>>(args);
    if (!feedback) {
        return;
    }
    if (auto json = Utils::JsonConvertCustom::SerializeObject(*feedback)) {
        PostFeedback(*json);
    }
    SendChoice("Popup_Feedback", Platform::Value(std::string("Submit")));
}

// Saves the text before sending it, so a failed post or a closed app leaves it for Initialize to
// find. Needs loaded settings.
void RateUsManager::PostFeedback(const std::string& json) {
    auto dto = std::make_shared<Network::APICallDto>();
    dto->Url = _rateUsSettingsBase->PostFeedbackURL;
    dto->UploadHandler = json;
    dto->ShowRetryPopupOnFailure = true;
    // Kept until a post succeeds: a newer feedback replaces an older one.
    Platform::Prefs::SetString(PendingFeedbackPrefsKey, json);
    Platform::Prefs::TrySave("The player's feedback");
    dto->OnSuccess = [json](const Network::ApiSuccessResult&) {
        // Deletes the stored text only if it is still the one this post carried. If A is in flight
        // when B is stored, A's success leaves B in place until B's own post succeeds.
        if (Platform::Prefs::GetString(PendingFeedbackPrefsKey) == json) {
            Platform::Prefs::DeleteKey(PendingFeedbackPrefsKey);
            Platform::Prefs::TrySave("The player's feedback");
        }
    };
    Network::Networking::Instance().PostWithURLAsync(std::move(dto));
}

// The arguments may be null here, so they are disposed of only when present; the flow resumes in
// both cases.
void RateUsManager::OnRateUsClosed(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    Bus().Trigger(CoreEvents::RateUs::Trigger_FlowResumed);
}

} // namespace VIDazedize::Managers::RateUs
