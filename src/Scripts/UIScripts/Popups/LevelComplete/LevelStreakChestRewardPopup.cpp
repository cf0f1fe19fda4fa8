/*
 * Builds the chest reward popup in two stages. RegisterTemplate files a builder that lays out the
 * panel and stores the image and amount text in the component; Initialize later fills those two
 * parts from the DTO. Both follow the DTO's RewardType, so the icon and the formatted amount
 * belong to the same currency.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LevelStreakChestRewardPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/Util/StringCustomFormats.h"

namespace ZiBPlatform::UI::Popups {

using VIDazedize::Utils::StringCustomFormats;

void LevelStreakChestRewardPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::LevelStreakChestReward,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<LevelStreakChestRewardPopup>();
            const Platform::Vector2 size(700.0f, 700.0f);
            auto panel = PopupLayout::AddPanel(root, "Panel", size);
            PopupLayout::AddText(panel, "Title", "Chest reward", PopupLayout::TitleFontSize, {0.0f, 250.0f},
                                 {640.0f, 110.0f});
            // Initialize reaches the image and the amount text through these fields, not by object
            // name, so a part whose field is left unset stays as the template built it.
            popup->_rewardImage = PopupLayout::AddRect(panel, "RewardImage", {0.0f, 40.0f}, {220.0f, 220.0f})
                                      ->AddComponent<VIDazedize::UI::Utils::CustomImage>();
            popup->_rewardAmount = PopupLayout::AddText(
                panel, "RewardAmount", "x0", PopupLayout::TitleFontSize, {0.0f, -120.0f}, {600.0f, 110.0f});
            popup->SetCloseBtn(
                PopupLayout::AddButton(panel, "CloseBtn", "OK", {0.0f, -260.0f}, {400.0f, 120.0f}));
        });
}

void LevelStreakChestRewardPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    // CastDTO takes no arguments, so the base Initialize has to receive args first.
    const auto dto = CastDTO<LevelStreakChestRewardDTO>();
    if (_rewardAmount) {
        // Replaces the whole "x0" placeholder: a formatted amount of "50" shows as "x50".
        _rewardAmount->SetText(
            "x" + StringCustomFormats::FormatCurrency(dto->RewardType, dto->RewardAmount, false));
    }
    if (_rewardImage) {
        _rewardImage->LoadSprite(StringCustomFormats::GetCurrencyIconAssetKey(dto->RewardType));
    }
}

} // namespace ZiBPlatform::UI::Popups
