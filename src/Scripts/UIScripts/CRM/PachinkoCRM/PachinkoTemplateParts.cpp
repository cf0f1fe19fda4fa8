/*
 * Assembles the widgets that the pachinko popups have in common: prize rows, plain images,
 * progress bars and timers. Each helper creates its object under the given parent through
 * PopupLayout, adds and wires the components, and returns the one the caller will drive, so a
 * builder can store it straight in a popup field. No state is kept between calls.
 */
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoTemplateParts.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

namespace ZiBPlatform::CRM::Pachinko {

using UI::Popups::PopupLayout;

std::shared_ptr<RewardContainer>
PachinkoTemplateParts::AddRewards(const std::shared_ptr<Platform::SceneObject>& parent,
                                  const std::string& name, Platform::Vector2 offset, Platform::Vector2 size,
                                  float fontSize) {
    auto root = PopupLayout::AddRect(parent, name, offset, size);
    auto row = root->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    row->SetSpacing(10.0f);
    row->SetChildAlignment(Platform::UI::TextAnchor::MiddleCenter);
    auto container = root->AddComponent<RewardContainer>();
    struct Slot {
        const char* name;
        CurrencyType currency;
        const char* format;
    };
    // The order of this list is both the order in the row and the order of the container's reward
    // groups. The slot name also names the objects, for example "Coins" and "CoinsPlus".
    for (const auto& slot : {Slot{"Coins", CurrencyType::PlayMoneyCoins, "{0} coins"},
                             Slot{"TicketsMajor", CurrencyType::TicketsMajor, "{0} tickets"},
                             Slot{"TicketsMinor", CurrencyType::TicketsMinor, "{0} tickets"},
                             Slot{"SilverBalls", CurrencyType::PachinkoBallsSilver, "{0} silver"},
                             Slot{"GoldBalls", CurrencyType::PachinkoBallsGold, "{0} gold"}}) {
        // The plus is created before its group because the row lays out its children in order,
        // which puts the sign to the left of the amount. Both start hidden, so a fresh row shows
        // nothing.
        auto plus = PopupLayout::AddText(root, std::string(slot.name) + "Plus", "+", fontSize, {0.0f, 0.0f},
                                         {fontSize, size.y});
        plus->gameObject().SetActive(false);
        // A group takes 1/2.5 of the row: for a width of 760 that is 304, so two groups with a 40
        // wide plus and two gaps of 10 need 668 and fit.
        auto group = PopupLayout::AddRect(root, slot.name, {0.0f, 0.0f}, {size.x / 2.5f, size.y});
        auto amount =
            PopupLayout::AddText(group, "Amount", "", fontSize, {0.0f, 0.0f}, {size.x / 2.5f, size.y});
        group->SetActive(false);
        RewardGroup entry;
        entry.Currency = slot.currency;
        entry.Plus = plus->gameObjectPtr();
        entry.Container = group;
        entry.Amount = amount;
        entry.AmountFormat = slot.format;
        container->_rewardGroups.push_back(std::move(entry));
    }
    return container;
}

std::shared_ptr<Platform::UI::Image>
PachinkoTemplateParts::AddImage(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                                Platform::Vector2 offset, Platform::Vector2 size, Platform::Color color) {
    auto image = PopupLayout::AddRect(parent, name, offset, size)->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    // Keeps a decorative image from catching taps meant for a control behind it.
    image->SetRaycastTarget(false);
    return image;
}

std::shared_ptr<UI::Utils::ProgressBar>
PachinkoTemplateParts::AddProgressBar(const std::shared_ptr<Platform::SceneObject>& parent,
                                      const std::string& name, Platform::Vector2 offset,
                                      Platform::Vector2 size, Platform::Color fill) {
    auto bar = PopupLayout::AddRect(parent, name, offset, size);
    bar->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1.0f});
    // The fill is as large as the bar and is cropped by its fill amount, not resized, so its size
    // never has to follow the progress.
    auto image = AddImage(bar, "Fill", {0.0f, 0.0f}, size, fill);
    image->SetType(Platform::UI::ImageType::Filled);
    image->SetFillMethod(Platform::UI::FillMethod::Horizontal);
    auto progress = bar->AddComponent<UI::Utils::ProgressBar>();
    progress->SetProgressFillImage(image);
    // Runs last so that it finds the fill image already set.
    progress->OnValidate();
    return progress;
}

std::shared_ptr<UI::Utils::TimerCounter>
PachinkoTemplateParts::AddTimer(const std::shared_ptr<Platform::SceneObject>& parent,
                                Platform::Vector2 offset, Platform::Vector2 size, float fontSize) {
    auto text = PopupLayout::AddText(parent, "Timer", "", fontSize, offset, size);
    text->SetRichText(true);
    // The counter lives on the text's own object, so the two are shown, hidden and destroyed
    // together.
    auto timer = text->gameObject().AddComponent<UI::Utils::TimerCounter>();
    timer->SetTimerText(text);
    return timer;
}

} // namespace ZiBPlatform::CRM::Pachinko
