/*
 * Builds the parts of one passport page under a given scene object and switches between its three
 * prize looks. Build creates the title, the stamp images and the prize area, then selects the
 * in-progress look. The order of StampImages matters, since the screen matches images to stamps by
 * index. ShowPrizeState leaves the two reward containers alone; whoever fills the page has to
 * switch those as well.
 */
#include "Scripts/UIScripts/Screens/Lobby/PageDisplay.h"

#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include <string>

namespace ZiBPlatform::UI {

using Popups::PopupLayout;

namespace {

std::shared_ptr<RewardContainer> AddRewards(const std::shared_ptr<Platform::SceneObject>& parent,
                                            const char* name, Platform::Vector2 offset) {
    auto object = Platform::Templates::Instantiate(RewardContainer::TemplateKey, &parent->transform());
    if (!object) {
        // Without the reward template the page has no container, so users of the two container
        // members check for null.
        return nullptr;
    }
    object->SetName(name);
    // The template's root must carry a RectTransform, because the result is used directly.
    Platform::UI::RectTransform::Of(*object)->SetAnchoredPosition(offset);
    return object->GetComponent<RewardContainer>();
}

} // namespace

std::shared_ptr<PageDisplay> PageDisplay::Build(const std::shared_ptr<Platform::SceneObject>& page) {
    auto display = page->AddComponent<PageDisplay>();
    const Platform::Color ink(0.25f, 0.2f, 0.15f);
    display->PageTitle = PopupLayout::AddText(page, "PageTitle", "", PopupLayout::TitleFontSize * 0.75f,
                                              {0.0f, 260.0f}, {420.0f, 80.0f});
    display->PageTitle->SetColor(ink);
    // Three rows of two slots; the placements scatter each stamp about its place.
    for (int i = 0; i < StampSlotCount; ++i) {
        // The column comes from i % 2 and the row from the integer division i / 2: slot 3 lands at
        // (105, 10) and slot 5 at (105, -120).
        const Platform::Vector2 place{i % 2 == 0 ? -105.0f : 105.0f, 140.0f - 130.0f * (i / 2)};
        // The holder keeps the grid place while the stamp inside it is shifted and turned, so a
        // saved offset is relative to its slot.
        auto holder = PopupLayout::AddRect(page, "StampSlot" + std::to_string(i), place, {120.0f, 120.0f});
        auto stamp = PopupLayout::AddRect(holder, "Stamp", {0.0f, 0.0f}, {110.0f, 110.0f});
        auto image = stamp->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        image->SetRaycastTarget(false);
        display->StampImages.push_back(image);
    }
    auto prizes = PopupLayout::AddRect(page, "Prizes", {0.0f, -240.0f}, {440.0f, 140.0f});
    display->InProgressState =
        PopupLayout::AddText(prizes, "InProgressState", "Finish every level to earn",
                             PopupLayout::BodyFontSize * 0.6f, {0.0f, 45.0f}, {420.0f, 40.0f})
            ->gameObject()
            .shared_from_this();
    display->CompletedState =
        PopupLayout::AddText(prizes, "CompletedState", "Claimed", PopupLayout::BodyFontSize * 0.6f,
                             {0.0f, 45.0f}, {420.0f, 40.0f})
            ->gameObject()
            .shared_from_this();
    display->ClaimState = PopupLayout::AddRect(prizes, "ClaimState", {0.0f, 0.0f}, {440.0f, 140.0f});
    for (const auto& state : {display->InProgressState, display->CompletedState}) {
        state->GetComponent<Platform::UI::Text>()->SetColor(ink);
    }
    // A child of ClaimState, so it shows and hides with that look and needs no switch of its own.
    display->ClaimPrizeBtn = PopupLayout::AddButton(display->ClaimState, "ClaimPrizeBtn", "Claim",
                                                    {120.0f, -25.0f}, {180.0f, 80.0f});
    // Both containers lie on the same spot; one of them at most should be active.
    display->RewardContainerActive = AddRewards(prizes, "RewardContainerActive", {-80.0f, -25.0f});
    display->RewardContainerInactive = AddRewards(prizes, "RewardContainerInactive", {-80.0f, -25.0f});
    display->ShowPrizeState(PrizeState::InProgress);
    return display;
}

// One call sets all three looks, so the previous one is switched off without being remembered.
void PageDisplay::ShowPrizeState(PrizeState state) {
    if (InProgressState) {
        InProgressState->SetActive(state == PrizeState::InProgress);
    }
    if (ClaimState) {
        ClaimState->SetActive(state == PrizeState::Claim);
    }
    if (CompletedState) {
        CompletedState->SetActive(state == PrizeState::Completed);
    }
}

} // namespace ZiBPlatform::UI
