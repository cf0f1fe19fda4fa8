#pragma once

namespace VIDazedize::Managers::Assets {

// A download pass of a priority covers every catalogue whose priority is at most its own.
enum class AssetBundleDownloadPriorities : int { Core = 0, Delayed = 1 };

} // namespace VIDazedize::Managers::Assets
