/*
 * Turns one mission into what a rung displays. The model's Of reduces the mission to a state, a
 * text and its winnings; Setup then draws that model, choosing between a single prize and the
 * reward container by how many prizes PrizesOf finds. Setup can run again on the same slot, so
 * each path sets both prize displays.
 */
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestMissionSlot.h"

#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Popups::VideoQuest {

using VIDazedize::DailyMission::DailyMissionData;
using VIDazedize::DailyMission::DailyMissionSetWinnings;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::FeaturePrizeType;
using VIDazedize::Managers::Rewards::LocalFeaturePrize;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

} // namespace

VideoQuestMissionSlotModel VideoQuestMissionSlotModel::Of(const DailyMissionData& mission) {
    VideoQuestMissionSlotModel model;
    model.TargetText = mission.Title.value_or("");
    model.Winnings = mission.Winnings.value_or(DailyMissionSetWinnings{});
    if (mission.Completed) {
        model.State = SlotState::Completed;
    }
    // Tested after Completed, so collected wins when both hold. A missing Collected reads as not
    // collected: a completed mission without it stays in the Completed state.
    if (mission.Collected.value_or(false)) {
        model.State = SlotState::Collected;
        // The alternative title is used only once the prize is collected; a missing or empty one
        // leaves the normal title in place.
        if (mission.TitleCompleted && !mission.TitleCompleted->empty()) {
            model.TargetText = *mission.TitleCompleted;
        }
    }
    return model;
}

// Zero and negative amounts give no entry, and the order is fixed as coins, minor, major. Winnings
// of 500 coins, 0 minor and 2 major tickets give two prizes, so Setup uses the container.
std::vector<LocalFeaturePrize> VideoQuestMissionSlot::PrizesOf(const DailyMissionSetWinnings& winnings) {
    std::vector<LocalFeaturePrize> prizes;
    const auto add = [&prizes](const Platform::Decimal& amount, FeaturePrizeType type) {
        if (amount > Platform::Decimal(0)) {
            LocalFeaturePrize prize;
            prize.SetType(type);
            prize.SetValue(amount);
            prizes.push_back(prize);
        }
    };
    add(winnings.Coins, FeaturePrizeType::Coins);
    add(winnings.TicketsMinor, FeaturePrizeType::TicketsMinor);
    add(winnings.TicketsMajor, FeaturePrizeType::TicketsMajor);
    return prizes;
}

void VideoQuestMissionSlot::Setup(const VideoQuestMissionSlotModel& model) {
    using State = VideoQuestMissionSlotModel::SlotState;
    _model = model;
    if (_targetText) {
        _targetText->SetText(model.TargetText);
    }
    if (_middleText) {
        // Completed and collected share one text; the containers below tell them apart.
        _middleText->SetText(model.State == State::Normal ? DefaultMiddleText : CompletedMiddleText);
    }
    SetActiveIfPresent(_completedContainer, model.State == State::Completed);
    SetActiveIfPresent(_collectedContainer, model.State == State::Collected);

    const auto prizes = PrizesOf(model.Winnings);
    if (prizes.size() > 1) {
        SetActiveIfPresent(SinglePrizeContainer, false);
        if (_rewardsSlot) {
            _rewardsSlot->SetRewards(std::optional<std::vector<LocalFeaturePrize>>(prizes));
        }
        return;
    }
    if (prizes.size() != 1) {
        // Nothing to pay: neither the single prize nor the container shows anything.
        SetActiveIfPresent(SinglePrizeContainer, false);
        if (_rewardsSlot) {
            _rewardsSlot->SetRewards(std::optional<std::vector<LocalFeaturePrize>>{});
        }
        return;
    }
    SetActiveIfPresent(SinglePrizeContainer, true);
    if (_rewardsSlot) {
        // The container is emptied even though it is not used here, since an earlier Setup may
        // have left several rewards in it.
        _rewardsSlot->SetRewards(std::optional<std::vector<LocalFeaturePrize>>{});
    }
    // Exactly one prize is left at this point, which is what makes front() valid.
    const auto currency = prizes.front().TypeAsCurrency();
    if (SinglePrizeAmount) {
        SinglePrizeAmount->SetText(fmt::format("x{0}", VIDazedize::Utils::StringCustomFormats::FormatCurrency(
                                                           currency, prizes.front().Value(), false)));
    }
    if (SinglePrizeImage) {
        // Minor tickets are the fallback: whatever is neither coins nor major tickets gets that
        // sprite, so a new currency in PrizesOf needs its own case here.
        const std::string& sprite = currency == CurrencyType::PlayMoneyCoins ? _coinSprite
                                    : currency == CurrencyType::TicketsMajor ? _ticketMajorSprite
                                                                             : _ticketMinorSprite;
        SinglePrizeImage->LoadSprite(sprite);
    }
}

} // namespace ZiBPlatform::UI::Popups::VideoQuest
