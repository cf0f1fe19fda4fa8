#pragma once

namespace VIDazedize::Managers::Audio {

// Which level the audio manager sets or answers.
enum class VolumeType { SFX = 0, Music = 1 };

} // namespace VIDazedize::Managers::Audio
