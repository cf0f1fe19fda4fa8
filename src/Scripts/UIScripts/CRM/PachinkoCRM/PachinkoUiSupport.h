#pragma once

#include "Core/Managers/EventManager/EventKey.h"
#include "TGDataAccess/Models/FeaturePrize.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Transform;
namespace UI {
class Image;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform {
class RewardContainer;
}

namespace VIDazedize::UI::Utils {
class CurrencyParticlesDTO;
}

namespace ZiBPlatform::CRM::Pachinko {

// What the pachinko screen and popups share: the "not enough balls" look (a slot or socket blinks three
// times toward a pale red, a red glow blinks three times to full and a balance widget shakes; the tweens
// end with the objects they animate), the information popup, the journey's prize claims and their fly-ups.
// Main thread only.
class PachinkoUiSupport {
public:
    static constexpr int Blinks = 3;
    static constexpr float BlinkInSeconds = 0.05f;
    static constexpr float BlinkHoldSeconds = 0.25f;
    static constexpr float BlinkOutSeconds = 0.5f;
    static constexpr float ShakeDegrees = 10.0f;
    static constexpr float ShakeSeconds = 0.35f;
    static constexpr int ShakeVibrato = 30;

    // Any of the three may be absent; `delaySeconds` holds the start back.
    static void PlayNotEnoughBalls(const std::shared_ptr<Platform::UI::Image>& socket,
                                   const std::shared_ptr<Platform::UI::Image>& redGlow,
                                   Platform::Transform* shaken, float delaySeconds = 0.0f);

    // Pushes "PachinkoInfoPopup" over the popup of that priority.
    static void PushInfoPopup(int overPriority);

    using Prizes = std::vector<TGDataAccess::Models::FeaturePrize>;
    // The journey manager's answer to a level or grand prize claim
    // ("PlatformEvents.Journey.Request_ClaimPrize" or "...Request_ClaimJackpotPrize"); none when nothing was
    // paid.
    static std::optional<Prizes> Claim(VIDazedize::Managers::EventKey key, const std::string& journeyId);

    struct FlyUp {
        float Duration = -1.0f;
        float StartDelay = -1.0f;
        bool EnableCurrencyUpdateOnComplete = true;
        std::function<void(const std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>&)> OnComplete;
    };
    // One fly-up per prize from the widget's slot of its currency, counting up from the balance before the
    // (already credited) prize. Returns how many fly-ups were started.
    static int FlyPrizes(const Prizes& prizes, const RewardContainer* from, const FlyUp& options);
};

} // namespace ZiBPlatform::CRM::Pachinko
