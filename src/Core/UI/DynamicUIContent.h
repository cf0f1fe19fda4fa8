#pragma once

#include "Core/Managers/EventManager/EventComponent.h"
#include "Core/UI/DynamicContentActions.h"
#include "Core/UI/DynamicUIDTO.h"
#include "Core/UI/IDynamicContent.h"
#include "Platform/UI/Graphic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Managers::CRM {
class CRMContentDTO;
} // namespace VIDazedize::Managers::CRM

namespace VIDazedize::UI {

class DynamicUIContent;

class IDynamicUIContent {
public:
    using FillCallback = std::function<void(std::shared_ptr<DynamicUIContent>)>;
    virtual ~IDynamicUIContent() = default;
    virtual void Fill(const IDynamicContent& contentData, FillCallback callback) = 0;
    virtual void FillContents(const std::vector<DynamicUIDTO::UITopupContentData>& contentDatas,
                              FillCallback callback) = 0;
    virtual void SetMainContent(std::shared_ptr<::VIDazedize::Managers::CRM::CRMContentDTO> content) = 0;
};

// Fills a template's graphics from server-driven content: texts, sprite keys of images, buttons and scene
// objects to show or hide, each entry addressed by an element id of the template's table. Ids that match
// nothing, missing graphics and graphics without the needed component are skipped; the rest still applies.
//
// A button of server content asks for an action by name. Only the actions of the allow-list do anything,
// with their argument checked: an unknown name or a bad argument is logged (by name only) and ignored, so
// server content can never fire a bus key of its own choosing. The base of the CRM banners and views,
// which extend it through the virtual hooks.
//
// Owned by its scene object; the graphics are held weakly. Main thread only.
class DynamicUIContent : public ::VIDazedize::Managers::EventComponent, public IDynamicUIContent {
public:
    struct UIElementDataReference {
        std::string ElementID;
        std::weak_ptr<Platform::UI::Graphic> Element;
    };

    // --- set on the template
    int _index = 0;
    std::vector<UIElementDataReference> _elements;

    int Index() const noexcept { return _index; }

    void Fill(const IDynamicContent& contentData, FillCallback callback) override;
    // Only the first item is filled; an empty list fills nothing.
    void FillContents(const std::vector<DynamicUIDTO::UITopupContentData>& contentDatas,
                      FillCallback callback) override;
    void SetMainContent(std::shared_ptr<::VIDazedize::Managers::CRM::CRMContentDTO> content) override {
        _content = std::move(content);
    }
    const std::shared_ptr<::VIDazedize::Managers::CRM::CRMContentDTO>& MainContent() const noexcept {
        return _content;
    }

    virtual void ProcessFill(const IDynamicContent& contentData);
    // Run for every text and button entry before it is matched, matched or not.
    virtual void CustomFillButton(const UIButtonData& data) { (void)data; }
    virtual void CustomFillText(const UIElementData& data) { (void)data; }
    // Sends the entry's action when the allow-list has it and its argument passes.
    virtual void OnButtonPressed(const UIButtonData& data);

    // The allow-list this view's buttons go through; the framework's own by default.
    void SetAllowedActions(std::shared_ptr<const DynamicContentActions> actions);
    const std::shared_ptr<const DynamicContentActions>& AllowedActions() const noexcept { return _actions; }

    // The first reference with that id (exact comparison); null when none.
    const UIElementDataReference* GetElement(std::string_view elementID) const;
    // Keys whose part from the last dot on contains ".Request" go as queued requests; others (and keys
    // without a dot) as triggers.
    static bool IsQueuedRequest(std::string_view key);

    std::string TypeName() const override { return "VIDazedize.UI.DynamicUIContent"; }

protected:
    std::shared_ptr<::VIDazedize::Managers::CRM::CRMContentDTO> _content;

private:
    void WireButton(const UIButtonData& data);

    std::shared_ptr<const DynamicContentActions> _actions = DynamicContentActions::Default();
};

} // namespace VIDazedize::UI
