/*
 * Hands the content system one function per entry kind, each turning an entry's bytes into a
 * shared object wrapped in a Value. Registration decodes nothing; parsing happens when a loader is
 * run.
 */
#include "Platform/Audio/AudioContentLoaders.h"

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Content/ContentException.h"
#include "Platform/Content/ContentSystem.h"

#include <memory>
#include <string>

namespace Platform {

void RegisterAudioContentLoaders() {
    using Content::ContentSystem;
    ContentSystem::RegisterLoader(
        Content::EntryKind::SoundEvent,
        [](const Content::Entry&, const std::string& bytes, const ContentSystem::BundleReader& readBundle) {
            const auto readClip = [&readBundle](std::string_view fileName) {
                try {
                    // The bundle comes first, so it wins over a packaged clip of the same name.
                    // Only a ContentException leads to the fallback; other exceptions leave the
                    // loader.
                    return readBundle(fileName);
                } catch (const Content::ContentException&) {
                    return SoundEvent::ReadPackagedClip(fileName);
                }
            };
            return Value(std::static_pointer_cast<Object>(SoundEvent::Parse(bytes, readClip)));
        });
    ContentSystem::RegisterLoader(
        Content::EntryKind::Mixer,
        [](const Content::Entry&, const std::string& bytes, const ContentSystem::BundleReader&) {
            return Value(std::static_pointer_cast<Object>(AudioMixer::Parse(bytes)));
        });
}

} // namespace Platform
