/*
 * Turns the JSON text of a store receipt into a NativePurchaseReceipt, rejecting malformed input
 * with ArgumentExceptions that carry fixed wording and at most a field name. ProductID and
 * ProductType are not read from the text and keep their defaults.
 */
#include "Core/Managers/Payments/TopUpService/NativePurchaseReceipt.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"

namespace VIDazedize::Payments {

namespace {

std::string TextOf(const Platform::JsonValue& object, std::string_view name) {
    const auto* member = object.Find(name);
    if (!member || !member->IsString()) {
        throw Platform::ArgumentException("The receipt has no text " + std::string(name) + ".");
    }
    return member->AsString();
}

} // namespace

NativePurchaseReceipt NativePurchaseReceipt::FromReceiptText(std::string_view receipt) {
    Platform::JsonValue json;
    try {
        json = Platform::JsonValue::Parse(receipt);
    } catch (const std::exception&) {
        // The parser's own message is dropped, since it could quote the receipt.
        throw Platform::ArgumentException("The receipt is not JSON.");
    }
    if (!json.IsObject()) {
        throw Platform::ArgumentException("The receipt is not a JSON object.");
    }
    NativePurchaseReceipt out;
    long long store = 0;
    // A missing Store throws, but an unrecognised store name does not: Store then stays
    // NotSpecified.
    if (Platform::JsonDetail::EnumValue(Platform::JsonDetail::EnumTable<AppStore>(), TextOf(json, "Store"),
                                        store)) {
        out.Store = static_cast<AppStore>(store);
    }
    out.TransactionID = TextOf(json, "TransactionID");
    out.Payload = TextOf(json, "Payload");
    return out;
}

} // namespace VIDazedize::Payments
