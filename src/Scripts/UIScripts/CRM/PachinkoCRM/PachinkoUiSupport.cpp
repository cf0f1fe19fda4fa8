/*
 * Gives the pachinko screen and popups their shared feedback and prize handling. The refusal
 * effect is made of independent tweens on whatever widgets the caller passes. For prizes, Claim
 * asks the journey manager over the event bus, and its list can go on to FlyPrizes, which requests
 * one currency fly-up per prize. Nothing is stored here between calls.
 */
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoUiSupport.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

namespace ZiBPlatform::CRM::Pachinko {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

namespace {

// Three blinks from the image's own colour to `to` and back.
void Blink(const std::shared_ptr<Platform::UI::Image>& image, Platform::Color to, float delaySeconds) {
    if (!image) {
        return;
    }
    // A blink still running ends first, so it is not taken for the image's own colour.
    Platform::Tweens::Kill(image.get(), true);
    // Read now, not when a delayed sequence begins, so this is the colour every blink returns to.
    // One blink lasts 0.05 + 0.25 + 0.5 = 0.8 seconds, three last 2.4, plus the delay.
    const Platform::Color from = image->color();
    Platform::UI::Image* raw = image.get();
    auto sequence = Platform::Tweens::Sequence();
    for (int i = 0; i < PachinkoUiSupport::Blinks; ++i) {
        sequence->Append(Platform::Tweens::To<Platform::Color>(
            *image, [raw] { return raw->color(); }, [raw](Platform::Color c) { raw->SetColor(c); }, to,
            PachinkoUiSupport::BlinkInSeconds));
        sequence->AppendInterval(PachinkoUiSupport::BlinkHoldSeconds);
        sequence->Append(Platform::Tweens::To<Platform::Color>(
            *image, [raw] { return raw->color(); }, [raw](Platform::Color c) { raw->SetColor(c); }, from,
            PachinkoUiSupport::BlinkOutSeconds));
    }
    // Ties the whole sequence to the image, which is how the Kill above finds a blink that is
    // still running.
    sequence->SetTarget(image.get());
    if (delaySeconds > 0.0f) {
        sequence->PrependInterval(delaySeconds);
    }
}

} // namespace

void PachinkoUiSupport::PlayNotEnoughBalls(const std::shared_ptr<Platform::UI::Image>& socket,
                                           const std::shared_ptr<Platform::UI::Image>& redGlow,
                                           Platform::Transform* shaken, float delaySeconds) {
    Blink(socket, Platform::Color(1.0f, 0.8f, 0.8f, 1.0f), delaySeconds);
    if (redGlow) {
        // Only the alpha differs from the glow's own colour, so reading it during an earlier blink
        // still gives the right target.
        auto full = redGlow->color();
        full.a = 1.0f;
        Blink(redGlow, full, delaySeconds);
    }
    if (shaken) {
        // Turns about the z axis only, so the widget rocks in the plane of the screen.
        auto punch = Platform::Tweens::PunchRotation(*shaken, {0.0f, 0.0f, ShakeDegrees}, ShakeSeconds,
                                                     ShakeVibrato, 1.0f);
        if (delaySeconds > 0.0f) {
            punch->SetDelay(delaySeconds);
        }
    }
}

void PachinkoUiSupport::PushInfoPopup(int overPriority) {
    auto dto = std::make_shared<VIDazedize::UI::Managers::Popups::PopupBaseDTO>();
    // One above the popup it covers: over a priority of 5 the information popup gets 6.
    dto->Priority = overPriority + 1;
    dto->PushThisOverCurrentElement = true;
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushPopup, std::string("PachinkoInfoPopup"),
                                     dto);
}

std::optional<PachinkoUiSupport::Prizes> PachinkoUiSupport::Claim(VIDazedize::Managers::EventKey key,
                                                                  const std::string& journeyId) {
    Platform::Value answer;
    EventManager::Instance().Request(key, answer, Platform::Args::Of(std::string(journeyId)));
    // Peek gives null when the answer does not hold a prize list, and that becomes nullopt. An
    // empty list that was answered is still a value, so callers should test the two cases apart.
    if (const auto* prizes = answer.Peek<Prizes>()) {
        return *prizes;
    }
    return std::nullopt;
}

int PachinkoUiSupport::FlyPrizes(const Prizes& prizes, const RewardContainer* from, const FlyUp& options) {
    auto& bus = EventManager::Instance();
    int started = 0;
    for (const auto& prize : prizes) {
        // Caught per prize, so one that fails is logged and the rest still fly.
        try {
            const VIDazedize::Managers::Rewards::LocalFeaturePrize local(prize);
            const auto currency = local.TypeAsCurrency();
            auto dto = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
            // The balance already includes the prize, so it is taken off again: with 1500 now and
            // a prize of 200 the counter starts at 1300. Calling this before the prize is credited
            // would start it too low.
            dto->StartingCurrency =
                bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency) -
                local.Value();
            dto->CurrencyAmount = local.Value();
            dto->CurrencyType = currency;
            // Without a widget the spawn position keeps the DTO's default.
            if (from) {
                const auto at = from->GetTransformForReward(currency).position();
                dto->SpawnPosition = {at.x, at.y};
            }
            // The negative defaults of FlyUp pass through unchanged; CurrencyParticles takes a
            // negative time as "keep your own".
            dto->Duration = options.Duration;
            dto->StartDelay = options.StartDelay;
            dto->TextJumpAmount = 100.0f;
            dto->EnableCurrencyUpdateOnComplete = options.EnableCurrencyUpdateOnComplete;
            dto->OnComplete = options.OnComplete;
            if (bus.Request<bool>(
                    ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
                    dto)) {
                // Counts accepted requests only. OnComplete is not called from here for a refused
                // prize, so a caller that waits for the fly-ups has to go by the returned number.
                ++started;
            }
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogError(
                typeid(PachinkoUiSupport), std::string("Error creating CurrencyParticles: ") + error.what());
        }
    }
    return started;
}

} // namespace ZiBPlatform::CRM::Pachinko
