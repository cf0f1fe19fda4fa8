/*
 * Drives the multiplier gauge: it turns a multiplier into a segment index, points the needle
 * there, lights the label and flashes the glow, and switches the dial between its default and
 * doubled looks. Awake prepares the doubled values, which SetX2Multiplier later shows through the
 * same setters that the default look uses. The animated path is a chain of coroutines: Swing
 * awaits the needle tween, colours the labels, then awaits Flash. Both tweens carry the gauge's
 * transform as their target, which lets OnDisable stop them together. RegisterTemplate builds the
 * object tree and fills the per-segment arrays in step.
 */
#include "Scripts/UIScripts/UiUtils/Speedometer.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace ZiBPlatform::UI::Utils {

using VIDazedize::Utils::CustomLogger;

void Speedometer::Awake() {
    auto settings =
        VIDazedize::Managers::EventManager::Instance()
            .Request<std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase>>(
                VIDazedize::Events::CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings);
    // Without an answer the category's built-in default stands.
    const float adMultiplier = settings ? settings->LeagueAdMultiplier
                                        : VIDazedize::Settings::LeaguesSettingsBase().LeagueAdMultiplier;
    // These two fields only record what the dial shows; no image or label is written here.
    _colors = _defaultSegmentColors;
    _multiplierValues = _defaultMultiplierValues;
    _x2MultiplierValues.clear();
    for (float value : _defaultMultiplierValues) {
        // Derived once from the defaults: an ad multiplier of 2 turns 1, 2, 3 into 2, 4, 6. A
        // later change to the defaults does not reach this list.
        _x2MultiplierValues.push_back(value * adMultiplier);
    }
}

void Speedometer::OnDisable() {
    // One call covers both the swing and the flash, since each sets this transform as its target.
    // A tween added without that target would keep running after the gauge is disabled.
    Platform::Tweens::Kill(&transform(), false);
}

void Speedometer::SetSegmentColors(const std::vector<Platform::Color>& colors) {
    // The length is checked before the first write, so a short array changes nothing. A longer one
    // is accepted, and its extra entries are kept in _colors although no segment uses them.
    if (colors.size() < _segments.size()) {
        CustomLogger::LogWarning(
            this, fmt::format("Color array is too short! It must be at least {0} long", _segments.size()));
        return;
    }
    for (std::size_t i = 0; i < _segments.size(); ++i) {
        if (_segments[i]) {
            _segments[i]->SetColor(colors[i]);
        }
    }
    _colors = colors;
}

void Speedometer::SetMultiplierValues(const std::vector<float>& values) {
    // Same rule as for the colours: either each label has a value to show or the call is dropped
    // whole.
    if (values.size() < _multiplierNumbers.size()) {
        CustomLogger::LogWarning(
            this, fmt::format("Multiplier value array is too short! It must be at least {0} long",
                              _multiplierNumbers.size()));
        return;
    }
    if (!values.empty()) {
        CustomLogger::Log(this, fmt::format("Setting multiplier values to x{0}", values.front()));
    }
    for (std::size_t i = 0; i < _multiplierNumbers.size(); ++i) {
        if (_multiplierNumbers[i]) {
            // The format is only known at run time, hence fmt::runtime. With "x{0}" a value of 2.5
            // shows as x2.5. A malformed format throws out of this method before the new values
            // are recorded.
            _multiplierNumbers[i]->SetText(fmt::format(fmt::runtime(_multiplierFormat), values[i]));
        }
    }
    _multiplierValues = values;
}

void Speedometer::SetDefaultMultiplier() {
    if (_x2Fx) {
        _x2Fx->SetActive(false);
    }
    // An empty default list means there is nothing to restore, so the colours or values now on the
    // dial stay.
    if (!_defaultSegmentColors.empty()) {
        SetSegmentColors(_defaultSegmentColors);
    }
    if (!_defaultMultiplierValues.empty()) {
        SetMultiplierValues(_defaultMultiplierValues);
    }
}

void Speedometer::SetX2Multiplier() {
    if (!_x2SegmentColors.empty()) {
        SetSegmentColors(_x2SegmentColors);
    }
    // Filled by Awake; while it is empty the labels keep their present values and only the colours
    // and the effect change.
    if (!_x2MultiplierValues.empty()) {
        SetMultiplierValues(_x2MultiplierValues);
    }
    if (_x2Fx) {
        _x2Fx->SetActive(true);
    }
}

namespace {

// Far past any dial; keeps the cast to int defined for a huge or infinite multiplier.
constexpr float MaxMultiplier = 1000.0f;

// The multiplier the segment is read from: NaN reads as no segment, the rest within [0, MaxMultiplier].
float DialMultiplier(float multiplier) {
    // NaN needs its own test because std::clamp hands it back unchanged, and casting NaN to int is
    // undefined. Negative input becomes 0, which SegmentIndex turns into -1.
    return std::isnan(multiplier) ? 0.0f : std::clamp(multiplier, 0.0f, MaxMultiplier);
}

} // namespace

int Speedometer::SegmentIndex(float multiplier) {
    // The default rounding mode rounds halves to the even neighbour: 2.5 to 2, 3.5 to 4.
    return static_cast<int>(std::nearbyint(DialMultiplier(multiplier))) - 1;
}

float Speedometer::GetRotationForMultiplier(float multiplier) const {
    if (_defaultMultiplierRotations.empty()) {
        return 0.0f;
    }
    int k = SegmentIndex(multiplier);
    // With the five default rotations, multiplier 3 gives index 2 and an angle of 0, while 8 gives
    // index 7, which is off the dial and falls back to the first angle, 80.
    if (k < 0 || k >= static_cast<int>(_defaultMultiplierRotations.size())) {
        k = 0;
    }
    return _defaultMultiplierRotations[static_cast<std::size_t>(k)];
}

void Speedometer::SetMultiplierColors(Platform::Color colour, float multiplier) {
    // Exactly -1 is the signal for no current segment: each label takes the given colour and the
    // darkeners are hidden. Any other multiplier shows the darkeners of the segments it does not
    // reach, so 3 leaves only the third segment undarkened.
    const bool none = multiplier == -1.0f;
    const int k = none ? -1 : SegmentIndex(multiplier);
    for (std::size_t i = 0; i < _multiplierNumbers.size(); ++i) {
        const bool reached = static_cast<int>(i) == k;
        if (_multiplierNumbers[i]) {
            _multiplierNumbers[i]->SetColor(reached ? Platform::Color::white() : colour);
        }
        // The loop runs over the labels, so the darkener list is checked separately and may be
        // shorter or hold nulls.
        if (i < _segmentDarkeners.size() && _segmentDarkeners[i]) {
            _segmentDarkeners[i]->SetActive(!none && !reached);
        }
    }
}

void Speedometer::SetArrowRotation(int index) {
    // An index outside the table, or a missing needle, leaves the rotation alone, but the labels
    // and darkeners are still reset below.
    if (index >= 0 && index < static_cast<int>(_defaultMultiplierRotations.size()) && _arrow) {
        _arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, _defaultMultiplierRotations[index]});
    }
    SetMultiplierColors(Grey, -1.0f);
}

Platform::Task<> Speedometer::SetArrowRotation(float multiplier, bool animate) {
    // The coroutine is static and takes a shared pointer by value, so its frame keeps the gauge
    // alive across each await. A member coroutine would hold only a bare this.
    return Swing(std::static_pointer_cast<Speedometer>(SharedFromThis()), multiplier, animate);
}

Platform::Task<> Speedometer::FlashSegmentGlow(int segment, int numOfFlashes) {
    return Flash(std::static_pointer_cast<Speedometer>(SharedFromThis()), segment, numOfFlashes);
}

Platform::Task<> Speedometer::Swing(std::shared_ptr<Speedometer> self, float multiplier, bool animate) {
    // Cancellation has its own handler ahead of the general one, so that disabling the gauge is
    // not logged as an error.
    try {
        if (!self->_arrow) {
            throw Platform::NullReferenceException("the gauge has no needle");
        }
        const float rotation = self->GetRotationForMultiplier(multiplier);
        if (animate) {
            // Clears the old highlight while the needle travels; the new one is set only after the
            // swing has been awaited.
            self->SetMultiplierColors(Grey, -1.0f);
            auto swing = Platform::Tweens::LocalRotate(self->_arrow->transform(), {0.0f, 0.0f, rotation},
                                                       SwingSeconds, Platform::RotateMode::Fast);
            // The target is the gauge's transform, not the needle's that is being rotated, because
            // OnDisable kills by the gauge's.
            swing->SetEase(Platform::Ease::OutBounce)->SetTarget(&self->transform());
            auto swung = swing->ToTask();
            co_await swung;
            self->SetMultiplierColors(Grey, multiplier);
            // The glow is chosen by truncation, the needle by rounding: 3.7 points at the fourth segment
            // and flashes the third, as the gauge always has.
            auto flash = Flash(self, static_cast<int>(DialMultiplier(multiplier)) - 1, 3);
            co_await flash;
        } else {
            // The instant path awaits nothing and does not flash the glow.
            self->_arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, rotation});
            self->SetMultiplierColors(Grey, multiplier);
        }
    } catch (const Platform::OperationCanceledException&) {
        // The gauge was disabled mid-swing: nothing went wrong.
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("Error in SetArrowRotation of Speedometer: {0}",
                                                       Platform::DescribeException(error)));
    }
}

Platform::Task<> Speedometer::Flash(std::shared_ptr<Speedometer> self, int segment, int numOfFlashes) {
    try {
        if (self->_segmentGlows.empty()) {
            CustomLogger::LogWarning(self.get(), "Segment Glows are null!");
            co_return;
        }
        // Flash handles its own failures, so a bad segment is logged here and an awaiting Swing
        // still finishes normally. Any multiplier below 1 truncates to segment -1 and ends in this
        // branch.
        if (segment < 0 || segment >= static_cast<int>(self->_segmentGlows.size()) ||
            !self->_segmentGlows[static_cast<std::size_t>(segment)]) {
            throw std::out_of_range(fmt::format("no glow for segment {0}", segment));
        }
        // This copy keeps the image alive while the coroutine is suspended; the completion
        // callback below captures only a raw pointer to it.
        std::shared_ptr<Platform::UI::Image> glow = self->_segmentGlows[static_cast<std::size_t>(segment)];
        Platform::Color start = glow->color();
        // Only the alpha is reset, so the glow keeps its tint and each flash starts from
        // transparent, even if an earlier one was stopped halfway.
        start.a = 0.0f;
        glow->SetColor(start);
        glow->gameObject().SetActive(true);
        Platform::UI::Image* image = glow.get();
        auto fade = Tweeners::Fade(*glow, 1.0f, FlashSeconds);
        fade->SetLoops(numOfFlashes, Platform::LoopType::Yoyo)
            ->SetTarget(&self->transform())
            ->OnComplete([image] { image->gameObject().SetActive(false); });
        auto faded = fade->ToTask();
        co_await faded;
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("Error in FlashSegmentGlow of Speedometer: {0}",
                                                       Platform::DescribeException(error)));
    }
}

// ---- the standard template and its look

const Speedometer::Look& Speedometer::StandardLook() {
    // Cool to hot along the dial; the doubled state runs violet to gold so it reads as a bonus at a glance.
    static const Look look{
        {Platform::Color(0.27f, 0.74f, 0.45f), Platform::Color(0.56f, 0.80f, 0.29f),
         Platform::Color(0.98f, 0.79f, 0.22f), Platform::Color(0.97f, 0.55f, 0.18f),
         Platform::Color(0.89f, 0.27f, 0.22f)},
        {Platform::Color(0.49f, 0.36f, 0.94f), Platform::Color(0.66f, 0.33f, 0.92f),
         Platform::Color(0.83f, 0.32f, 0.80f), Platform::Color(0.95f, 0.45f, 0.55f),
         Platform::Color(1.00f, 0.76f, 0.25f)},
        {1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
        "x{0}",
    };
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Its colour and value lists have five entries each, one per default rotation, and
    // RegisterTemplate relies on that match.
    return look;
}

namespace {

std::shared_ptr<Platform::UI::RectTransform> AddRect(const std::shared_ptr<Platform::SceneObject>& object,
                                                     Platform::Vector2 size) {
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace

void Speedometer::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        constexpr float DialRadius = 190.0f;
        AddRect(root, {520.0f, 300.0f});
        auto group = root->AddComponent<Platform::UI::CanvasGroup>();

        // The dial turns about the middle of its bottom edge.
        auto dial = Platform::SceneObject::Create("Dial", &root->transform());
        auto dialRect = AddRect(dial, {0.0f, 0.0f});
        dialRect->SetAnchoredPosition({0.0f, -130.0f});

        const Look& look = StandardLook();
        auto gauge = root->AddComponent<Speedometer>();
        // The rotation table decides how many segments are built. Each pass adds one entry to the
        // segment, glow, darkener and label lists, which keeps a single index valid for all four.
        for (std::size_t i = 0; i < gauge->_defaultMultiplierRotations.size(); ++i) {
            const float angle = gauge->_defaultMultiplierRotations[i];
            const float radians = angle * Platform::Mathf::Deg2Rad;
            auto segment =
                Platform::SceneObject::Create(fmt::format("Segment{0}", i + 1), &dial->transform());
            auto segmentRect = AddRect(segment, {120.0f, 90.0f});
            // Positive angles lie to the left, hence the negated sine. At 80 degrees the segment
            // sits at about (-187, 33), at 0 at (0, 190) and at -80 at about (187, 33), so
            // multipliers grow from left to right.
            segmentRect->SetAnchoredPosition(
                {-std::sin(radians) * DialRadius, std::cos(radians) * DialRadius});
            // The same angle tilts the segment so that its top faces outwards; the glow, darkener
            // and label are its children and tilt with it.
            segment->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
            auto image = segment->AddComponent<Platform::UI::Image>();
            image->SetSprite("Speedometer/Segment");
            // None of the gauge's images is a raycast target, so they do not catch touches meant
            // for other controls.
            image->SetRaycastTarget(false);
            gauge->_segments.push_back(image);

            auto glowObject = Platform::SceneObject::Create("Glow", &segment->transform());
            AddRect(glowObject, {140.0f, 110.0f});
            auto glow = glowObject->AddComponent<Platform::UI::Image>();
            glow->SetSprite("Speedometer/SegmentGlow");
            glow->SetColor(Platform::Color(1.0f, 0.97f, 0.8f, 0.0f));
            glow->SetRaycastTarget(false);
            // Stays hidden until Flash activates it.
            glowObject->SetActive(false);
            gauge->_segmentGlows.push_back(glow);

            auto darkener = Platform::SceneObject::Create("Darkener", &segment->transform());
            AddRect(darkener, {120.0f, 90.0f});
            auto shade = darkener->AddComponent<Platform::UI::Image>();
            shade->SetSprite("Speedometer/Segment");
            // Black at 45 percent opacity, with the segment's own sprite and size, so the shade
            // covers exactly the segment's shape.
            shade->SetColor(Platform::Color(0.0f, 0.0f, 0.0f, 0.45f));
            shade->SetRaycastTarget(false);
            darkener->SetActive(false);
            gauge->_segmentDarkeners.push_back(darkener);

            auto labelObject = Platform::SceneObject::Create("Multiplier", &segment->transform());
            AddRect(labelObject, {100.0f, 50.0f});
            auto label = labelObject->AddComponent<Platform::UI::Text>();
            label->SetFontSize(34.0f);
            label->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
            label->SetColor(Grey);
            gauge->_multiplierNumbers.push_back(label);
        }

        auto arrow = Platform::SceneObject::Create("Arrow", &dial->transform());
        auto arrowRect = AddRect(arrow, {18.0f, 170.0f});
        // The pivot is at the middle of the bottom edge, so the needle turns about its base, which
        // sits on the point the segments are arranged around. It uses the same angles as the
        // segments and therefore points straight at them.
        arrowRect->SetPivot({0.5f, 0.0f});
        // The needle rests on the first segment until a rotation is set.
        arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, gauge->_defaultMultiplierRotations.front()});
        auto needle = arrow->AddComponent<Platform::UI::Image>();
        needle->SetSprite("Speedometer/Arrow");
        needle->SetColor(Platform::Color(0.15f, 0.15f, 0.2f));
        needle->SetRaycastTarget(false);

        // The effect hangs from the root instead of the dial and stays off until SetX2Multiplier
        // shows it.
        auto fx = Platform::SceneObject::Create("X2Fx", &root->transform());
        AddRect(fx, {560.0f, 340.0f});
        auto sparkle = fx->AddComponent<Platform::UI::Image>();
        sparkle->SetSprite("Speedometer/X2Fx");
        sparkle->SetColor(Platform::Color(1.0f, 0.85f, 0.35f, 0.8f));
        sparkle->SetRaycastTarget(false);
        fx->SetActive(false);

        gauge->_arrow = arrowRect;
        gauge->_canvasGroup = group;
        // Awake copies these defaults and derives the doubled values from them, so they must be
        // set before it runs on a gauge.
        gauge->_defaultSegmentColors = look.DefaultSegmentColors;
        gauge->_x2SegmentColors = look.X2SegmentColors;
        gauge->_defaultMultiplierValues = look.DefaultMultiplierValues;
        gauge->_multiplierFormat = look.MultiplierFormat;
        gauge->_x2Fx = fx;
        for (std::size_t i = 0; i < gauge->_segments.size(); ++i) {
            // Dresses the parts directly, without the setters. The look's lists are indexed
            // unchecked here, so adding a rotation also requires another colour and value in
            // StandardLook.
            gauge->_segments[i]->SetColor(look.DefaultSegmentColors[i]);
            gauge->_multiplierNumbers[i]->SetText(
                fmt::format(fmt::runtime(look.MultiplierFormat), look.DefaultMultiplierValues[i]));
        }
    });
}

} // namespace ZiBPlatform::UI::Utils
