#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class SceneObject;
class Sequence;
} // namespace Platform
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Platform::UI

namespace ZiBPlatform::UI::FX {

// The passport book: the closed cover drops in with a bounce and a puff of smoke, swings open in two halves,
// the page buttons fade in, and then pages turn forwards and backwards with a clipped, curling page and three
// shadows. Every motion is built once as a paused sequence on the parts the template provides; a page turn
// moves every part from its pose in the template to the neutral pose (no rotation, no offset), so the poses
// in the template decide what a turn looks like (StandardPoses holds the standard template's).
//
// Owned by its scene object; main thread only. The sequences target this component's transform and end
// with its object.
class BookAnimations : public Platform::Component {
public:
    static constexpr const char* TemplateKey = "PassportBook";
    static constexpr float IntroDropY = 2000.0f;
    static constexpr float IntroSeconds = 0.5f;
    static constexpr float OpenBookAt = 0.8f;

    // A part's pose at the start of a page turn.
    struct Pose {
        Platform::Vector2 position;
        float angleZ = 0.0f;
        Platform::Vector2 size;
        float pivotX = 0.5f;
        float alpha = 1.0f;
    };
    // The standard template's look: the book's size, the cover's colours, and the page-turn poses.
    struct Poses {
        Platform::Vector2 bookSize;
        Platform::Color coverColor;
        Platform::Color coverTintColor;
        Pose clipRect;
        Pose page;
        Pose pageContentPrev;
        Pose castShadow;
        Pose curlShadow;
        Pose turningShadow;
    };
    static const Poses& StandardPoses();
    // Registers "PassportBook": the book container with its pages, mask, shadows, cover parts, smoke and
    // page buttons, posed by StandardPoses.
    static void RegisterTemplate();

    BookAnimations() = default;

    // Smoke, buttons and the opened cover hidden, the book transparent; builds the open-book sequence, then
    // the intro, and shows the closed cover.
    void Initialize();
    void PlayIntro();
    // No effect before the book has opened (there is no page-turn sequence yet).
    void PageNext();
    void PagePrev();

    const std::shared_ptr<Platform::Sequence>& introSequence() const noexcept { return _introSequence; }
    const std::shared_ptr<Platform::Sequence>& openBookSequence() const noexcept { return _openBookSequence; }
    const std::shared_ptr<Platform::Sequence>& pageTurnSequence() const noexcept { return _pageTurnSequence; }

    // --- set on the template
    std::shared_ptr<Platform::UI::RectTransform> _bookContainer; // with a canvas group
    std::shared_ptr<Platform::SceneObject> _smokeParticles;
    std::shared_ptr<Platform::UI::CanvasGroup> _coverGroup;
    std::shared_ptr<Platform::UI::RectTransform> _coverClosed; // with an image
    std::shared_ptr<Platform::UI::RectTransform> _coverOpenRight;
    std::shared_ptr<Platform::UI::RectTransform> _coverOpenLeft; // with an image
    std::shared_ptr<Platform::UI::RectTransform> _coverEdgeContainer;
    std::shared_ptr<Platform::UI::RectTransform> _coverEdge;
    std::shared_ptr<Platform::UI::RectTransform> _coverShadow;
    Platform::Color _coverTintColor = Platform::Color(0.6f, 0.6f, 0.6f);
    std::shared_ptr<Platform::SceneObject> _coverOpenFull;
    std::shared_ptr<Platform::UI::RectTransform> _pageContentPrev; // with a canvas group
    float _duration = 1.0f;
    std::shared_ptr<Platform::UI::RectTransform> _page; // with a canvas group
    std::shared_ptr<Platform::UI::RectTransform> _clipRect;
    std::shared_ptr<Platform::UI::RectTransform> _castShadow;    // with an image
    std::shared_ptr<Platform::UI::RectTransform> _curlShadow;    // with an image
    std::shared_ptr<Platform::UI::RectTransform> _turningShadow; // with an image
    std::shared_ptr<Platform::UI::CanvasGroup> _buttonContainer;

private:
    void UpdateSizing();
    void RefreshRewardLayouts();
    void BuildIntroSequence();
    void BuildOpenBookSequence();
    void BuildPageTurnSequence();

    std::shared_ptr<Platform::Sequence> _openBookSequence;
    std::shared_ptr<Platform::Sequence> _pageTurnSequence;
    std::shared_ptr<Platform::Sequence> _introSequence;
};

} // namespace ZiBPlatform::UI::FX
