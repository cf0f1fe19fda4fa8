#pragma once

// What a walk through the game checks at each of its steps, as a player would see it: the log holds no
// missing asset, no request type error and no error but the step's expected ones; every element drawn lies
// inside the frame of the screen or popup it belongs to (its panel for a popup, the screen otherwise), as the
// scene's drawn rectangles say after the clipping rectangles above them.
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace RunnerTests {

// The object's path from its root, for messages.
inline std::string PathOf(const Platform::SceneObject& object) {
    std::string path = object.name();
    for (const Platform::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// Where the rectangle lies on the screen, in pixels (origin bottom left), as its canvas shows it.
inline Platform::Rect ScreenBox(const Platform::UI::RectTransform& rect, const Platform::UI::Canvas& canvas) {
    const auto corners = rect.GetWorldCorners();
    const Platform::UI::Canvas* root = canvas.rootCanvas();
    const auto camera = root && root->renderMode() == Platform::UI::RenderMode::ScreenSpaceCamera
                            ? root->worldCamera()
                            : nullptr;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& corner : corners) {
        const auto at = camera ? camera->WorldToScreenPoint(corner) : corner;
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline std::string BoxText(const Platform::Rect& box) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", static_cast<double>(box.xMin()),
                  static_cast<double>(box.yMin()), static_cast<double>(box.xMax()),
                  static_cast<double>(box.yMax()));
    return text;
}

inline Platform::Rect Intersection(const Platform::Rect& a, const Platform::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The popup or screen the object belongs to; null for neither (a toast, the top bar's own canvas).
inline const VIDazedize::UI::Managers::BaseUIElement* OwnerOf(const Platform::SceneObject& object) {
    for (const Platform::Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto popup = t->gameObject().GetComponent<VIDazedize::UI::Managers::Popups::PopupBase>()) {
            return popup.get();
        }
        if (auto screen = t->gameObject().GetComponent<VIDazedize::UI::Managers::Screens::ScreenBase>()) {
            return screen.get();
        }
    }
    return nullptr;
}

// The frame an element of a popup must stay in: the popup's panel (its first ancestor named "Panel" below the
// popup), else the screen.
inline const Platform::UI::RectTransform* PanelAbove(const Platform::SceneObject& object,
                                                     const VIDazedize::UI::Managers::BaseUIElement& popup) {
    const Platform::UI::RectTransform* panel = nullptr;
    for (const Platform::Transform* t = &object.transform(); t && &t->gameObject() != &popup.gameObject();
         t = t->parent()) {
        if (t->gameObject().name() == "Panel") {
            panel = Platform::UI::RectTransform::Of(t->gameObject()).get();
        }
    }
    return panel;
}

// Each element drawn outside its frame, one line each: drawn (visible, in a canvas, not clipped away) yet
// reaching more than a pixel past the screen's edge or its popup's panel. Elements wholly off the screen are
// not seen and pass.
inline std::vector<std::string> ElementsOutsideTheirFrames(Platform::Scene& scene) {
    Platform::UI::Canvas::ForceUpdateCanvases();
    const Platform::Rect screen(0, 0, static_cast<float>(Platform::Screen::width()),
                                static_cast<float>(Platform::Screen::height()));
    const auto clips = Platform::UI::ClipAreas::Of(scene);
    constexpr float Slack = 1.5f;
    std::vector<std::string> outside;
    for (const auto& graphic : scene.FindObjectsOfType<Platform::UI::Graphic>()) {
        const Platform::UI::Canvas* canvas = graphic->canvas();
        const auto rect = graphic->rectTransform();
        if (!graphic->isActiveAndEnabled() || !canvas || !rect || graphic->drawColor().a <= 0.02f) {
            continue;
        }
        if (auto* text = dynamic_cast<const Platform::UI::Text*>(graphic.get());
            text && text->GetParsedText().empty()) {
            continue;
        }
        Platform::Rect box = ScreenBox(*rect, *canvas);
        clips.ForEachAbove(graphic->gameObject(), [&](const Platform::UI::RectTransform& clip) {
            box = Intersection(box, ScreenBox(clip, *canvas));
        });
        if (box.width <= 0 || box.height <= 0 || Intersection(box, screen).width <= 0 ||
            Intersection(box, screen).height <= 0) {
            continue;
        }
        Platform::Rect frame = screen;
        std::string frameName = "the screen";
        if (const auto* owner = OwnerOf(graphic->gameObject());
            owner && dynamic_cast<const VIDazedize::UI::Managers::Popups::PopupBase*>(owner)) {
            if (const auto* panel = PanelAbove(graphic->gameObject(), *owner)) {
                frame = Intersection(ScreenBox(*panel, *canvas), screen);
                frameName = PathOf(panel->gameObject());
            }
        }
        if (box.xMin() < frame.xMin() - Slack || box.yMin() < frame.yMin() - Slack ||
            box.xMax() > frame.xMax() + Slack || box.yMax() > frame.yMax() + Slack) {
            outside.push_back(PathOf(graphic->gameObject()) + " " + BoxText(box) + " outside " + frameName +
                              " " + BoxText(frame));
        }
    }
    return outside;
}

// The elements of a screen that must neither overlap nor cut their texts: its buttons and the texts that
// belong to no button, each drawn and on the screen, as much of each as the clipping rectangles above it let
// show. A label wholly inside a button (or a button's picture behind a text) is one element; two buttons, two
// texts, or two parts only partly over each other are a fault, and so is a text whose lines need more room
// than its rectangle gives.
inline std::vector<std::string> OverlapsAndCutTexts(const std::vector<const Platform::SceneObject*>& roots) {
    struct Element {
        std::string path;
        Platform::Rect box;
        bool button;
        const Platform::SceneObject* object;
    };
    Platform::UI::Canvas::ForceUpdateCanvases();
    const Platform::Rect screen(0, 0, static_cast<float>(Platform::Screen::width()),
                                static_cast<float>(Platform::Screen::height()));
    // What of the element the masks and viewports above it let show.
    Platform::UI::ClipAreas clips;
    if (!roots.empty() && roots.front()->scene()) {
        clips = Platform::UI::ClipAreas::Of(*roots.front()->scene());
    }
    const auto visibleBox = [&clips](const Platform::SceneObject& object,
                                     const Platform::UI::RectTransform& rect,
                                     const Platform::UI::Canvas& canvas) {
        Platform::Rect box = ScreenBox(rect, canvas);
        clips.ForEachAbove(object, [&](const Platform::UI::RectTransform& clip) {
            box = Intersection(box, ScreenBox(clip, canvas));
        });
        return box;
    };
    std::vector<Element> elements;
    std::vector<std::string> faults;
    const auto shown = [&](const Platform::UI::Graphic& graphic) {
        return graphic.isActiveAndEnabled() && graphic.canvas() && graphic.drawColor().a > 0.02f;
    };
    std::vector<std::shared_ptr<Platform::UI::Button>> buttons;
    std::vector<std::shared_ptr<Platform::UI::Text>> texts;
    for (const auto* root : roots) {
        for (const auto& button : root->GetComponentsInChildren<Platform::UI::Button>()) {
            buttons.push_back(button);
        }
        for (const auto& text : root->GetComponentsInChildren<Platform::UI::Text>()) {
            texts.push_back(text);
        }
    }
    for (const auto& button : buttons) {
        auto graphic = button->GetComponent<Platform::UI::Graphic>();
        if (!button->isActiveAndEnabled() || !graphic || !graphic->canvas()) {
            continue;
        }
        const auto box = visibleBox(button->gameObject(), *graphic->rectTransform(), *graphic->canvas());
        if (box.width > 0 && box.height > 0 && Intersection(box, screen).width > 0) {
            elements.push_back({PathOf(button->gameObject()), box, true, &button->gameObject()});
        }
    }
    for (const auto& text : texts) {
        if (!shown(*text) || text->GetParsedText().empty() ||
            text->gameObject().GetComponentInParent<Platform::UI::Button>()) {
            continue;
        }
        const auto rect = text->rectTransform();
        const auto box = visibleBox(text->gameObject(), *rect, *text->canvas());
        if (box.width <= 0 || box.height <= 0 || Intersection(box, screen).width <= 0) {
            continue;
        }
        elements.push_back({PathOf(text->gameObject()), box, false, &text->gameObject()});
        // Lines of the measured height, as many as the measured width needs at the rectangle's width.
        const Platform::Vector2 measured = Platform::UI::Text::Measure(text->runs(), text->fontSize());
        const Platform::Rect area = rect->rect();
        const float lines =
            area.width > 0 ? std::max(1.0f, std::ceil(measured.x / area.width - 0.02f)) : 1.0f;
        if (measured.y * lines > area.height + 2.0f) {
            faults.push_back("the text of " + PathOf(text->gameObject()) + " (\"" + text->GetParsedText() +
                             "\") needs more room than its rectangle");
        }
    }
    const auto inside = [](const Platform::Rect& a, const Platform::Rect& b) {
        return a.xMin() >= b.xMin() - 1 && a.yMin() >= b.yMin() - 1 && a.xMax() <= b.xMax() + 1 &&
               a.yMax() <= b.yMax() + 1;
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const auto& a = elements[i];
            const auto& b = elements[j];
            if (a.object->transform().IsChildOf(b.object->transform()) ||
                b.object->transform().IsChildOf(a.object->transform())) {
                continue;
            }
            const auto common = Intersection(a.box, b.box);
            if (common.width <= 2 || common.height <= 2) {
                continue;
            }
            if (a.button == b.button || (!inside(a.box, b.box) && !inside(b.box, a.box))) {
                faults.push_back(a.path + " " + BoxText(a.box) + " overlaps " + b.path + " " +
                                 BoxText(b.box));
            }
        }
    }
    return faults;
}

// The log lines of a walk's step that a player must never cause: a missing asset, a request answered with
// the wrong type, an error or exception that is not one the step expects.
class WalkLog {
public:
    explicit WalkLog(const TestSupport::LogCapture& log) : _log(log) {}

    // The offending lines since the last call, and the step's expected errors (a part of their text) let
    // through.
    std::vector<std::string> Offences(const std::vector<std::string>& expected = {}) {
        const auto records = _log.Records();
        std::vector<std::string> offences;
        for (std::size_t i = _seen; i < records.size(); ++i) {
            const auto& record = records[i];
            const bool error =
                record.type == Platform::LogType::Error || record.type == Platform::LogType::Exception;
            const bool never = record.message.find("Asset doesn't exist") != std::string::npos ||
                               record.message.find("Trigger request type error") != std::string::npos;
            const bool allowed = std::any_of(expected.begin(), expected.end(), [&](const std::string& part) {
                return record.message.find(part) != std::string::npos;
            });
            if ((never || error) && !allowed) {
                offences.push_back(std::string(Platform::LogTypeName(record.type)) + ": " + record.message);
            }
        }
        _seen = records.size();
        return offences;
    }

private:
    const TestSupport::LogCapture& _log;
    std::size_t _seen = 0;
};

} // namespace RunnerTests
