/*
 * Flies currency particles to a target on screen and moves the shown balance along as they land.
 * UI targets announce themselves as attractors, kept per currency; a show request picks one, takes
 * an idle effect from the pool or builds one, and starts it. The effect reports back through two
 * events: each landing pushes an interim balance to the UI, and the end closes the request.
 * Overlapping shows share one completion task, which finishes when no effect is running.
 * Initialisation must first supply the canvas, the attractor lists and the template key.
 */
#include "Scripts/PlatformCore/Managers/Particles/FlyUpParticleManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticles.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"

#include <fmt/format.h>

#include <algorithm>

namespace VIDazedize::Managers {

using Events::CoreEvents;
using UI::Utils::CurrencyParticles;
using Utils::CustomLogger;
using Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

void Breadcrumb(const char* message) {
    EventManager::Instance().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string(message));
}

} // namespace

int FlyUpParticleManager::ErrorCode() const {
    return ManagerErrorCodes::FlyUpParticleManager;
}

void FlyUpParticleManager::RegisterEvents() {
    // Showing particles is a request and not a listener because the caller gets back whether the
    // flight was started.
    RegisterEventDTOs(
        {ListenerEventDTO(std::string(ZiBPlatformEvents::Particles::Trigger_AttractorChanged.Text()),
                          EventListener::Bind(this, &FlyUpParticleManager::OnAttractorChanged))},
        {EventDTO(std::string(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup.Text()),
                  RequestHandler::Bind(this, &FlyUpParticleManager::OnCreateCurrencyFlyup)),
         EventDTO(std::string(ZiBPlatformEvents::Particles::Request_AreParticlesAnimatedTask.Text()),
                  RequestHandler::Bind(this, &FlyUpParticleManager::OnAreParticlesAnimatedTask))});
}

void FlyUpParticleManager::Initialize() {
    // The coroutine receives an owning pointer, so the manager outlives the asset load. Nobody
    // awaits the task after Forget, which is why InternalInitialize catches every exception
    // itself.
    InternalInitialize(std::static_pointer_cast<FlyUpParticleManager>(shared_from_this())).Forget();
}

// Ends in a single report to the base class: complete, error or exception. If the manager is
// disposed during the load, it ends without one.
Platform::Task<> FlyUpParticleManager::InternalInitialize(std::shared_ptr<FlyUpParticleManager> self) {
    try {
        auto& bus = EventManager::Instance();
        auto canvas = bus.Request<std::shared_ptr<Platform::Transform>>(
            ZiBPlatformEvents::Particles::Request_ParticleCanvasTransform);
        if (!canvas) {
            CustomLogger::LogError(self.get(), "ParticleCanvasTransform is null");
            self->OnInitializeError(1, ManagerErrorTypes::Default);
            co_return;
        }
        self->_particleParent = canvas.get();
        // This reference does not keep the canvas alive. TakeEffect locks it before each build and
        // gives up if the canvas is gone.
        self->_particleParentLife = canvas;
        for (auto type :
             {CurrencyType::PlayMoneyCoins, CurrencyType::TicketsMajor, CurrencyType::TicketsMinor,
              CurrencyType::PachinkoBallsSilver, CurrencyType::PachinkoBallsGold}) {
            // The index operator is used for its side effect of creating an empty list.
            // OnAttractorChanged ignores currencies without a list, so a new flying currency has
            // to be added here.
            self->_activeAttractors[type];
        }
        auto load = bus.AsyncRequest(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                     Platform::Args::Of(std::string(ParticleTemplateKey)));
        const Platform::Value loaded = co_await load;
        // Disposal can happen while the load is awaited, and a disposed manager must not go on to
        // report completion.
        if (self->IsDisposed()) {
            co_return;
        }
        std::string key;
        // A result that is not a string and an empty string both count as a missing template.
        if (!loaded.TryGet(key) || key.empty()) {
            CustomLogger::LogError(self.get(), "_currencyParticleTemplate is missing");
            self->OnInitializeError(5, ManagerErrorTypes::Default);
            co_return;
        }
        self->_currencyParticleTemplate = key;
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException&) {
        // Disposed meanwhile.
    } catch (...) {
        self->OnInitializeException("FlyUpParticleManager", std::current_exception());
    }
}

bool FlyUpParticleManager::Dispose() {
    // The base returns false when there is nothing to dispose, so the cleanup below is skipped
    // then.
    if (!BaseManager::Dispose()) {
        return false;
    }
    for (const auto& effect : _currencyParticles) {
        // An effect may already have been destroyed along with its scene, so each one is checked
        // first.
        if (effect && !effect->IsDestroyed()) {
            Platform::Destroy(effect->gameObjectPtr());
        }
    }
    _currencyParticles.clear();
    if (_areParticlesAnimatedTaskCompletionSource) {
        // Releases those still awaiting the particles, who would otherwise wait forever. It
        // changes nothing if the task has already finished.
        _areParticlesAnimatedTaskCompletionSource->TrySetCanceled();
    }
    return true;
}

// The pointers do not own their objects, so use them at once and do not store them. Inactive
// attractors are included here, whereas ShowCurrencyParticles passes over them.
std::vector<Platform::Transform*> FlyUpParticleManager::Attractors(CurrencyType type) const {
    std::vector<Platform::Transform*> live;
    auto list = _activeAttractors.find(type);
    if (list == _activeAttractors.end()) {
        return live;
    }
    for (const auto& weak : list->second) {
        if (auto attractor = weak.lock(); attractor && !attractor->IsDestroyed()) {
            live.push_back(attractor.get());
        }
    }
    return live;
}

void FlyUpParticleManager::OnAttractorChanged(const Platform::ArgsPtr& args) {
    auto attractor = Extensions::GetNextArg<std::shared_ptr<Platform::Transform>>(args);
    const auto type = Extensions::GetNextArg<CurrencyType>(args);
    const bool add = Extensions::GetNextArgAndDispose<bool>(args);
    if (!attractor) {
        CustomLogger::LogError(this, "AttractorChanged: attractor is null");
        return;
    }
    auto list = _activeAttractors.find(type);
    if (list == _activeAttractors.end()) {
        return;
    }
    auto& attractors = list->second;
    // Gone objects go with any change.
    std::erase_if(attractors, [](const std::weak_ptr<Platform::Transform>& weak) { return weak.expired(); });
    // The search must follow the erase, which invalidates iterators into the vector.
    auto at = std::find_if(
        attractors.begin(), attractors.end(),
        [&attractor](const std::weak_ptr<Platform::Transform>& weak) { return weak.lock() == attractor; });
    if (add) {
        // Adding the same attractor twice keeps one entry at its first position, so one removal is
        // enough. Position matters: ShowCurrencyParticles prefers later entries.
        if (at == attractors.end()) {
            attractors.push_back(attractor);
        }
    } else if (at != attractors.end()) {
        attractors.erase(at);
    }
}

Platform::Value FlyUpParticleManager::OnCreateCurrencyFlyup(const Platform::ArgsPtr& args) {
    Request request;
    if (args && args->Length() > 0) {
        request = Extensions::GetNextArgAndDispose<Request>(args);
    } else if (args) {
        // With no argument to read, the cursor is released by hand. `request` stays null, and
        // ShowCurrencyParticles reports that as a failure.
        args->ReleaseCursor();
    }
    return Platform::Value(ShowCurrencyParticles(request));
}

Platform::Value FlyUpParticleManager::OnAreParticlesAnimatedTask(const Platform::ArgsPtr& args) {
    if (args) {
        // The request takes no arguments, but whatever arrived still has to be disposed.
        Extensions::Dispose(args);
    }
    return Platform::Value(AreParticlesAnimated());
}

Platform::Task<> FlyUpParticleManager::AreParticlesAnimated() const {
    // Before the first show there is nothing to wait for, so the caller gets a finished task
    // instead of one that might never end.
    if (!_areParticlesAnimatedTaskCompletionSource) {
        return Platform::Task<>::CompletedTask();
    }
    return _areParticlesAnimatedTaskCompletionSource->Task();
}

// Returns true once a flight has been started, not when it has landed. Every refusal goes through
// Fail, which also closes the request.
bool FlyUpParticleManager::ShowCurrencyParticles(const Request& request) {
    Breadcrumb("FlyUpParticleManager: ShowCurrencyParticles");
    if (!request) {
        return Fail("Cannot Show Currency Particles, dto is null", request);
    }
    auto list = _activeAttractors.find(request->CurrencyType);
    if (request->CurrencyType == CurrencyType::None || list == _activeAttractors.end() ||
        list->second.empty()) {
        return Fail(fmt::format("Cannot Show Currency Particles, No Attractors for {0}",
                                CurrencyName(request->CurrencyType)),
                    request);
    }
    Platform::Transform* target = nullptr;
    // The loop runs on after a match, so the last usable attractor wins: with A active, B inactive
    // and C active, C is the target.
    for (const auto& weak : list->second) {
        auto attractor = weak.lock();
        if (attractor && !attractor->IsDestroyed() && attractor->gameObject().activeInHierarchy()) {
            target = attractor.get();
        }
    }
    if (!target) {
        return Fail("Cannot Show Currency Particles, Attractor is null", request);
    }
    // Written into the caller's own request object, so one request should not be reused while its
    // flight is running.
    request->TargetTransform = target;
    // A new source is made only when there is none or the last one has finished. A second show
    // during a flight therefore joins the first one's task, and a waiter sees both end.
    if (!_areParticlesAnimatedTaskCompletionSource ||
        _areParticlesAnimatedTaskCompletionSource->Task().IsCompleted()) {
        _areParticlesAnimatedTaskCompletionSource.emplace();
    }
    auto effect = TakeEffect();
    if (!effect) {
        // The completion source may be fresh at this point; Fail settles it if no other effect is
        // running.
        return Fail("Cannot Show Currency Particles, no effect", request);
    }
    effect->Initialize(request).Forget();
    return true;
}

// The pool grows only when every effect is busy: three overlapping shows leave three effects, and
// a later single show reuses one of them. Returns null if the canvas is gone or the template
// cannot be used.
std::shared_ptr<CurrencyParticles> FlyUpParticleManager::TakeEffect() {
    for (const auto& effect : _currencyParticles) {
        if (effect && !effect->IsDestroyed() && !effect->IsAnimating()) {
            return effect;
        }
    }
    auto canvas = _particleParentLife.lock();
    if (!canvas) {
        return nullptr;
    }
    ++_spawnerNumber;
    auto object = Platform::Templates::Instantiate(_currencyParticleTemplate, canvas.get());
    auto effect = object ? object->GetComponent<CurrencyParticles>() : nullptr;
    if (!effect) {
        // An object without the expected component is destroyed, or it would stay on the canvas
        // with nobody holding it.
        if (object) {
            Platform::Destroy(object);
        }
        return nullptr;
    }
    object->SetName(fmt::format("Currency Particle Spawner {0}", _spawnerNumber));
    object->SetActive(false);
    effect->SetParentCanvasTransform(canvas.get());
    // Handlers are attached only when an effect is built. A reused effect still has them, so
    // attaching on each show would count every landing twice. They capture `this`, and Dispose
    // destroys the effects that hold them.
    effect->ParticleReachedTarget += Platform::Event<int, int, Request>::Handler(
        this, "landed",
        [this](int landed, int total, Request each) { UpdateBalanceWithParticle(landed, total, each); });
    effect->AllParticlesHaveReachedTarget +=
        Platform::Event<std::shared_ptr<CurrencyParticles>, Request>::Handler(
            this, "ended", [this](std::shared_ptr<CurrencyParticles> ended, Request each) {
                OnAllParticlesReachedTarget(std::move(ended), std::move(each));
            });
    _currencyParticles.push_back(effect);
    return effect;
}

// Gives the balance to show after `landed` of `total` particles. From 100 with 50 to add and 8
// particles, the third landing gives 50 / 8 * 3 = 18.75, rounded up to 19, so 119; the eighth
// gives 150.
Platform::Decimal FlyUpParticleManager::LandingValue(const Platform::Decimal& startingCurrency,
                                                     const Platform::Decimal& currencyAmount, int landed,
                                                     int total) {
    // Guards the division below; without particles the starting balance is shown unchanged.
    if (total <= 0) {
        return startingCurrency;
    }
    const Platform::Decimal share = currencyAmount / Platform::Decimal(total) * Platform::Decimal(landed);
    // The rounded share passes through a 32-bit integer, so it has to fit that range.
    return startingCurrency + Platform::Decimal(Platform::Decimal::Ceiling(share).ToInt32());
}

void FlyUpParticleManager::UpdateBalanceWithParticle(int landed, int total, Request request) {
    if (!request || request->CurrencyType == CurrencyType::None) {
        return;
    }
    // A throwaway record carries the interim figure to the UI, and the player's stored balance is
    // not set here. The value is a total and not a step, so a repeated landing event does no harm.
    auto record = std::make_shared<Currencies::CurrencyBase>(false);
    record->CurrencyType = request->CurrencyType;
    record->SetBalance(LandingValue(request->StartingCurrency, request->CurrencyAmount, landed, total));
    EventManager::Instance().Trigger(CoreEvents::Currencies::Trigger_ForceUIUpdate, record);
}

void FlyUpParticleManager::OnAllParticlesReachedTarget(std::shared_ptr<CurrencyParticles> /*effect*/,
                                                       Request request) {
    // Automatic updates come back before CompleteIfIdle, so code resumed by the completion task
    // finds them already requested. This happens only if the request asked for it.
    if (request && request->EnableCurrencyUpdateOnComplete) {
        EventManager::Instance().Trigger(CoreEvents::Currencies::Trigger_EnabledAutoBalanceUpdate,
                                         request->CurrencyType);
    }
    Breadcrumb("FlyUpParticleManager: Completed");
    CompleteIfIdle();
}

void FlyUpParticleManager::CompleteIfIdle() {
    const bool running =
        std::any_of(_currencyParticles.begin(), _currencyParticles.end(),
                    [](const auto& effect) { return effect && effect->IsAnimatingAndEnabled(); });
    // One effect still in flight keeps the shared task open. Trying to set the result is harmless
    // when the task has already ended.
    if (!running && _areParticlesAnimatedTaskCompletionSource) {
        _areParticlesAnimatedTaskCompletionSource->TrySetResult();
    }
}

// Always returns false, so a caller can log, clean up and leave in one statement. The request's
// completion event and callback are fired on failure too, so that whoever waits for them is not
// left hanging.
bool FlyUpParticleManager::Fail(const std::string& message, const Request& request) {
    CustomLogger::LogError(this, message);
    Breadcrumb("FlyUpParticleManager: Failed");
    CompleteIfIdle();
    if (request) {
        if (!request->OnCompleteEvent.empty()) {
            EventManager::Instance().Trigger(EventKey(request->OnCompleteEvent));
        }
        if (request->OnComplete) {
            // A standard exception from the callback is logged and goes no further, so the caller
            // still gets its false.
            try {
                request->OnComplete(request);
            } catch (const std::exception& error) {
                CustomLogger::LogException(this, error);
            }
        }
    }
    return false;
}

} // namespace VIDazedize::Managers
