#include "TGDataAccess/Services/ABTestService.h"

#include "TGDataAccess/Models/GenericAppSettingExtensions.h"

namespace TGDataAccess::Services {

namespace {

constexpr long long ReplacementCharacter = 0xFFFD;

bool IsContinuation(unsigned char b) noexcept {
    return b >= 0x80 && b <= 0xBF;
}

} // namespace

long long ABTestService::SumOfUtf16CodeUnits(std::string_view text) noexcept {
    long long sum = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            sum += lead;
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must fall in; the narrowed ranges
        // exclude overlong forms, surrogates and code points above U+10FFFF.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        size_t read = 1;
        while (length != 0 && read < length && i + read < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + read]);
            const bool fits = read == 1 ? (next >= low && next <= high) : IsContinuation(next);
            if (!fits) {
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
            ++read;
        }
        if (length == 0 || read < length) {
            // A malformed sequence counts once, as the decoder's replacement character.
            sum += ReplacementCharacter;
            i += read;
            continue;
        }
        if (codePoint >= 0x10000) {
            const char32_t offset = codePoint - 0x10000;
            sum += 0xD800 + (offset >> 10);
            sum += 0xDC00 + (offset & 0x3FF);
        } else {
            sum += codePoint;
        }
        i += length;
    }
    return sum;
}

std::string ABTestService::GetABTestValue(const Models::User& u,
                                          const std::vector<Models::GenericAppSetting>& genericAppSettings,
                                          const std::string& abTestKey) {
    using Extensions = Models::GenericAppSettingExtensions;
    if (genericAppSettings.empty() ||
        !Extensions::GetBoolValue(genericAppSettings, abTestKey + "ABTestActive", false)) {
        return {};
    }
    // Malformed lists read as missing.
    const auto variants = Extensions::GetObjectValueFromJson<std::vector<std::string>>(
        genericAppSettings, abTestKey + "ABTestAssetKeys");
    if (variants.empty()) {
        return {};
    }
    auto weights =
        Extensions::GetObjectValueFromJson<std::vector<int>>(genericAppSettings, abTestKey + "ABTestSplits");
    if (weights.size() != variants.size()) {
        // Rising weights 1, 2, ..., n, not equal ones.
        weights.resize(variants.size());
        for (size_t i = 0; i < weights.size(); ++i) {
            weights[i] = static_cast<int>(i + 1);
        }
    }
    // Weights are repeat counts: a negative one, or none above zero, leaves nothing to pick, and such a
    // test counts as not running.
    long long total = 0;
    for (int weight : weights) {
        if (weight < 0) {
            return {};
        }
        total += weight;
    }
    if (total == 0) {
        return {};
    }
    // The entry at (id sum mod total) of the list where each variant repeats its weight's times, found
    // without building that list: weights come from the server and may be large.
    long long index = SumOfUtf16CodeUnits(u.Id) % total;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (index < weights[i]) {
            return variants[i];
        }
        index -= weights[i];
    }
    return {};
}

} // namespace TGDataAccess::Services
