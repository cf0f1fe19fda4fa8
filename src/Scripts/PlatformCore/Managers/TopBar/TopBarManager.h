#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string_view>

namespace ZiBPlatform::UI::Lobby {
class LobbyTopBar;
} // namespace ZiBPlatform::UI::Lobby

namespace ZiBPlatform::Managers {

// Owns the one lobby top bar ("TopBarContainer"): shows it on the lobby, passport and shop screens and hides
// it on the others, and shows it for a while above the popups whenever a balance changes
// ("UI.Trigger_ShowBalanceHeader" with the seconds), so the player sees the balances move. Waits for the
// assets manager, which holds the bar's template. Main thread only.
class TopBarManager : public VIDazedize::Managers::BaseManager {
public:
    int ErrorCode() const override;
    void DoUpdate() override;
    bool Dispose() override;

    // The screens that keep the bar in.
    static bool ShowsTheBar(std::string_view screenName) noexcept;

    const std::shared_ptr<UI::Lobby::LobbyTopBar>& TopBar() const noexcept { return _topBar; }
    bool HideAfterCooldown() const noexcept { return _hideTopBarAfterCooldown; }
    bool UnfocusAfterCooldown() const noexcept { return _unfocusAfterCooldown; }
    Platform::DateTime HideTime() const noexcept { return _hideTime; }

protected:
    void RegisterEvents() override;
    void Initialize() override;

private:
    static Platform::Task<> InternalInitialize(std::shared_ptr<TopBarManager> self);
    void OnScreenGainFocus(const Platform::ArgsPtr& args);
    void OnShowBalanceHeader(const Platform::ArgsPtr& args);

    std::shared_ptr<UI::Lobby::LobbyTopBar> _topBar;
    bool _hideTopBarAfterCooldown = false;
    bool _unfocusAfterCooldown = false;
    Platform::DateTime _hideTime = Platform::DateTime::MinValue;
};

} // namespace ZiBPlatform::Managers
