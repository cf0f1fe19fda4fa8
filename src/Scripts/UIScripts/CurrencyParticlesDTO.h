#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/Vector2.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {
class Transform;
} // namespace Platform

namespace VIDazedize::UI::Utils {

// The request of a currency fly-up ("PlatformEvents.Particles.Request_CreateCurrencyFlyup"): icons burst
// at the spawn position and fly to a balance display of the currency, which counts up from the starting
// value. Negative times keep the effect's own values. Travels on the bus as a shared pointer.
class CurrencyParticlesDTO : public Platform::Object {
public:
    Platform::Decimal StartingCurrency;
    Platform::Decimal CurrencyAmount = Platform::Decimal(10);
    ::VIDazedize::Managers::Currencies::CurrencyType CurrencyType =
        ::VIDazedize::Managers::Currencies::CurrencyType::None;
    Platform::Vector2 SpawnPosition;
    // Always replaced by the fly-up manager with the chosen landing point.
    Platform::Transform* TargetTransform = nullptr;
    // A trigger key fired without arguments when the fly-up ends (or fails); empty for none.
    std::string OnCompleteEvent;
    std::function<void(const std::shared_ptr<CurrencyParticlesDTO>&)> OnComplete;
    float Duration = -1.0f;
    float DelayBetweenParticles = -1.0f;
    float StartDelay = -1.0f;
    float TextJumpAmount = 50.0f;
    bool EnableCurrencyUpdateOnComplete = true;

    std::string TypeName() const override { return "VIDazedize.UI.Utils.CurrencyParticlesDTO"; }
};

} // namespace VIDazedize::UI::Utils
