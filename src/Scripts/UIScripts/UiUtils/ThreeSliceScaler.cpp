/*
 * Start launches a detached coroutine that sits out the parent element's entry animation and one
 * more frame before measuring and scaling the slices. The two waits share the component's destroy
 * token, so destruction ends the work quietly at either one.
 */
#include "Scripts/UIScripts/UiUtils/ThreeSliceScaler.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Utils {

using VIDazedize::Utils::CustomLogger;

void ThreeSliceScaler::Start() {
    if (ScaleAtRuntime) {
        ScaleWhenShown(std::static_pointer_cast<ThreeSliceScaler>(SharedFromThis())).Forget();
    }
}

// Takes a shared pointer by value because nobody awaits the task: the coroutine frame itself must
// keep the component alive across its suspensions.
Platform::Task<> ThreeSliceScaler::ScaleWhenShown(std::shared_ptr<ThreeSliceScaler> self) {
    using Animations = VIDazedize::UI::Utils::UIElementAnimations;
    try {
        auto destroyed = self->CustomDestroyCancellationToken();
        if (auto animations = self->GetComponentInParent<Animations>()) {
            const int milliseconds =
                animations->GetAnimationDurationMilliseconds(Animations::Types::In, false);
            auto shown = Platform::Delay(milliseconds / 1000.0, destroyed);
            co_await shown;
        }
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        // A failure here is only logged, and control goes on to the scaling, which doesn't depend
        // on the animation.
        CustomLogger::LogError(self.get(), Platform::DescribeException(error));
    }
    // The component may have been disabled or destroyed during the wait, so its state is checked
    // again before more work.
    if (self->isDestroyed || !self->isActiveAndEnabled()) {
        co_return;
    }
    try {
        auto destroyed = self->CustomDestroyCancellationToken();
        auto laidOut = Platform::NextFrame(destroyed);
        co_await laidOut;
        Tools::ScaleSlicesDynamically(self->gameObject(), self->_vertical);
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(),
                               fmt::format("ScaleButton exception: {0}", Platform::DescribeException(error)));
    }
}

} // namespace ZiBPlatform::UI::Utils
