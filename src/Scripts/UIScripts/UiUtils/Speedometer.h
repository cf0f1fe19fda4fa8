#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {

// The league score multiplier gauge: a half dial of coloured segments, each with a multiplier label, a glow
// and a darkening overlay, and a needle that points at the segment of the current multiplier. The doubled
// state (while the rewarded-ad league multiplier runs) swaps in other segment colours, multiplies every label
// by the leagues settings' ad multiplier and shows its effect.
//
// Owned by its scene object; main thread only. The parts are set on the template (RegisterTemplate builds
// the standard one) and the per-segment arrays are of equal length. The needle swing and the glow flash
// target the gauge's transform and are killed, not completed, when the gauge is disabled.
class Speedometer : public Platform::Component {
public:
    static constexpr const char* TemplateKey = "Speedometer";
    // Labels that are not the current one.
    static constexpr Platform::Color Grey{0.75f, 0.75f, 0.75f, 0.75f};
    static constexpr float SwingSeconds = 0.5f;
    static constexpr float FlashSeconds = 0.25f;

    // The look the standard template gives the gauge.
    struct Look {
        std::vector<Platform::Color> DefaultSegmentColors;
        std::vector<Platform::Color> X2SegmentColors;
        std::vector<float> DefaultMultiplierValues;
        std::string MultiplierFormat;
    };
    static const Look& StandardLook();

    // Registers "Speedometer": five segments on a half dial with their glows, darkeners and labels, the
    // needle, the doubled-state effect, and the standard look.
    static void RegisterTemplate();

    Speedometer() = default;

    void SetSegmentColors(const std::vector<Platform::Color>& colors);
    void SetMultiplierValues(const std::vector<float>& values);
    void SetDefaultMultiplier();
    void SetX2Multiplier();
    // The needle at once to the rotation of that index; every label grey, no darkener.
    void SetArrowRotation(int index);
    // The needle to the multiplier's segment, swung there with a bounce when animated (then the reached
    // label lights up and the glow flashes). Failures are logged; the task always completes normally.
    Platform::Task<> SetArrowRotation(float multiplier, bool animate);
    Platform::Task<> FlashSegmentGlow(int segment, int numOfFlashes);

    // The segment a multiplier points at: rounded half to even, minus one; -1 for NaN or below one, and
    // at most 999 however large the multiplier (callers check it against the dial).
    static int SegmentIndex(float multiplier);
    // The needle angle for a multiplier: the first segment's when the index is out of range.
    float GetRotationForMultiplier(float multiplier) const;

    const std::string& MultiplierFormat() const noexcept { return _multiplierFormat; }
    void SetMultiplierFormat(std::string format) { _multiplierFormat = std::move(format); }
    const std::vector<Platform::Color>& SegmentColors() const noexcept { return _colors; }
    const std::vector<float>& MultiplierValues() const noexcept { return _multiplierValues; }
    const std::shared_ptr<Platform::UI::CanvasGroup>& CanvasGroup() const noexcept { return _canvasGroup; }
    const std::vector<float>& DefaultMultiplierValues() const noexcept { return _defaultMultiplierValues; }
    const std::vector<float>& X2MultiplierValues() const noexcept { return _x2MultiplierValues; }

    // --- set on the template
    std::vector<std::shared_ptr<Platform::UI::Image>> _segments;
    std::vector<std::shared_ptr<Platform::UI::Image>> _segmentGlows;
    std::vector<std::shared_ptr<Platform::SceneObject>> _segmentDarkeners;
    std::vector<std::shared_ptr<Platform::UI::Text>> _multiplierNumbers;
    std::shared_ptr<Platform::UI::RectTransform> _arrow;
    std::shared_ptr<Platform::UI::CanvasGroup> _canvasGroup;
    std::vector<Platform::Color> _defaultSegmentColors;
    std::vector<float> _defaultMultiplierValues;
    std::vector<float> _defaultMultiplierRotations{80.0f, 40.0f, 0.0f, -40.0f, -80.0f};
    std::string _multiplierFormat;
    std::vector<Platform::Color> _x2SegmentColors;
    std::shared_ptr<Platform::SceneObject> _x2Fx;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetMultiplierColors(Platform::Color colour, float multiplier);
    static Platform::Task<> Swing(std::shared_ptr<Speedometer> self, float multiplier, bool animate);
    static Platform::Task<> Flash(std::shared_ptr<Speedometer> self, int segment, int numOfFlashes);

    std::vector<Platform::Color> _colors;
    std::vector<float> _multiplierValues;
    std::vector<float> _x2MultiplierValues;
};

} // namespace ZiBPlatform::UI::Utils
