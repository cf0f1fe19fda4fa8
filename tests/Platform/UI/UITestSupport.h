#pragma once

#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIInput.h"
#include "Support/LoopFixture.h"

#include <memory>
#include <string>

namespace UITest {

using namespace Platform;
using namespace Platform::UI;

// A loop with the screen, sorting layers, text measurer and layout marks back at their defaults afterwards.
class UIFixture : public TestSupport::LoopFixture {
protected:
    void TearDown() override {
        Screen::Reset();
        SortingLayer::Reset();
        Text::ResetMeasurer();
        LayoutRebuilder::Reset();
        UIInput::ResetPointer();
        LoopFixture::TearDown();
    }

    // A new object with a RectTransform, under parent when one is given.
    static std::shared_ptr<RectTransform> MakeRect(const std::string& name,
                                                   const std::shared_ptr<RectTransform>& parent = nullptr) {
        auto object = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        return object->AddComponent<RectTransform>();
    }

    // A root overlay canvas covering the screen at scale 1.
    static std::shared_ptr<Canvas> MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto object = SceneObject::Create(name);
        object->AddComponent<RectTransform>();
        auto canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle anchored and pivoted at the canvas's lower-left corner, so that in a scale-1 overlay
    // canvas its anchored position and size are its screen pixels.
    static std::shared_ptr<RectTransform>
    MakeScreenRect(const std::string& name, const std::shared_ptr<RectTransform>& parent, Rect pixels) {
        auto rect = MakeRect(name, parent);
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta({pixels.width, pixels.height});
        rect->SetAnchoredPosition({pixels.x, pixels.y});
        return rect;
    }

    static std::shared_ptr<RectTransform> RectOf(const std::shared_ptr<Canvas>& canvas) {
        return RectTransform::Of(canvas->gameObject());
    }
};

} // namespace UITest
