/*
 * Builds and plays the burst that marks the row where a climb ends. Create makes both objects
 * hidden, PlaceOverRow levels the upper one with a row, and Play starts a coroutine of about 0.9
 * seconds: a 0.25 wait, a 0.15 fade in, then 0.5 of growing and fading out. The coroutine sets the
 * lower mark's height itself but not the upper glow's, so PlaceOverRow has to run before the glow
 * appears. The lower mark stays on after the routine, until Hide is called.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeaderboardGlow.h"

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

namespace ZiBPlatform::UI::Leagues {

namespace {

std::shared_ptr<Platform::UI::RectTransform> MakeRect(Platform::Transform& parent, const char* name) {
    auto object = Platform::SceneObject::Create(name);
    object->transform().SetParent(&parent, false);
    return object->AddComponent<Platform::UI::RectTransform>();
}

// Asked after each wait, because the owner can go away while the coroutine is suspended. An owner
// that someone still holds but that is already destroyed counts as gone too.
bool Gone(const std::weak_ptr<Platform::Component>& owner) {
    auto alive = owner.lock();
    return !alive || alive->IsDestroyed();
}

} // namespace

LeaderboardGlow LeaderboardGlow::Create(Platform::Transform& root, Platform::Transform& content, float width,
                                        float rowHeight) {
    LeaderboardGlow glow;
    glow.Under = MakeRect(content, "ExplosionFXUnder")->gameObjectPtr();
    glow.Under->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 0.9f, 0.5f, 0.5f});
    auto over = MakeRect(root, "ExplosionFXOver");
    over->SetSizeDelta({width, rowHeight});
    glow.Over = over->gameObjectPtr();
    glow.Over->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 0.95f, 0.6f, 0.8f});
    glow.OverGroup = glow.Over->AddComponent<Platform::UI::CanvasGroup>();
    glow.Hide();
    return glow;
}

void LeaderboardGlow::Hide() const {
    if (Over) {
        Over->SetActive(false);
    }
    if (Under) {
        Under->SetActive(false);
    }
}

void LeaderboardGlow::PlaceOverRow(Platform::Transform& row) const {
    if (!Over) {
        return;
    }
    auto& fx = Over->transform();
    auto fxRect = Platform::UI::RectTransform::Of(fx);
    auto rowRect = Platform::UI::RectTransform::Of(row);
    if (fxRect && rowRect) {
        // The row and the glow can have different parents, so the row's position is converted for
        // the glow first. Just the height is taken: x is kept and z becomes 0.
        const float y = Utils::Tools::GetTargetUIElementPosition(*rowRect, *fxRect).y;
        fx.SetLocalPosition({fx.localPosition().x, y, 0.0f});
    }
}

void LeaderboardGlow::Play(const std::shared_ptr<VIDazedize::Utils::AsyncComponent>& owner,
                           float targetSlotPosition) const {
    if (!owner) {
        return;
    }
    Run(owner, *this, targetSlotPosition, owner->CustomDestroyCancellationToken()).Forget();
}

// Takes the glow by value, so the coroutine's own shared pointers keep the objects alive across
// its waits. The owner is held weakly, so a running burst doesn't prolong its life.
Platform::Task<> LeaderboardGlow::Run(std::weak_ptr<Platform::Component> owner, LeaderboardGlow glow,
                                      float targetSlotPosition, Platform::CancellationToken token) {
    try {
        {
            auto wait = Platform::Delay(0.25, token);
            co_await wait;
        }
        if (Gone(owner)) {
            co_return;
        }
        if (glow.Under) {
            auto& under = glow.Under->transform();
            // Under is a child of the content, so the target is a height in the content's local
            // space and the mark moves with the list.
            under.SetLocalPosition({under.localPosition().x, targetSlotPosition, 0.0f});
            glow.Under->SetActive(true);
        }
        if (!glow.Over) {
            co_return;
        }
        if (glow.OverGroup) {
            glow.OverGroup->SetAlpha(0.0f);
        }
        // An earlier burst leaves the glow at three times its size, so the scale goes back to 1
        // before it is shown again.
        glow.Over->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        glow.Over->SetActive(true);
        if (glow.OverGroup) {
            Utils::TweenUtils::FadeGroup(glow.OverGroup, 1.0f, 0.15f, owner.lock().get());
        }
        {
            auto wait = Platform::Delay(0.15, token);
            co_await wait;
        }
        if (Gone(owner)) {
            co_return;
        }
        const auto* target = owner.lock().get();
        Platform::Tweens::LocalScale(glow.Over->transform(), {3.0f, 3.0f, 3.0f}, 0.5f)
            ->SetEase(Platform::Ease::OutBack)
            ->SetTarget(target);
        if (glow.OverGroup) {
            Utils::TweenUtils::FadeGroup(glow.OverGroup, 0.0f, 0.5f, target);
        }
        {
            auto wait = Platform::Delay(0.5, token);
            co_await wait;
        }
        if (Gone(owner)) {
            co_return;
        }
        glow.Over->SetActive(false);
    } catch (const Platform::OperationCanceledException&) {
        // The leaderboard went away.
    }
}

} // namespace ZiBPlatform::UI::Leagues
