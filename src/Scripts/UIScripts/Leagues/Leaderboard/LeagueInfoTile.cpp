/*
 * Builds a compact league tile and sets its look from two flags, locked and completed. Both Setup
 * overloads pass the flags to SetOverlays; the definition one then writes the names and the
 * length, the instance one starts a countdown. Names and length text come from LeagueInfoHeader's
 * static helpers, so tile and header word a league alike.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoTile.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using VIDazedize::Utils::CustomLogger;

std::shared_ptr<LeagueInfoTile> LeagueInfoTile::Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                       const std::string& name, float offsetX,
                                                       float offsetY) {
    auto root = PopupLayout::AddRect(parent, name, {offsetX, offsetY}, {Width, Height});
    auto tile = root->AddComponent<LeagueInfoTile>();
    // Each overlay covers the whole tile, so its raycasts are off to let touches through. All of
    // them start hidden and stay so until a Setup call picks the state.
    const auto overlay = [&](const char* overlayName, Platform::Color colour) {
        auto object = PopupLayout::AddRect(root, overlayName, {0.0f, 0.0f}, {Width, Height});
        auto image = object->AddComponent<Platform::UI::Image>();
        image->SetColor(colour);
        image->SetRaycastTarget(false);
        object->SetActive(false);
        return object;
    };
    tile->_activeUnderview = overlay("ActiveUnderview", {0.98f, 0.78f, 0.25f, 1.0f});
    root->AddComponent<Platform::UI::Image>()->SetColor({0.22f, 0.27f, 0.45f, 1.0f});
    tile->_titleText = PopupLayout::AddText(root, "Title", "", 40.0f, {0.0f, 80.0f}, {Width - 20.0f, 60.0f});
    tile->_subTitleText =
        PopupLayout::AddText(root, "SubTitle", "", 30.0f, {0.0f, 30.0f}, {Width - 20.0f, 40.0f});
    tile->_timeText = PopupLayout::AddText(root, "Time", "", 30.0f, {0.0f, -60.0f}, {Width - 20.0f, 40.0f});
    // The countdown writes to the same text as DisplayLength, unlike the header, which has a
    // separate object for each.
    tile->_timerCounter = tile->_timeText->gameObject().AddComponent<Utils::TimerCounter>();
    tile->_timerCounter->SetTimerText(tile->_timeText);
    tile->_timerDarkener = overlay("TimerDarkener", {0.0f, 0.0f, 0.0f, 0.35f});
    tile->_completedOverview = overlay("CompletedOverview", {0.2f, 0.6f, 0.3f, 0.45f});
    tile->_lockedOverview = overlay("LockedOverview", {0.0f, 0.0f, 0.0f, 0.55f});
    tile->_activeOverview = overlay("ActiveOverview", {1.0f, 1.0f, 1.0f, 0.1f});
    return tile;
}

Platform::DateTime LeagueInfoTile::GetCurrentTime() {
    return LeagueInfoHeader::GetCurrentTime();
}

// Completed wins over locked: with both set, the completed overlay and the darkener show and the
// locked one stays off. With neither set, just the two active pieces show. Each object is set on
// every call, so nothing is left over from an earlier state.
void LeagueInfoTile::SetOverlays(bool locked, bool completed) {
    const auto show = [](const std::shared_ptr<Platform::SceneObject>& object, bool shown) {
        if (object) {
            object->SetActive(shown);
        }
    };
    show(_completedOverview, completed);
    show(_lockedOverview, locked && !completed);
    show(_timerDarkener, locked || completed);
    show(_activeOverview, !locked && !completed);
    show(_activeUnderview, !locked && !completed);
}

void LeagueInfoTile::Setup(const std::shared_ptr<LeagueDefinition>& definition, bool locked, bool completed) {
    if (!definition) {
        CustomLogger::LogError(this, "LeagueDTO is null");
        return;
    }
    SetOverlays(locked, completed);
    // The tile has no icon piece, so null is passed and the icon step is skipped.
    LeagueInfoHeader::ApplyCommonData(*definition, _titleText.get(), _subTitleText.get(), nullptr);
    DisplayLength(definition->DurationType, definition->DurationMinutes);
}

// Reads just the end date from the instance. Title and subtitle keep what they had, so they have
// to come from the definition overload.
void LeagueInfoTile::Setup(const std::shared_ptr<LeagueInstance>& instance, bool locked, bool completed) {
    if (!instance) {
        CustomLogger::LogError(this, "LeagueDTO is null");
        return;
    }
    SetOverlays(locked, completed);
    if (_timerCounter) {
        _timerCounter->SetCustomTimeMethod(&LeagueInfoTile::GetCurrentTime);
        _timerCounter->SetupCounter();
        _timerCounter->StartTimer(instance->EndDate, nullptr, false, true);
    }
}

// The number is in units of the type, as LengthText expects: 2 with Day shows "48 Hour".
void LeagueInfoTile::DisplayLength(TGDataAccess::Models::League::DurationType type, int minutes) {
    if (_timeText) {
        _timeText->SetText(LeagueInfoHeader::LengthText(type, minutes));
    }
}

} // namespace ZiBPlatform::UI::Leagues
