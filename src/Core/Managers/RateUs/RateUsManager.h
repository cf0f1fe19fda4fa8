#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/RateUs/RateUsFeedbackDto.h"
#include "Core/Settings/RateUsSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <memory>
#include <string>

namespace VIDazedize::Managers::RateUs {

// Asks the player between levels whether they like the game: rating marks the game rated and opens the
// store's review prompt, feedback opens a form whose text is posted to the backend, closing does neither.
// Every run of the question ends with one "RateUs.Trigger_FlowResumed". A feedback whose post fails is
// kept (the newest one) and posted again at the next start. Main thread only.
class RateUsManager : public BaseManager {
public:
    static constexpr const char* ContextId = "RateUsContext";
    static constexpr const char* PendingFeedbackPrefsKey = "RateUsPendingFeedback";
    static constexpr int FeedbackPopupPriority = 10;

    int ErrorCode() const override { return ManagerErrorCodes::RateUsManager; }

    // Whether the question is due after completing `level`.
    static bool IsDue(const Settings::RateUsSettingsBase& settings, bool rated, int level);

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    Platform::Value AttemptToShowRateUsPopup(const Platform::ArgsPtr& args);
    void OnPlayerChoice(const Platform::ArgsPtr& args);
    void OnSendFeedback(const Platform::ArgsPtr& args);
    void OnRateUsClosed(const Platform::ArgsPtr& args);
    void Rate();
    void PostFeedback(const std::string& json);

    std::shared_ptr<Settings::RateUsSettingsBase> _rateUsSettingsBase;
};

} // namespace VIDazedize::Managers::RateUs
