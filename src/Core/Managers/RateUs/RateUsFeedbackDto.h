#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

#include <string>

namespace VIDazedize::Managers::RateUs {

// The feedback the player writes, as it is posted.
class RateUsFeedbackDto : public Platform::Object {
public:
    std::string Message;
    std::string Version;

    JSON_FIELDS(RateUsFeedbackDto, Message, Version)
};

} // namespace VIDazedize::Managers::RateUs
