/*
 * Applies a currency's font and material to the text component on the same object. Awake caches
 * that component, and SetCurrencyType looks it up again while the cache is empty.
 */
#include "Scripts/Util/Text/CurrencyFont.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Scene/SceneObject.h"

namespace VIDazedize {

void CurrencyFont::Awake() {
    _textField = gameObject().GetComponent<Platform::UI::Text>();
}

void CurrencyFont::SetCurrencyType(CurrencyType currency, bool /*isBonusCash*/) {
    // Covers a call that comes before Awake, or a text added after it.
    if (!_textField) {
        _textField = gameObject().GetComponent<Platform::UI::Text>();
    }
    if (!_textField) {
        Utils::CustomLogger::LogError(this, "no text field ");
        return;
    }
    switch (currency) {
    case CurrencyType::PlayMoneyCoins:
        _textField->SetFont(_coinsFont);
        _textField->SetFontSharedMaterial(_coinsFontMaterial);
        break;
    case CurrencyType::TicketsMajor:
        _textField->SetFont(_ticketMajorFont);
        _textField->SetFontSharedMaterial(_ticketMajorFontMaterial);
        break;
    case CurrencyType::TicketsMinor:
        _textField->SetFont(_ticketMinorFont);
        _textField->SetFontSharedMaterial(_ticketMinorFontMaterial);
        break;
    // The text keeps whatever was set last: after coins, a switch to silver balls still shows the
    // coins pair.
    default:
        break;
    }
}

} // namespace VIDazedize
