// The board's show and fade: every element grows from nothing, layer by layer, and fades out together.
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tasks/WhenAll.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayInternal.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsActor.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Utils::CustomLogger;
using Element = std::shared_ptr<ZiBPlatform::FadeableSpriteSceneObject>;

namespace {

using Internal::Live;

// Completes with the task, or ends as cancelled as soon as the token is, whichever comes first.
Platform::Task<> Until(Platform::Task<> task, Platform::CancellationToken token) {
    // Stands in for the token as a task, so that WhenAny can race it against the real one.
    Platform::TaskCompletionSource<bool> cancelled;
    auto registration = token.Register([cancelled]() mutable { cancelled.TrySetResult(true); });
    auto cancelledTask = cancelled.Task();
    auto first = Platform::WhenAny(task, cancelledTask);
    const std::size_t winner = co_await first;
    // A task that has finished by the time this resumes wins over the cancellation; the last
    // co_await then delivers its result or its exception.
    if (winner == 1 && !task.IsCompleted()) {
        throw Platform::OperationCanceledException();
    }
    co_await task;
}

enum class Outcome { Completed, TimedOut };

// Waits for the task for at most `seconds` of real time; the board's token ends the wait as cancelled.
Platform::Task<Outcome> WithTimeout(Platform::Task<> task, double seconds,
                                    Platform::CancellationToken token) {
    // Linked to the board's token, so the delay ends both when the board goes and when the task
    // finishes first.
    Platform::CancellationTokenSource timer =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({token});
    auto delay = Platform::Delay(seconds, Platform::TimeBase::Realtime, timer.Token());
    auto first = Platform::WhenAny(task, delay);
    const std::size_t winner = co_await first;
    if (winner == 0) {
        // The delay is no longer needed. Awaiting the finished task afterwards passes on its
        // exception if it failed.
        timer.Cancel();
        co_await task;
        co_return Outcome::Completed;
    }
    // The delay can end for three reasons, told apart in this order: the board's token, a delay
    // that failed, and time running out. Only the last returns TimedOut, and the task itself is
    // not stopped by it.
    token.ThrowIfCancellationRequested();
    if (!delay.IsCompletedSuccessfully()) {
        co_await delay; // the loop shut down
    }
    co_return Outcome::TimedOut;
}

// Callers name T themselves, because a lambda cannot be matched to the std::function parameter by
// deduction. The action must not add to or remove from the list while it is being walked.
template <class T>
void Each(const std::vector<std::shared_ptr<T>>& list,
          const std::function<void(const std::shared_ptr<T>&)>& act) {
    for (const auto& item : list) {
        if (Live(item)) {
            act(item);
        }
    }
}

} // namespace

// Covers the same six lists that ScaleAllRun grows. A kind of element added here but not there
// would stay at zero scale.
void Gameboard::SetZeroScale() {
    auto zero = [](const auto& element) { element->SetZeroScale(false); };
    Each<PhysicsPiece>(AllPhysicsPieces, zero);
    Each<GameboardHole>(GameboardHoles, zero);
    Each<Screw>(AllScrews, zero);
    Each<PhysicsActor>(Obstacles, zero);
    Each<SnowBlocker>(SnowBlockers, zero);
    Each<IceBlocker>(IceBlockers, zero);
}

void Gameboard::ForceSetScale(float target, const std::vector<Element>& elements) {
    for (const auto& element : elements) {
        // The elements were collected before the waits and may have been destroyed since.
        if (!Live(element)) {
            continue;
        }
        // Caught for each element separately, so one failure does not keep the others from
        // reaching their final size.
        try {
            element->SetTargetScale(target);
        } catch (const std::exception& e) {
            CustomLogger::LogError(
                typeid(Gameboard),
                fmt::format("An exception occurred while executing SetTargetScale. Exception: {0}",
                            Platform::DescribeException(e)));
        }
    }
}

Platform::Task<> Gameboard::ScaleAll(float target, float duration) {
    // The coroutine holds this shared_ptr as its parameter, so the board object outlives every
    // wait even if its other owners let go.
    return ScaleAllRun(std::static_pointer_cast<Gameboard>(SharedFromThis()), target, duration);
}

Platform::Task<> Gameboard::ScaleAllRun(std::shared_ptr<Gameboard> self, float target, float duration) {
    auto token = self->CustomDestroyCancellationToken();
    auto frame = Platform::NextFrame(token);
    co_await frame;

    // Sorted and without duplicates, so a plate's delay depends on the rank of its layer and not
    // on the layer number.
    std::vector<int> layers;
    for (const auto& piece : self->AllPhysicsPieces) {
        if (Live(piece)) {
            layers.push_back(piece->LayerIndex());
        }
    }
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    const float plates = static_cast<float>(self->AllPhysicsPieces.size());
    // Boards with more plates spread their layers over more time: up to 3 plates give 0.2 s, 5
    // give about 0.33 s, and 10 or more give 0.65 s.
    const float maxDelay = 0.2f + 0.45f * std::clamp((plates - 3.0f) / 7.0f, 0.0f, 1.0f);
    const bool growing = target > 0.0f;

    std::vector<Element> elements;
    std::vector<Platform::Task<>> animations;
    auto scale = [&](const Element& element, float delay) {
        elements.push_back(element);
        animations.push_back(element->Scale(target, duration, delay));
    };
    auto wait = [&](float seconds) -> Platform::Task<> {
        // Shrinking gets a finished task here and zero delays below, so the groups start without
        // pauses between them.
        if (!growing) {
            return Platform::Task<>::CompletedTask();
        }
        return Platform::Delay(seconds, token);
    };

    // The lowest layer starts at once, each higher one later.
    for (const auto& piece : self->AllPhysicsPieces) {
        if (!Live(piece)) {
            continue;
        }
        float delay = 0.0f;
        if (growing && !layers.empty()) {
            const auto position =
                std::lower_bound(layers.begin(), layers.end(), piece->LayerIndex()) - layers.begin();
            // With layers 2, 5 and 9 the ranks are 0, 1 and 2, giving delays of 0, one third and
            // two thirds of maxDelay. The full maxDelay is never reached, so the holes start after
            // the top layer has begun.
            delay = maxDelay *
                    std::clamp(static_cast<float>(position) / static_cast<float>(layers.size()), 0.0f, 1.0f);
        }
        scale(piece, delay);
    }
    Each<Screw>(self->AllScrews, [&](const auto& screw) { scale(screw, 0.0f); });
    // Each wait counts from the end of the one before. With 10 plates and a duration of 0.3 s the
    // holes start at about 0.65 s, the blockers at 0.95 s and the obstacles at 1.25 s.
    auto afterPlates = wait(maxDelay);
    co_await afterPlates;
    Each<GameboardHole>(self->GameboardHoles, [&](const auto& hole) { scale(hole, 0.0f); });
    auto afterHoles = wait(duration);
    co_await afterHoles;
    Each<SnowBlocker>(self->SnowBlockers, [&](const auto& blocker) { scale(blocker, 0.0f); });
    Each<IceBlocker>(self->IceBlockers, [&](const auto& blocker) { scale(blocker, 0.0f); });
    auto afterBlockers = wait(duration);
    co_await afterBlockers;
    Each<PhysicsActor>(self->Obstacles, [&](const auto& obstacle) { scale(obstacle, 0.0f); });

    try {
        auto all = Platform::WhenAll(std::move(animations));
        // The time limit counts from here, after the last group has started, so the staggered
        // waits above do not use it up.
        auto bounded = WithTimeout(all, ScaleAllTimeout, token);
        const Outcome outcome = co_await bounded;
        if (outcome == Outcome::TimedOut) {
            Platform::Console::LogError("ScaleAll operation timed out .");
            // The final size is set directly, so an animation that hangs cannot leave its element
            // half grown.
            ForceSetScale(target, elements);
        }
    } catch (const Platform::OperationCanceledException&) {
        // The board's end ends the show; an element destroyed on the way needs no scale.
        token.ThrowIfCancellationRequested();
    } catch (const std::exception& e) {
        Platform::Console::LogError(
            fmt::format("An exception occurred while executing ScaleAll gameboard animation. Exception: {0}",
                        Platform::DescribeException(e)));
        ForceSetScale(target, elements);
    }
    // Reached after a normal end, a timeout or a failed animation alike, so the board is made
    // ready even when the show went wrong. A cancelled board token skips it.
    auto ready = self->AfterShowInitialize();
    co_await ready;
}

Platform::Task<> Gameboard::FadeAll(float target, float duration) {
    return FadeAllRun(std::static_pointer_cast<Gameboard>(SharedFromThis()), target, duration);
}

Platform::Task<> Gameboard::FadeAllRun(std::shared_ptr<Gameboard> self, float target, float duration) {
    auto token = self->CustomDestroyCancellationToken();
    std::vector<Platform::Task<>> fades;
    // All elements get the same target and duration and no delay, unlike the staggered show.
    auto fade = [&](const auto& element) { fades.push_back(element->Fade(target, duration)); };
    Each<GameboardHole>(self->GameboardHoles, fade);
    Each<Screw>(self->AllScrews, fade);
    Each<PhysicsPiece>(self->AllPhysicsPieces, fade);
    Each<PhysicsActor>(self->Obstacles, fade);
    auto all = Platform::WhenAll(std::move(fades));
    // There is no time limit here: the wait lasts until the fades are done or the board's token
    // cancels it.
    auto guarded = Until(all, token);
    co_await guarded;
}

} // namespace ZiBPlatform::Gameplay
