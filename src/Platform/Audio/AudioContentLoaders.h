#pragma once

namespace Platform {

// Registers with the content system how its sound-event and mixer entries are read. A sound event's clips
// come from bundles of its own catalogue, by the clip's file name, else from the packaged clips. Main thread.
void RegisterAudioContentLoaders();

} // namespace Platform
