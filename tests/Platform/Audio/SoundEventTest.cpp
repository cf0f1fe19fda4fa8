/*
 * Checks how WAV bytes become clips and how a JSON text becomes a sound event, including the input
 * each must refuse. Parsing gets its clip bytes from a reader function, so the tests pass one that
 * serves an in-memory map and counts its calls. That count shows whether a bad name was refused
 * before or after a read was tried. The last test calls the packaged reader itself.
 */
#include "Platform/Audio/SoundEvent.h"
#include "AudioTestClips.h"
#include "Platform/Audio/AudioClip.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>

using Platform::AudioClip;
using Platform::AudioContentException;
using Platform::AudioGroup;
using Platform::SoundEvent;

namespace {

// Clip files by name, as a bundle would hold them.
struct Clips {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> files{
        {"a.wav", AudioTests::ConstantWav(0.1)},
        {"b-2.wav", AudioTests::ConstantWav(0.2)},
        {"noise.wav", "RIFF, but not really"},
    };
    int reads = 0;

    SoundEvent::ClipReader Reader() {
        // The function holds a pointer to this object, so the object must outlive it. The count
        // goes up before the lookup, so a try for a missing clip counts too.
        return [this](std::string_view name) {
            ++reads;
            const auto found = files.find(name);
            if (found == files.end()) {
                throw std::runtime_error("no such clip");
            }
            return found->second;
        };
    }
};

} // namespace

TEST(AudioClip, DecodesAWavAndConvertsItOnceForEachOutputFormat) {
    const auto clip = AudioClip::FromWav("c.wav", AudioTests::ConstantWav(0.5, 22050, 0.25f));
    EXPECT_EQ(clip->sourceFormat(), (Platform::AudioFormat{22050, 1}));
    // 0.5 s at 22050 Hz is 11025 frames.
    EXPECT_EQ(clip->frames(), 11025u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);

    const auto stereo = clip->For({44100, 2});
    EXPECT_EQ(stereo->format, (Platform::AudioFormat{44100, 2}));
    EXPECT_EQ(stereo->frames, 22050u) << "twice the rate, twice the frames: the clip's whole length";
    // Samples are interleaved, left then right, so 22050 stereo frames need 44100 floats; frame f
    // sits at 2f and 2f + 1.
    ASSERT_EQ(stereo->samples.size(), stereo->frames * 2u);
    // Both channels carry the constant level, up to the clip's end.
    for (std::size_t frame : {10000u, 21000u}) {
        EXPECT_NEAR(stereo->samples[2 * frame], 0.25f, 0.01f) << frame;
        EXPECT_NEAR(stereo->samples[2 * frame + 1], 0.25f, 0.01f) << frame;
    }
    // Compares the returned pointers, not the samples: the second call must hand back the first
    // one's result.
    EXPECT_EQ(clip->For({44100, 2}), stereo) << "converted once";
    EXPECT_EQ(clip->For({22050, 1})->frames, 11025u) << "the file's own format needs no conversion";
}

namespace {

// A WAV whose data chunk claims nearly 4 GiB but holds 20 bytes: no reader may believe it.
std::string LyingDataChunk() {
    std::string wav = Platform::EncodeWav16(std::vector<float>(10, 0.1f), 22050, 1);
    // In a plain 44-byte WAV header the RIFF size is at byte 4 and the data size at byte 40, low
    // byte first. Both become 0xFFFFFF00, or 4294967040.
    for (std::size_t at : {std::size_t{4}, std::size_t{40}}) {
        wav[at] = '\x00';
        wav[at + 1] = '\xff';
        wav[at + 2] = '\xff';
        wav[at + 3] = '\xff';
    }
    return wav;
}

} // namespace

TEST(AudioClip, RefusesBytesThatAreNoWavAndEmptyOrOversizedFiles) {
    // The last case is 61 s of sound but, at 1000 Hz, just 122000 bytes of samples, so it is the
    // length that rules it out and not the file's size.
    const std::string cases[] = {
        "",
        "not a wave file at all",
        AudioTests::ConstantWav(0.1).substr(0, 30), // a header cut short
        std::string(AudioClip::MaxFileBytes + 1, 'R'),
        Platform::EncodeWav16({}, 22050, 1), // no samples
        LyingDataChunk(),
        Platform::EncodeWav16(std::vector<float>(1000 * 61, 0.1f), 1000, 1), // longer than a clip may be
    };
    for (const auto& bytes : cases) {
        EXPECT_THROW(AudioClip::FromWav("x.wav", bytes), AudioContentException) << bytes.size() << " bytes";
    }
}

TEST(SoundEvent, ReadsItsFileWithDefaultsForWhatItLeavesOut) {
    Clips clips;
    // The group is written in lower case here, the crossfade as a whole number, and an unknown key
    // holds an object: all three are accepted.
    const auto full =
        SoundEvent::Parse(R"({"name": "Music_Game", "group": "music", "clips": ["a.wav", "b-2.wav"],
        "loop": true, "volume": 0.8, "fadeOut": 1.5, "crossfade": 2, "future": {"ignored": 1}})",
                          clips.Reader());
    EXPECT_EQ(full->name(), "Music_Game");
    EXPECT_EQ(full->group(), AudioGroup::Music);
    ASSERT_EQ(full->clips().size(), 2u);
    EXPECT_EQ(full->clips()[1]->name(), "b-2.wav");
    EXPECT_TRUE(full->loop());
    EXPECT_FLOAT_EQ(full->volume(), 0.8f);
    EXPECT_FLOAT_EQ(full->fadeOut(), 1.5f);
    EXPECT_FLOAT_EQ(full->crossfade(), 2.0f);

    // The clip list alone is enough; a missing name gives an empty one.
    const auto plain = SoundEvent::Parse(R"({"clips": ["a.wav"]})", clips.Reader());
    EXPECT_EQ(plain->name(), "");
    EXPECT_EQ(plain->group(), AudioGroup::SFX);
    EXPECT_FALSE(plain->loop());
    EXPECT_FLOAT_EQ(plain->volume(), 1.0f);
    EXPECT_FLOAT_EQ(plain->fadeOut(), 0.0f);
    EXPECT_FLOAT_EQ(plain->crossfade(), 0.0f);
}

TEST(SoundEvent, RefusesAFileItCannotUseWithoutReadingOutsideTheClipFolder) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Each text breaks one rule, with the rest kept valid where it can be, so that a refusal
    // points at that rule.
    const Case cases[] = {
        {"not JSON", "{clips"},
        {"not an object", R"(["a.wav"])"},
        {"no clips", R"({"name": "x"})"},
        {"empty clips", R"({"clips": []})"},
        {"a clip that is no text", R"({"clips": [3]})"},
        {"a parent folder", R"({"clips": ["../a.wav"]})"},
        {"a sub-folder", R"({"clips": ["sub/a.wav"]})"},
        {"an absolute path", R"({"clips": ["/etc/a.wav"]})"},
        {"a backslash", R"({"clips": ["..\\a.wav"]})"},
        {"another kind of file", R"({"clips": ["a.txt"]})"},
        {"a hidden name", R"({"clips": [".wav"]})"},
        {"a missing clip", R"({"clips": ["gone.wav"]})"},
        {"a clip that is no WAV", R"({"clips": ["noise.wav"]})"},
        {"an unknown group", R"({"group": "Voice", "clips": ["a.wav"]})"},
        {"a volume above 1", R"({"volume": 1.5, "clips": ["a.wav"]})"},
        {"a volume that is no number", R"({"volume": "loud", "clips": ["a.wav"]})"},
        {"a negative fade-out", R"({"fadeOut": -1, "clips": ["a.wav"]})"},
        {"an endless fade-out", R"({"fadeOut": 1e300, "clips": ["a.wav"]})"},
        {"a loop that is no flag", R"({"loop": 1, "clips": ["a.wav"]})"},
        {"a crossfading effect", R"({"crossfade": 1, "clips": ["a.wav"]})"},
        {"a name with a line break", R"({"name": "a\nb", "clips": ["a.wav"]})"},
    };
    for (const auto& c : cases) {
        // A new set for each case, so the read count starts at 0.
        Clips clips;
        // The wide exception type is needed: a missing clip fails with the reader's own
        // runtime_error, other cases inside the parser.
        EXPECT_THROW(SoundEvent::Parse(c.text, clips.Reader()), std::exception) << c.name;
        // The words in a case's name decide whether the read count is checked. Four cases match
        // now; a renamed or new path case must keep one of these words.
        if (std::string_view(c.name).find("folder") != std::string_view::npos ||
            std::string_view(c.name).find("path") != std::string_view::npos ||
            std::string_view(c.name).find("backslash") != std::string_view::npos) {
            EXPECT_EQ(clips.reads, 0) << c.name << ": a name outside the folder is never read";
        }
    }
}

TEST(SoundEvent, ReadsPackagedClipsOnlyFromTheClipFolder) {
    // The name ends in .wav, so it is the way out of the folder that is refused, not the kind of
    // file.
    EXPECT_THROW(SoundEvent::ReadPackagedClip("../TextAssets/GameSettings.wav"), AudioContentException);
    EXPECT_THROW(SoundEvent::ReadPackagedClip("NoSuchClip.wav"), std::exception);
}
