// The store's receipt text as the store listener reads it: a receipt or an ArgumentException, and the
// exception's text never quotes the receipt.
#include "Core/Managers/Payments/TopUpService/NativePurchaseReceipt.h"
#include "FuzzCheck.h"
#include "Platform/Runtime/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto receipt = VIDazedize::Payments::NativePurchaseReceipt::FromReceiptText(text);
        FuzzSupport::Check(receipt.ProductID.empty(), "the product id came from the receipt text");
    } catch (const Platform::ArgumentException& e) {
        FuzzSupport::Check(
            !FuzzSupport::LogShowsInput(e.what(), text,
                                        {"The receipt has no text ", "Store", "TransactionID", "Payload",
                                         "The receipt is not JSON.", "The receipt is not a JSON object."}),
            "the receipt reached the error");
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the receipt");
    }
    return 0;
}
