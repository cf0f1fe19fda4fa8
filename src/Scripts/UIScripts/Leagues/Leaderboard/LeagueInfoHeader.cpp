/*
 * Builds a league's header and fills it in one of two modes. Setup with an instance shows a
 * countdown to its end date, and Setup with a definition shows a fixed length text; both pass
 * through SetCommonData for the names, icon and colours. The two modes use separate objects in the
 * same spot, so each Setup switches one on and the other off. ApplyCommonData and LengthText are
 * static and keep no state, so other league views can use them without a header.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using TGDataAccess::Models::League::DurationType;
using TGDataAccess::Models::League::LeagueGroups;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::UserDataSettingsBase;
using VIDazedize::Utils::CustomLogger;

// The border is the root's own image: the background is 12 smaller each way and centred, which
// leaves a rim of 6 on each side. The texts are placed to start where the sunburst ends. At width
// 1000 the sunburst is centred at -390 and reaches -290, and the title, 700 wide and centred at
// 60, starts at -290 too.
std::shared_ptr<LeagueInfoHeader>
LeagueInfoHeader::Create(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                         float offsetY, float width) {
    constexpr float Height = 220.0f;
    auto root = PopupLayout::AddRect(parent, name, {0.0f, offsetY}, {width, Height});
    auto header = root->AddComponent<LeagueInfoHeader>();
    header->_borderImage = root->AddComponent<Platform::UI::Image>();
    header->_borderImage->SetRaycastTarget(false);
    auto background = PopupLayout::AddRect(root, "Background", {0.0f, 0.0f}, {width - 12.0f, Height - 12.0f});
    header->_bgImage = background->AddComponent<Platform::UI::Image>();
    header->_bgImage->SetRaycastTarget(false);
    header->_bgGradient = background->AddComponent<Platform::UI::Gradient>();
    auto sunburst = PopupLayout::AddRect(root, "Sunburst", {-width / 2.0f + 110.0f, 0.0f}, {200.0f, 200.0f});
    header->_sunburst = sunburst->AddComponent<Platform::UI::Image>();
    header->_sunburst->SetRaycastTarget(false);
    auto icon = PopupLayout::AddRect(root, "Icon", {-width / 2.0f + 110.0f, 0.0f}, {150.0f, 150.0f});
    header->_iconImage = icon->AddComponent<VIDazedize::UI::Utils::CustomImage>();
    header->_iconImage->SetRaycastTarget(false);
    header->_titleText =
        PopupLayout::AddText(root, "Title", "", 56.0f, {60.0f, 45.0f}, {width - 300.0f, 80.0f});
    header->_titleText->SetRichText(false);
    header->_subTitleText =
        PopupLayout::AddText(root, "SubTitle", "", 36.0f, {60.0f, -10.0f}, {width - 300.0f, 50.0f});
    header->_lengthSceneObject =
        PopupLayout::AddRect(root, "Length", {60.0f, -65.0f}, {width - 300.0f, 50.0f});
    header->_lengthText = PopupLayout::AddText(header->_lengthSceneObject, "LengthText", "", 36.0f,
                                               {0.0f, 0.0f}, {width - 300.0f, 50.0f});
    // Takes the same position and size as the length object, so the two must not be shown
    // together. The timer starts hidden, and Setup swaps them when a running league is shown.
    header->_timerSceneObject = PopupLayout::AddRect(root, "Timer", {60.0f, -65.0f}, {width - 300.0f, 50.0f});
    auto timerText = PopupLayout::AddText(header->_timerSceneObject, "TimerText", "", 36.0f, {0.0f, 0.0f},
                                          {width - 300.0f, 50.0f});
    header->_timerCounter = timerText->gameObject().AddComponent<Utils::TimerCounter>();
    header->_timerCounter->SetTimerText(timerText);
    header->_timerSceneObject->SetActive(false);
    return header;
}

// Static, so it can be handed to a timer as its clock without tying the timer to a header's
// lifetime. Time comes from the network time request, not from the device clock.
Platform::DateTime LeagueInfoHeader::GetCurrentTime() {
    return EventManager::Instance().Request<Platform::DateTime>(CoreEvents::Time::Request_NetworkTime);
}

// An instance without a definition is refused as well, since the names and colours come from
// there. The check comes before any change, so a refused call leaves the header as it was.
void LeagueInfoHeader::Setup(const std::shared_ptr<LeagueInstance>& instance) {
    if (!instance || !instance->LeagueDefinition) {
        CustomLogger::LogError(this, "LeagueDTO is null");
        return;
    }
    if (_timerSceneObject) {
        _timerSceneObject->SetActive(true);
    }
    if (_lengthSceneObject) {
        _lengthSceneObject->SetActive(false);
    }
    if (_timerCounter) {
        _timerCounter->SetCustomTimeMethod(&LeagueInfoHeader::GetCurrentTime);
        _timerCounter->SetupCounter();
        _timerCounter->StartTimer(instance->EndDate, nullptr, false, false);
    }
    SetCommonData(*instance->LeagueDefinition);
}

void LeagueInfoHeader::Setup(const std::shared_ptr<LeagueDefinition>& definition) {
    if (!definition) {
        CustomLogger::LogError(this, "LeagueDTO is null");
        return;
    }
    SetCommonData(*definition);
    if (_timerSceneObject) {
        _timerSceneObject->SetActive(false);
    }
    if (_lengthSceneObject) {
        _lengthSceneObject->SetActive(true);
    }
    DisplayLength(definition->DurationType, definition->DurationMinutes);
}

void LeagueInfoHeader::ApplyCommonData(const LeagueDefinition& definition, Platform::UI::Text* title,
                                       Platform::UI::Text* subTitle,
                                       VIDazedize::UI::Utils::CustomImage* icon) {
    const auto& layout = definition.VisualLayout;
    if (title) {
        // Configuration text is shown as typed.
        title->SetRichText(false);
        title->SetText(definition.LevelName());
    }
    if (subTitle) {
        // A definition without a visual layout is labelled as a league, not a tournament.
        const bool tutorial = layout && layout->LeagueGroups == LeagueGroups::Tutorial;
        subTitle->SetText(tutorial ? TournamentText : LeagueText);
    }
    // With an empty asset key the icon keeps the sprite it already has.
    if (icon && layout && !layout->LeaderboardAssetKey.empty()) {
        icon->TryLoadSprite(layout->LeaderboardAssetKey);
    }
}

void LeagueInfoHeader::SetCommonData(const LeagueDefinition& definition) {
    ApplyCommonData(definition, _titleText.get(), _subTitleText.get(), _iconImage.get());
    const auto& layout = definition.VisualLayout;
    if (!layout) {
        return;
    }
    // One variable serves the three parses below, and each result is used just when its own parse
    // succeeds. A colour that can't be parsed therefore leaves its piece as it was, and one bad
    // value doesn't stop the others.
    Platform::Color colour;
    if (UserDataSettingsBase::TryParseHtmlColor(layout->BorderColor, colour)) {
        if (_borderImage) {
            _borderImage->SetColor(colour);
        }
        if (_sunburst) {
            _sunburst->SetColor(colour);
        }
    }
    if (_bgImage && UserDataSettingsBase::TryParseHtmlColor(layout->BGPrimaryColour, colour)) {
        _bgImage->SetColor(colour);
    }
    if (_bgGradient && UserDataSettingsBase::TryParseHtmlColor(layout->BGSecondaryColor, colour)) {
        _bgGradient->SetColor2(colour);
    }
}

// Despite its name, minutes counts units of the given type: 3 with Day is 4320 minutes and gives
// "72 Hour". The casts come before the multiplications so that these run in 64 bits; in a 32-bit
// int, 49711 months of 43200 minutes would already overflow.
std::string LeagueInfoHeader::LengthText(DurationType type, int minutes) {
    long long totalMinutes = 0;
    switch (type) {
    case DurationType::CustomMinutes:
        totalMinutes = minutes;
        break;
    case DurationType::Day:
        totalMinutes = static_cast<long long>(minutes) * 24 * 60;
        break;
    case DurationType::Week:
        totalMinutes = static_cast<long long>(minutes) * 7 * 24 * 60;
        break;
    case DurationType::Month:
        totalMinutes = static_cast<long long>(minutes) * 30 * 24 * 60;
        break;
    default:
        // A type not listed above counts as one week, whatever the number, and so reads "Weekly".
        totalMinutes = 7LL * 24 * 60;
        break;
    }
    // Whole days are compared, so 10080 minutes is 7 days and weekly, while 10079 is 6 days and
    // falls through to "167 Hour". Below that, hours are rounded down too: 90 minutes gives "1
    // Hour", 59 gives "59 Min" and 0 gives "0 Min".
    if (totalMinutes / (24 * 60) >= 7) {
        return WeeklyText;
    }
    const long long hours = totalMinutes / 60;
    if (hours >= 1) {
        return fmt::format(HourFormat, hours);
    }
    return fmt::format(MinFormat, totalMinutes);
}

void LeagueInfoHeader::DisplayLength(DurationType type, int minutes) {
    if (_lengthText) {
        _lengthText->SetText(LengthText(type, minutes));
    }
}

} // namespace ZiBPlatform::UI::Leagues
