#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveOpLevelData.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VIDazedize::Managers::LocalSession {
class JourneySaveData;
class PersistentUserDataDTO;
} // namespace VIDazedize::Managers::LocalSession

namespace VIDazedize::Settings {
class JourneySettingsBase;
}

namespace ZiBPlatform {

struct JourneyGroup;

// The journey live-ops: fetched once per start from the backend (`JourneyConfigURL`), kept by id, each
// with its progress record (`JSD`) in the saved user data; their pachinko machines are handed to the
// pachinko manager. Advances progress when a journey level is won, pays level and grand prizes, and ends
// journeys whose end date has passed or that left the configuration.
//
// A journey ends once: one already past its end when it is registered gets no save entry and no machines,
// so its end (the "AnalyticsEvent.Journey.JourneyEnded" event, its machines' `PMD` entries, the balls) is
// handled at the first start-up after its end only. Ending leaves a ball currency alone while another
// running journey has a machine of it. A journey id listed twice is logged and the first one kept.
//
// Bus keys (live once initialised): "PlatformEvents.Journey.Request_JourneyFromID",
// "PlatformEvents.Journey.Request_LiveOpLevels", "PlatformEvents.Journey.Request_CurrentjourneyLevel",
// "PlatformEvents.Journey.Request_IsPrizeReadyToClaim", "PlatformEvents.Journey.Request_ClaimPrize",
// "PlatformEvents.Journey.Request_ClaimJackpotPrize", "PlatformEvents.Journey.Trigger_LevelCompleted" and
// "CRM.Trigger_NoCRMPopupWithEntityIDFound". Every lobby entry offers the grand prize of a journey whose
// levels are all won and whose prize is unpaid: a kill or quit between the last level and the claim would
// otherwise leave it unpaid for good. Main thread only; the answer is read on the thread pool.
class JourneyManager : public VIDazedize::Managers::BaseManager {
public:
    using JourneyPtr = std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey>;
    using Prizes = std::vector<TGDataAccess::Models::FeaturePrize>;

    // The load's reported sub-code.
    static constexpr int LoadErrorCode = 9;

    int ErrorCode() const override;

    JourneyPtr GetJourney(const std::string& id) const;
    // One entry per level of every journey, journeys in registration order.
    std::vector<Managers::LiveOpLevelData> GetLiveOpLevels() const;
    int GetCurrentJourneyLevel(const std::string& id) const;
    bool IsPrizeReadyToClaim(const std::string& id) const;
    // The pending level prize, paid; none when nothing is pending.
    std::optional<Prizes> ClaimPrize(const std::string& id);
    // The grand prize, paid once all levels are done; none before, after it was paid, or without a record.
    std::optional<Prizes> ClaimJackpotPrize(const std::string& id);
    void LevelCompleted(const std::string& journeyId, const std::string& levelId);

    // Registers a read configuration and checks the saved progress against it at that time: what the load
    // does with a successful answer.
    void ApplyConfiguration(const JourneyGroup& group, const Platform::DateTime& now);

    const std::vector<std::string>& RegisteredIds() const noexcept { return _order; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    static Platform::Task<> LoadConfiguration(std::shared_ptr<JourneyManager> self);
    void RegisterJourney(const JourneyPtr& journey, const Platform::DateTime& now,
                         VIDazedize::Managers::LocalSession::PersistentUserDataDTO* record);
    void ValidateSaveData(const Platform::DateTime& now);
    void EndJourney(VIDazedize::Managers::LocalSession::PersistentUserDataDTO& record,
                    const VIDazedize::Managers::LocalSession::JourneySaveData& saveData,
                    const Platform::DateTime& now);
    bool IsRunning(const TGDataAccess::Models::JourneyMode::Journey& journey,
                   const Platform::DateTime& now) const;
    VIDazedize::Managers::LocalSession::JourneySaveData* SaveDataOf(const std::string& id) const;
    void PayPrizes(const Prizes& prizes) const;
    void SendPrizeEvent(std::string_view name, const std::string& journeyId, const Prizes& prizes) const;

    Platform::Value OnJourneyFromID(const Platform::ArgsPtr& args);
    Platform::Value OnLiveOpLevels(const Platform::ArgsPtr& args);
    Platform::Value OnCurrentJourneyLevel(const Platform::ArgsPtr& args);
    Platform::Value OnIsPrizeReadyToClaim(const Platform::ArgsPtr& args);
    Platform::Value OnClaimPrize(const Platform::ArgsPtr& args);
    Platform::Value OnClaimJackpotPrize(const Platform::ArgsPtr& args);
    void OnLevelCompleted(const Platform::ArgsPtr& args);
    void OnNoCRMPopupWithEntityIDFound(const Platform::ArgsPtr& args);
    void OnLobbyEntered(const Platform::ArgsPtr& args);
    void OnLobbyExited(const Platform::ArgsPtr& args);
    // Pushes the journey-completed popup, which pays the grand prize, and remembers it is up.
    void OfferGrandPrize(const JourneyPtr& journey);

    std::shared_ptr<VIDazedize::Settings::JourneySettingsBase> _journeySettings;
    std::map<std::string, JourneyPtr> _journeys;
    std::vector<std::string> _order; // ids in registration order
    // Journeys whose completed popup is pushed and not yet closed: a lobby entry does not offer them again.
    // Leaving the lobby drops every popup, so it forgets them all.
    std::set<std::string> _grandPrizeOffered;
};

} // namespace ZiBPlatform
