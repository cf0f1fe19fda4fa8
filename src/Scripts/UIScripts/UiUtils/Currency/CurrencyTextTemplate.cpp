/*
 * Writes a currency amount into a text, at once or as a running count. SetValue stores the amount
 * first, so both the end of a count and a plain write arriving during one settle on the latest
 * stored amount. The count's callbacks use this component directly, which is why OnDestroy kills
 * the tween.
 */
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTextTemplate.h"

#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"
#include "Scripts/Util/StringCustomFormats.h"

namespace VIDazedize::UI::Templates {

using ::VIDazedize::Utils::StringCustomFormats;

bool CurrencyTextTemplate::IsTweenRunning() const {
    return _tween && _tween->IsActive() && _tween->IsPlaying();
}

std::string CurrencyTextTemplate::text() const {
    return _text ? _text->text() : std::string();
}

void CurrencyTextTemplate::SetTextValue(const Platform::Decimal& value) {
    if (_text && !_text->IsDestroyed()) {
        _text->SetText(StringCustomFormats::FormatCurrency(_currencyType, value, false));
    }
}

void CurrencyTextTemplate::SetValue(CurrencyType type, const Platform::Decimal& value, bool withAnimation,
                                    float animationDuration) {
    // A change of currency counts as no movement, so amounts of two different currencies are not
    // subtracted from each other.
    _lastDeltaValue = type == _currencyType ? value - _currentValue : Platform::Decimal(0);
    _currencyType = type;
    _currentValue = value;
    if (!withAnimation) {
        // A running count ends on the stored value.
        if (!IsTweenRunning()) {
            SetTextValue(_currentValue);
            SetCapLine();
        }
        return;
    }
    if (IsTweenRunning()) {
        _tween->Complete();
    }
    // Going from 100 to 250 gives start 100 and delta 150, so at progress 0.5 the text gets 175.
    // The added part is made whole, so the count moves in whole steps.
    const Platform::Decimal start = _currentValue - _lastDeltaValue;
    const Platform::Decimal delta = _lastDeltaValue;
    auto progress = std::make_shared<float>(0.0f);
    _tween = Platform::Tweens::To<float>(
        *this, [progress] { return *progress; },
        [this, progress, start, delta](float value) {
            *progress = value;
            SetTextValue(start + Platform::Decimal((delta * Platform::Decimal(value)).ToInt32()));
        },
        1.0f, animationDuration);
    _tween->OnComplete([this] {
        SetTextValue(_currentValue);
        SetCapLine();
    });
}

void CurrencyTextTemplate::SetCapLine() {
    if (_text && !_text->IsDestroyed()) {
        _text->SetVerticalAlignment(Platform::UI::TextVerticalAlignment::CapLine);
    }
}

void CurrencyTextTemplate::OnDestroy() {
    if (_tween) {
        _tween->Kill();
        _tween.reset();
    }
}

} // namespace VIDazedize::UI::Templates
