/*
 * Unpacks a positional argument list into named fields, so that several consumers can share one
 * reading of it.
 */
#pragma once

#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Args.h"

#include <string>

namespace ZiBPlatform::Managers {

// The arguments of "Gameplay.Trigger_LevelCompleted", read once and handed to both league services.
struct LeagueLevelComplete {
    bool FirstTimeUser = false;
    int Level = 0;
    float TimeTaken = 0;
    std::string LevelId;
    bool ArtLevel = false;
    bool Travel = false;

    static LeagueLevelComplete Read(const Platform::ArgsPtr& args) {
        using VIDazedize::Utils::Extensions;
        LeagueLevelComplete read;
        // Without arguments the result keeps the field defaults: level 0, an empty id and every
        // flag false.
        if (!args) {
            return read;
        }
        // The reads must follow the order in which the sender packed the values. The last one also
        // disposes of the arguments, so a new field has to be read before it.
        read.FirstTimeUser = Extensions::GetNextArg<bool>(args);
        read.Level = Extensions::GetNextArg<int>(args);
        read.TimeTaken = Extensions::GetNextArg<float>(args);
        read.LevelId = Extensions::GetNextArg<std::string>(args);
        read.ArtLevel = Extensions::GetNextArg<bool>(args);
        read.Travel = Extensions::GetNextArgAndDispose<bool>(args);
        return read;
    }
};

} // namespace ZiBPlatform::Managers
