/*
 * Turns a clip into the bytes of a float WAV file and back. wavFileBytes lays down a fixed 44-byte
 * header and then the raw samples, and writeWav hands the result to DataFolder. readWav expects
 * that same layout, with each field at the offset where the writer put it, and checks the header
 * before it copies a sample. A change to the header has to be made on both sides together.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/DataFolder.h"

namespace audio {

namespace {

constexpr std::uint16_t kFloatFormat = 3;
// The RIFF tag and size take 8 bytes, WAVE and fmt with its size 12, the format fields 16, data
// and its size 8: 44 in all.
constexpr std::size_t kHeaderBytes = 44;

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint32_t get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // The cast through unsigned char keeps a byte of 0x80 or more from sign-extending into the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}
std::uint16_t get16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

}  // namespace

std::string wavFileBytes(const AudioClip& clip) {
    const auto& samples = clip.samples();
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::string out;
    out.reserve(kHeaderBytes + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and itself, 8 bytes: 44 - 8 = 36, plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, kFloatFormat);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 4);
    put16(out, static_cast<std::uint16_t>(channels * 4));
    put16(out, 32);
    out += "data";
    put32(out, dataBytes);
    const std::size_t at = out.size();
    out.resize(at + dataBytes);
    std::memcpy(out.data() + at, samples.data(), dataBytes);  // little-endian, as WAV wants
    return out;
}

bool writeWav(const std::filesystem::path& file, const AudioClip& clip) {
    return engine::DataFolder::writeAtomically(file, wavFileBytes(clip));
}

std::optional<AudioClip> readWav(const std::filesystem::path& file, const std::string& name, std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<AudioClip> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no file");
    const auto read = engine::DataFolder::readFile(file, 64u << 20);
    if (!read.text) return fail(read.problem);
    const std::string& s = *read.text;
    if (s.size() < kHeaderBytes || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0 ||
        s.compare(36, 4, "data") != 0)
        return fail("not a WAV file of ours");
    const std::uint16_t format = get16(s, 20), channels = get16(s, 22), bits = get16(s, 34);
    const std::uint32_t rate = get32(s, 24), dataBytes = get32(s, 40);
    if (format != kFloatFormat || bits != 32 || (channels != 1 && channels != 2) ||
        rate != static_cast<std::uint32_t>(AudioClip::kSampleRate))
        return fail("not 32-bit float at the clip rate");
    // A stereo frame is 8 bytes, so 12 bytes of stereo data are refused. The size check further up
    // keeps the subtraction from wrapping, and bytes after the data are ignored.
    if (dataBytes == 0 || dataBytes % (4u * channels) != 0 || s.size() - kHeaderBytes < dataBytes)
        return fail("cut short");
    std::vector<float> samples(dataBytes / 4);
    std::memcpy(samples.data(), s.data() + kHeaderBytes, dataBytes);
    // Negated so that a NaN, which fails both comparisons, is refused too.
    for (float v : samples)
        if (!(v >= -1.0f && v <= 1.0f)) return fail("samples out of range");
    return AudioClip(name, channels, std::move(samples));
}

}  // namespace audio
