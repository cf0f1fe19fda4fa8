#include "Core/TalvirUtils/LocalDefaultContractResolver.h"

namespace VIDazedize::Utils {

bool LocalDefaultContractResolver::ShouldWrite(Platform::JsonMemberKind kind, std::string_view,
                                               const Platform::JsonValue& value) const {
    switch (kind) {
    case Platform::JsonMemberKind::Boolean:
        return value.IsBoolean() && value.AsBool();
    case Platform::JsonMemberKind::Enumerable:
        // Only a counted collection with no elements is left out: text, a missing value and a non-empty
        // collection are written.
        return !((value.IsArray() || value.IsObject()) && value.Size() == 0);
    case Platform::JsonMemberKind::Other:
        break;
    }
    return true;
}

} // namespace VIDazedize::Utils
