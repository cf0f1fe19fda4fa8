#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Transform;
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CurrencyParticles;
class CurrencyParticlesDTO;
} // namespace VIDazedize::UI::Utils

namespace VIDazedize::Managers {

// Plays currency fly-ups ("PlatformEvents.Particles.Request_CreateCurrencyFlyup"): it keeps the landing
// points the balance widgets announce (per currency, oldest first; the last active one is the target) and a
// pool of effect objects under the particle canvas, reusing idle ones. Each landing pushes the running value
// to the frozen widgets; the end unfreezes them unless the request says otherwise. Waits for the assets
// manager, which holds its effect template. Main thread only.
class FlyUpParticleManager : public BaseManager {
public:
    using CurrencyType = Currencies::CurrencyType;
    using Request = std::shared_ptr<UI::Utils::CurrencyParticlesDTO>;

    static constexpr const char* ParticleTemplateKey = "CurrencyParticles";

    int ErrorCode() const override;

    // The request's handler: true when the fly-up started.
    bool ShowCurrencyParticles(const Request& request);
    // Completes when no fly-up is running (at once before the first).
    Platform::Task<> AreParticlesAnimated() const;

    const std::vector<std::shared_ptr<UI::Utils::CurrencyParticles>>& Pool() const noexcept {
        return _currencyParticles;
    }
    // The live attractors of a currency, oldest first; none for a currency without a list.
    std::vector<Platform::Transform*> Attractors(CurrencyType type) const;

    // The value the widgets show after `landed` of `total` icons: the start plus the ceiling of the
    // amount's share.
    static Platform::Decimal LandingValue(const Platform::Decimal& startingCurrency,
                                          const Platform::Decimal& currencyAmount, int landed, int total);

    bool Dispose() override;

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> InternalInitialize(std::shared_ptr<FlyUpParticleManager> self);
    Platform::Value OnCreateCurrencyFlyup(const Platform::ArgsPtr& args);
    Platform::Value OnAreParticlesAnimatedTask(const Platform::ArgsPtr& args);
    void OnAttractorChanged(const Platform::ArgsPtr& args);
    bool Fail(const std::string& message, const Request& request);
    void UpdateBalanceWithParticle(int landed, int total, Request request);
    void OnAllParticlesReachedTarget(std::shared_ptr<UI::Utils::CurrencyParticles> effect, Request request);
    void CompleteIfIdle();
    std::shared_ptr<UI::Utils::CurrencyParticles> TakeEffect();

    Platform::Transform* _particleParent = nullptr;
    std::weak_ptr<Platform::Transform> _particleParentLife;
    std::string _currencyParticleTemplate;
    std::vector<std::shared_ptr<UI::Utils::CurrencyParticles>> _currencyParticles;
    std::map<CurrencyType, std::vector<std::weak_ptr<Platform::Transform>>> _activeAttractors;
    int _spawnerNumber = 0;
    std::optional<Platform::TaskCompletionSource<>> _areParticlesAnimatedTaskCompletionSource;
};

} // namespace VIDazedize::Managers
