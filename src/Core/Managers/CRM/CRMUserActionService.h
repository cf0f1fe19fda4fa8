#pragma once

#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/EventManager/EventObject.h"
#include "Core/Settings/CRMSettingsBase.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace VIDazedize::Managers::CRM {

class CRMManager;

// Pops CRM content up on the game's actions ("LevelComplete") and on arriving in the lobby, highest priority
// first, and announces each action's end once, whatever happened, so the level flow goes on.
class CRMUserActionService : public EventObject, public std::enable_shared_from_this<CRMUserActionService> {
public:
    static constexpr const char* LobbyFocusGainKey = "lobbyFocusGain";

    CRMUserActionService(std::weak_ptr<CRMManager> crmManager,
                         std::shared_ptr<Settings::CRMSettingsBase> settings);

    void RegisterEvents() override;
    void HandleCrmAction(const std::string& action, const std::string& identifier);
    void CheckGenericCRMAction(const CRMContentList& list, const std::string& action,
                               const std::string& identifier);
    static bool CheckActionFilters(const std::string& action, const CRMContentDTO& item);
    void LobbyEntered();
    // Waits the display delay, then checks the list for the lobby focus.
    void CheckCRMActionsForOnLobbyGainedFocus(std::shared_ptr<CRMContentList> list);
    void Dispose();
    bool IsLobbyEntered() const noexcept { return _isLobbyEntered; }

private:
    void OnCrmActionReceived(const Platform::ArgsPtr& args);
    void OnLobbyEntered(const Platform::ArgsPtr& args);
    void OnLobbyExited(const Platform::ArgsPtr& args);
    static Platform::Task<> LobbyFocusAsync(std::weak_ptr<CRMUserActionService> weakSelf,
                                            std::shared_ptr<CRMContentList> list);

    std::weak_ptr<CRMManager> _crmManager;
    std::shared_ptr<Settings::CRMSettingsBase> _settings;
    bool _isDisposed = false;
    bool _isLobbyEntered = false;
};

} // namespace VIDazedize::Managers::CRM
