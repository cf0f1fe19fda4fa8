// The HTML colour texts of server data (offer backgrounds, frame colours): any text either gives a colour
// with every channel in 0..1 or is refused, never a crash; "#" and six hex digits always read.
#include "Core/Settings/UserDataSettingsBase.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    Platform::Color color;
    if (VIDazedize::Settings::UserDataSettingsBase::TryParseHtmlColor(text, color)) {
        for (float channel : {color.r, color.g, color.b, color.a}) {
            FuzzSupport::Check(channel >= 0.0f && channel <= 1.0f, "a colour channel out of range");
        }
    }
    static const char* digits = "0123456789abcdefABCDEF";
    std::string hex = "#";
    for (std::size_t i = 0; i < 6; ++i) {
        hex += digits[(i < size ? data[i] : i) % 22];
    }
    FuzzSupport::Check(VIDazedize::Settings::UserDataSettingsBase::TryParseHtmlColor(hex, color),
                       "a six-digit hex colour was refused");
    Platform::Console::Reset();
    return 0;
}
