#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::UI {

// One entry to fill: the element it addresses and its text (or, for an image, its sprite key).
struct UIElementData {
    std::string ElementID;
    std::string ContentData;

    JSON_FIELDS(UIElementData, ElementID, ContentData)
};

// A button of server content: the element id of the button and the action its press asks for, by the
// action's name with one text argument. Which names do anything is the client's allow-list
// (DynamicContentActions), never the data. `Close`: a hosting popup closes after the press.
struct UIButtonData {
    std::string Name;
    std::string EventId;
    std::string EventArgs;
    bool Close = false;

    JSON_FIELDS(UIButtonData, Name, EventId, EventArgs, Close)
};

struct SceneObjectData {
    std::string ElementId;
    bool Active = false;

    JSON_FIELDS(SceneObjectData, ElementId, Active)
};

template <class T>
using OptionalList = std::optional<std::vector<T>>;

// What DynamicUIContent reads: the offer content items and the CRM content kinds implement it.
class IDynamicContent {
public:
    virtual ~IDynamicContent() = default;
    virtual const OptionalList<UIElementData>& Texts() const = 0;
    virtual void SetTexts(OptionalList<UIElementData> texts) = 0;
    virtual const OptionalList<UIButtonData>& Buttons() const = 0;
    virtual void SetButtons(OptionalList<UIButtonData> buttons) = 0;
    virtual const OptionalList<SceneObjectData>& SceneObjects() const = 0;
    virtual void SetSceneObjects(OptionalList<SceneObjectData> sceneObjects) = 0;
    virtual const OptionalList<UIElementData>& Images() const = 0;
    virtual void SetImages(OptionalList<UIElementData> images) = 0;
};

} // namespace VIDazedize::UI
