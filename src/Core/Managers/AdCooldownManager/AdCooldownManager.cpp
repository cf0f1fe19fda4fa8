/*
 * Answers whether an ad placement must still wait, for groups of placements that share one timer.
 * Initialize takes the group JSON from the ad settings and InitializeAsync parses it on the thread
 * pool into `_cooldowns`. Bus requests then reach CheckIfAdPlacementIsInCooldown, which finds the
 * placement's group, gets the gap for the current level from GapSeconds and compares the clock
 * with the time in `_lastShownTimes`. Without stored groups, or when a check throws, the answer is
 * false and the ad is not held back.
 */
#include "Core/Managers/AdCooldownManager/AdCooldownManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Settings/AdSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Tasks/Awaitables.h"

#include <algorithm>

namespace VIDazedize::Managers::AdCooldown {

using Events::CoreEvents;
using Utils::CustomLogger;

namespace {

constexpr int DefaultGapSeconds = 600;
// Added to the stored time when a known group is marked as shown. With a gap of 600 s, an ad
// marked at 12:00:00 stores 12:00:30, so the group cools until 12:10:30.
constexpr double ShowMarginSeconds = 30;

// Outcome of the parse on the pool thread. On failure `groups` stays empty and `error` holds the
// reason, which is logged after the await.
struct ReadResult {
    std::optional<AdCooldownsDTO> groups;
    std::string error;
};

} // namespace

int AdCooldownManager::ErrorCode() const {
    return ManagerErrorCodes::AdCooldownManager;
}

void AdCooldownManager::RegisterEvents() {
    RegisterEventDTOs({}, {EventDTO(std::string(CoreEvents::Advertisements::Request_IsAdInCooldown.Text()),
                                    RequestHandler::Bind(this, &AdCooldownManager::OnIsAdInCooldown))});
}

void AdCooldownManager::Initialize() {
    try {
        _adSettings = EventManager::Instance().Request<std::shared_ptr<Settings::AdSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetAdSettings);
        if (!_adSettings) {
            OnInitializeError(0, ManagerErrorTypes::Settings);
            return;
        }
        if (_adSettings->AdCooldownGroups.empty()) {
            OnInitializeComplete();
            return;
        }
        InitializeAsync(std::static_pointer_cast<AdCooldownManager>(shared_from_this()),
                        _adSettings->AdCooldownGroups)
            .Forget();
    } catch (const std::exception& e) {
        CustomLogger::LogError(this,
                               "AdCooldownManager Initialize exception: " + Platform::DescribeException(e));
        OnInitializeError(0, ManagerErrorTypes::Default);
    }
}

// Both parameters are taken by value because the coroutine outlives the call that starts it. Only
// a weak pointer is held across the await, so a pending parse does not keep the manager alive.
Platform::Task<> AdCooldownManager::InitializeAsync(std::weak_ptr<AdCooldownManager> weakSelf,
                                                    std::string json) {
    ReadResult result;
    try {
        auto read = Platform::RunOnThreadPool([json = std::move(json)] {
            ReadResult read;
            // Parse errors must be caught inside the job: the handler around the await takes only
            // cancellation, so an escaping error would skip OnInitializeComplete.
            try {
                read.groups = Platform::JsonSerializer::Deserialize<AdCooldownsDTO>(json);
            } catch (const std::exception& e) {
                read.error = Platform::DescribeException(e);
            }
            return read;
        });
        result = co_await read;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    const auto self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        co_return;
    }
    if (!result.groups) {
        CustomLogger::LogError(self.get(), "Failed to Deserialize AdCooldownsDTO: " + result.error);
    }
    self->_cooldowns = std::move(result.groups);
    self->OnInitializeComplete();
}

Platform::Value AdCooldownManager::OnIsAdInCooldown(const Platform::ArgsPtr& args) {
    const auto placement = Utils::Extensions::GetNextArg<std::string>(args);
    const auto markAsShown = Utils::Extensions::GetNextArgAndDispose<bool>(args);
    return CheckIfAdPlacementIsInCooldown(placement, markAsShown);
}

int AdCooldownManager::GapSeconds(const AdCooldownDTO& group, int level) {
    int gap = DefaultGapSeconds;
    for (const auto& filter : group.Cooldowns) {
        if (!filter) {
            CustomLogger::Log(typeid(AdCooldownManager), "adcooldown filter is null, ignoring");
            continue;
        }
        // The comparison is strict and later matches overwrite earlier ones. With filters (Level
        // 0, 300 s) and (Level 10, 120 s), level 12 gives 120, level 10 gives 300 and level 0
        // keeps the default 600.
        if (filter->Level >= 0 && filter->Level < level) {
            gap = filter->Time;
        }
    }
    return gap;
}

bool AdCooldownManager::CheckIfAdPlacementIsInCooldown(const std::string& placement, bool markAsShown) {
    try {
        if (!_cooldowns) {
            return false;
        }
        const int level = EventManager::Instance().Request<int>(CoreEvents::Game::Request_CurrentGameLevel);
        for (auto& group : _cooldowns->AdCooldowns) {
            if (!group || !group->GroupPlacements) {
                CustomLogger::Log(
                    this, std::string("adcooldown or GroupPlacements is null, ignoring. is adCooldown "
                                      "null: ") +
                              (group ? "False" : "True") + " ");
                continue;
            }
            const auto& placements = *group->GroupPlacements;
            if (std::find(placements.begin(), placements.end(), placement) == placements.end()) {
                continue;
            }
            const auto now = Platform::DateTime::Now();
            if (group->GroupID.empty() || !_lastShownTimes.contains(group->GroupID)) {
                // A fresh id: two groups with one id in the settings keep their own timers.
                group->GroupID = Platform::Guid::NewGuid().ToString();
                // On first use StartInCooldown alone decides the answer. When it is set, even a
                // call that only asks starts the timer. When neither flag is set nothing is
                // stored, so the next check takes this branch again.
                if (markAsShown || group->StartInCooldown) {
                    _lastShownTimes[group->GroupID] = now;
                }
                return group->StartInCooldown;
            }
            const auto until = _lastShownTimes[group->GroupID].AddSeconds(GapSeconds(*group, level));
            const bool cooling = now < until;
            // A marking call during the cooldown leaves the timer alone, so repeated attempts do
            // not lengthen the wait.
            if (markAsShown && !cooling) {
                _lastShownTimes[group->GroupID] = now.AddSeconds(ShowMarginSeconds);
                return false;
            }
            return cooling;
        }
        return false;
    } catch (const std::exception& e) {
        CustomLogger::LogError(this,
                               "Error in CheckIfAdPlacementIsInCooldown: " + Platform::DescribeException(e));
        return false;
    }
}

} // namespace VIDazedize::Managers::AdCooldown
