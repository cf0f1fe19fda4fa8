#pragma once

#include "Core/Managers/UI/Elements/UIElement.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/UI/Button.h"

#include <memory>
#include <type_traits>

namespace VIDazedize::UI::Managers::Popups {

// Base of every popup: the optional close button, the priority the popup queue compares, the opening
// sound, closing itself when the screen context stops allowing it, the close callback of its DTO and
// typed access to that DTO. A component on the root of the popup's template; main thread only.
class PopupBase : public UIElement<PopupBase, PopupBaseDTO> {
public:
    // Set on the template; a popup may have none. Held by its own object, bound when the popup wakes.
    const std::shared_ptr<Platform::UI::Button>& CloseBtn() const noexcept { return _closeBtn; }
    void SetCloseBtn(std::shared_ptr<Platform::UI::Button> closeBtn) { _closeBtn = std::move(closeBtn); }

    // The showing popup's priority, taken from its DTO by Initialize.
    int Priority() const noexcept { return _priority; }

    void AssignEventListeners() override;
    void RemoveEventListeners() override;
    // Subclasses call this first.
    void Initialize(const Platform::ArgsPtr& args) override;
    // Runs the DTO's close callback once; subclasses call this.
    void Dispose() override;

    // Runs before a close-button close; empty here.
    virtual void HandleCloseButtonAction() {}

    // Closes the popup once per show: the button stops being interactable, and a popup already closing
    // ignores further clicks.
    void OnCloseButtonClick();

    // The DTO as a T: the DTO itself when it is one, otherwise a new T that takes over the pushed id,
    // context and queue settings (and the caller's close callback, so it still runs on close), with T's
    // defaults for the rest. The new T becomes the popup's DTO.
    template <class T>
    std::shared_ptr<T> CastDTO() {
        static_assert(std::is_base_of_v<PopupBaseDTO, T>, "a popup's DTO is a PopupBaseDTO");
        if (auto typed = std::dynamic_pointer_cast<T>(_dto)) {
            return typed;
        }
        auto cast = std::make_shared<T>();
        if (_dto) {
            cast->CopyFrom(*_dto);
            // Moved, not copied: the callback stays one callback, run at most once.
            cast->CloseCallback = std::move(_dto->CloseCallback);
            _dto->CloseCallback = nullptr;
        }
        _dto = cast;
        cast->SetDefaultData();
        return cast;
    }

protected:
    PopupBase() = default;

    void Awake() override;
    void OnEnable() override;

private:
    void CheckScreenContext(const Platform::ArgsPtr& args);

    std::shared_ptr<Platform::UI::Button> _closeBtn;
    int _priority = 0;
    bool _listensToScreenContext = false;
};

} // namespace VIDazedize::UI::Managers::Popups
