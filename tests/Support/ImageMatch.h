#pragma once

#include "Platform/Render/Bitmap.h"

#include <gtest/gtest.h>
#include <string>

namespace TestSupport {

// Compares a drawn picture with a reference PNG committed under tests/ (`reference` is relative to that
// folder). They match when they have the same size and every pixel's channels (colour premultiplied, and
// alpha) differ by at most `tolerance` out of 255. On a mismatch the actual picture and a difference picture
// (mismatched pixels in red over a dimmed copy) are written beside the build, under image-diffs/, and the
// message names them. With ZIB_UPDATE_REFERENCES=1 in the environment the actual picture replaces the
// reference instead (look at it before committing it).
::testing::AssertionResult MatchesReference(const Platform::Bitmap& actual, const std::string& reference,
                                            int tolerance = 6);

} // namespace TestSupport
