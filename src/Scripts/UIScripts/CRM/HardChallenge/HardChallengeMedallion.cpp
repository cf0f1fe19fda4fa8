/*
 * Drives lobby medallions that can be locked: a press on the lock fades in a tooltip naming the
 * required level, which fades out again after a timeout. The level comes from an event request or
 * from the content's locked state. The hard challenge medallion builds on this and chooses in Init
 * between the locked look and a progress fill for its league. LockedLevelOf and the button parsing
 * throw on malformed content; their callers catch, log and fall back, so bad data does not stop
 * the setup.
 */
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Managers/League/MedallionInfo.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace ZiBPlatform::UI::CRM {

using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::CRM::CRMContentDTO;
using VIDazedize::Utils::CustomLogger;

namespace {

using Platform::Text::EqualsIgnoreCase;

} // namespace

// ---- LockedTooltipMedallion

std::optional<int> LockedTooltipMedallion::LockedLevelOf(const CRMContentDTO& content) {
    // No alternate states, or none with the wanted name, gives an empty result, which is distinct
    // from a malformed locked state, which throws. The first state whose name matches, ignoring
    // case, decides; only its first filter is read.
    if (!content.CRMAlternateStates) {
        return std::nullopt;
    }
    for (const auto& state : *content.CRMAlternateStates) {
        if (!EqualsIgnoreCase(state.Name, "lockedstate")) {
            continue;
        }
        if (!state.Filters || state.Filters->empty()) {
            throw std::invalid_argument("the locked state has no filter");
        }
        const auto& value = state.Filters->front().Value;
        int level = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), level);
        // The whole value has to be a number. "12" gives 12, while "12a" stops the parser before
        // the end, " 12" fails on the space and a number too large for int sets the error.
        if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
            throw std::invalid_argument("the locked state's level is no integer");
        }
        return level;
    }
    return std::nullopt;
}

void LockedTooltipMedallion::Init(std::shared_ptr<CRMContentDTO> content) {
    CRMBannerBase::Init(std::move(content));
    if (_autoStart) {
        SetupLockBtn();
    }
}

void LockedTooltipMedallion::SetTooltipText(const std::string& level) {
    if (_tooltipText) {
        _tooltipText->SetText(TooltipPrefix + level);
    }
}

void LockedTooltipMedallion::WireLock() {
    // Awake, Init and SetLockedState can all get here for one medallion. The flag keeps it to a
    // single listener; without it one press would call ShowTooltip several times.
    if (_lockButton && !_lockWired) {
        _lockWired = true;
        _lockButton->onClick().AddListener([this] { ShowTooltip(); });
    }
}

void LockedTooltipMedallion::SetupLockBtn() {
    WireLock();
    // A request key takes precedence: the content is not consulted even when
    // _lockedLevelFromContent is set.
    if (!_lockedLevelRequestKey.empty()) {
        const VIDazedize::Managers::EventKey key{std::string_view(_lockedLevelRequestKey)};
        SetTooltipText(EventManager::Instance().Request<std::string>(key));
        return;
    }
    if (!_lockedLevelFromContent || !_content) {
        return;
    }
    // When the content has no locked state or a malformed one, the tooltip keeps the text it had.
    try {
        if (const auto level = LockedLevelOf(*_content)) {
            SetTooltipText(std::to_string(*level));
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("LockedTooltipMedallion locked level exception: {0}",
                                                 Platform::DescribeException(error)));
    }
}

void LockedTooltipMedallion::ShowTooltip() {
    auto group = _tooltipCanvasGroup;
    if (!group) {
        return;
    }
    // Both fades are registered under the group, so a new press cancels a running fade or a
    // waiting fade-out first. Otherwise an old fade-out could hide the tooltip that was just
    // reopened.
    Platform::Tweens::Kill(group.get());
    const float timeout = _tooltipTimeout;
    ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, 1.0f, TooltipFadeSeconds, group.get())
        ->SetUpdate(true)
        ->OnComplete([group, timeout] {
            ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, 0.0f, TooltipFadeSeconds, group.get())
                ->SetDelay(timeout)
                ->SetUpdate(true);
        });
}

// ---- HardChallengeMedallion

void HardChallengeMedallion::Awake() {
    LockedTooltipMedallion::Awake();
    if (_isLocked) {
        SetupLockBtn();
    }
}

void HardChallengeMedallion::Init(std::shared_ptr<CRMContentDTO> content) {
    // The base step stores the content that both state methods read, so it has to come first. With
    // _autoStart it may also set a tooltip text, which SetLockedState then replaces.
    LockedTooltipMedallion::Init(std::move(content));
    if (_isLocked) {
        SetLockedState();
    } else {
        SetDefaultState();
    }
}

void HardChallengeMedallion::OnButtonPressed(const VIDazedize::UI::UIButtonData& data) {
    // While locked, the press is answered with the tooltip and does not reach the base class, so
    // the button's normal action is not run.
    if (_isLocked) {
        ShowTooltip();
        return;
    }
    LockedTooltipMedallion::OnButtonPressed(data);
}

int HardChallengeMedallion::LockedLevel(const CRMContentDTO* content) {
    // The default stays in force when there is no content, no locked state or an unreadable level,
    // so the caller always has a number to show.
    int level = DefaultLockedLevel;
    if (!content) {
        return level;
    }
    try {
        if (const auto found = LockedLevelOf(*content)) {
            level = *found;
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("HardChallengeMedallion locked level exception: {0}",
                                                 Platform::DescribeException(error)));
    }
    return level;
}

LeagueLevel HardChallengeMedallion::LeagueOf(const CRMContentDTO* content) {
    std::optional<LeagueLevel> league;
    const auto* body = content && content->Content ? content->Content->LiveOpsCrmContent.get() : nullptr;
    if (body && body->Buttons()) {
        // The loop does not stop at a match, so with two readable "ctabutton" entries the later
        // one decides. An entry that fails to parse is logged and leaves an earlier result in
        // place.
        for (const auto& button : *body->Buttons()) {
            if (!EqualsIgnoreCase(button.Name, "ctabutton")) {
                continue;
            }
            try {
                league = Platform::JsonSerializer::Deserialize<MedallionInfo>(button.EventArgs).LeagueType;
            } catch (const std::exception& error) {
                CustomLogger::LogError(this,
                                       fmt::format("HardChallengeMedallion medallion info exception: {0}",
                                                   Platform::DescribeException(error)));
            }
        }
    }
    // The template's own league is used when no button supplied one.
    return league.value_or(_leagueLevel);
}

void HardChallengeMedallion::SetLockedState() {
    // A medallion locked after its creation still answers its lock.
    WireLock();
    SetTooltipText(std::to_string(LockedLevel(_content.get())));
}

void HardChallengeMedallion::SetDefaultState() {
    const auto league = LeagueOf(_content.get());
    // The league is passed as the request's argument, so the fill shows the progress of the league
    // found in the content, not necessarily the template's.
    const float progress = EventManager::Instance().Request<float>(
        CoreEvents::LiveopLeague::Request_LiveOpCompletionProgress, league);
    if (_progressFill) {
        _progressFill->SetFillAmount(FillFor(progress));
    }
}

} // namespace ZiBPlatform::UI::CRM
