#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform {
class Tween;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Templates {

// The number of a balance widget: writes a currency value as a whole number, at once or counting from the
// value before it. Owned by its scene object; main thread only.
class CurrencyTextTemplate : public Platform::Component {
public:
    using CurrencyType = ::VIDazedize::Managers::Currencies::CurrencyType;

    std::string TypeName() const override { return "VIDazedize.UI.Templates.CurrencyTextTemplate"; }

    // Stores the value (and how far it moved from the last one of the same currency); without animation it
    // is written at once unless a count runs, which then ends on it; with animation a running count ends
    // first and a new one runs from the previous value over `animationDuration` seconds.
    void SetValue(CurrencyType type, const Platform::Decimal& value, bool withAnimation,
                  float animationDuration);
    void SetTextValue(const Platform::Decimal& value);
    bool IsTweenRunning() const;

    // What the text shows (empty without a text).
    std::string text() const;
    const Platform::Decimal& CurrentValue() const noexcept { return _currentValue; }
    const Platform::Decimal& LastDeltaValue() const noexcept { return _lastDeltaValue; }

    std::shared_ptr<Platform::UI::Text> _text;

protected:
    void OnDestroy() override;

private:
    void SetCapLine();

    CurrencyType _currencyType = CurrencyType::None;
    Platform::Decimal _currentValue = Platform::Decimal(-1);
    Platform::Decimal _lastDeltaValue = Platform::Decimal(-1);
    std::shared_ptr<Platform::Tween> _tween;
};

} // namespace VIDazedize::UI::Templates
