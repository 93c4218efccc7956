// Every sound written out as a WAV file and read back: the file holds the
// clip exactly, and its levels are those of a finished sound (a real peak
// short of clipping, a body of sound, no offset). The long clips kept in the
// data folder are read back instead of made again, and a spoilt copy is made
// again rather than played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/audio/Clips.h"
#include "platform/audio/WavFile.h"

namespace {

namespace fs = std::filesystem;
using audio::AudioClip;

class WavLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() / ("ironring-sounds-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
        clips_ = new std::map<std::string, AudioClip>;
        for (const auto& r : audio::clipRecipes()) clips_->emplace(r.path, r.make());
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(*dir_, ec);
        delete dir_;
        delete clips_;
    }
    static fs::path* dir_;
    static std::map<std::string, AudioClip>* clips_;
};
fs::path* WavLevels::dir_ = nullptr;
std::map<std::string, AudioClip>* WavLevels::clips_ = nullptr;

struct Levels {
    float peak = 0.0f;
    double rms = 0.0;
    double dc[2] = {0.0, 0.0};
    std::size_t atFullScale = 0;
};

Levels measure(const AudioClip& c) {
    Levels l;
    double sum = 0.0;
    for (std::size_t f = 0; f < c.frames(); ++f)
        for (int ch = 0; ch < c.channels(); ++ch) {
            const float s = c.sample(f, ch);
            l.peak = std::max(l.peak, std::fabs(s));
            if (std::fabs(s) >= 0.999f) ++l.atFullScale;
            sum += static_cast<double>(s) * s;
            l.dc[ch] += s;
        }
    l.rms = std::sqrt(sum / static_cast<double>(c.samples().size()));
    for (int ch = 0; ch < c.channels(); ++ch) l.dc[ch] /= static_cast<double>(c.frames());
    return l;
}

TEST_F(WavLevels, EachSoundWrittenAndReadBackHasFinishedLevels) {
    // RMS bounds by kind: beds and music carry a steady body of sound, hits
    // and cries are short peaks over silence.
    struct Case { const char* path; double minRms, maxRms; };
    const Case cases[] = {
        {"Music/Menu", 0.12, 0.45},      {"Sounds/Crowd", 0.08, 0.35},  {"Sounds/Cheer", 0.10, 0.45},
        {"Sounds/Bell", 0.05, 0.35},     {"Sounds/Punch", 0.05, 0.40},  {"Sounds/Kick", 0.05, 0.40},
        {"Sounds/Heartbeat", 0.04, 0.35}, {"Sounds/CryHurt", 0.08, 0.45}, {"Sounds/CryShout", 0.08, 0.45},
        {"Sounds/CryKO", 0.06, 0.45},    {"Sounds/Whoosh", 0.03, 0.35}, {"Sounds/Click", 0.03, 0.30},
        {"Sounds/Block", 0.05, 0.40},
    };
    ASSERT_EQ(std::size(cases), audio::clipRecipes().size());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        const AudioClip& clip = clips_->at(k.path);
        std::string file = k.path;
        std::replace(file.begin(), file.end(), '/', '-');
        const fs::path path = *dir_ / (file + ".wav");
        ASSERT_TRUE(audio::writeWav(path, clip));
        std::string problem;
        auto back = audio::readWav(path, k.path, &problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(back->channels(), clip.channels());
        EXPECT_EQ(back->samples(), clip.samples());

        const Levels l = measure(*back);
        EXPECT_GE(l.peak, 0.4f) << "levelled too low";
        EXPECT_LE(l.peak, 0.95f) << "no headroom";
        EXPECT_EQ(l.atFullScale, 0u) << "clipped";
        EXPECT_GE(l.rms, k.minRms);
        EXPECT_LE(l.rms, k.maxRms);
        for (int ch = 0; ch < back->channels(); ++ch) EXPECT_LT(std::fabs(l.dc[ch]), 0.01) << "offset on channel " << ch;
    }
}

TEST_F(WavLevels, ALongClipIsKeptInTheFolderAndASpoiltCopyIsMadeAgain) {
    const audio::ClipRecipe* crowd = nullptr;
    for (const auto& r : audio::clipRecipes())
        if (std::string(r.path) == "Sounds/Crowd") crowd = &r;
    ASSERT_NE(crowd, nullptr);
    ASSERT_TRUE(crowd->cached);
    const fs::path folder = *dir_ / "data";
    fs::create_directories(folder);
    const fs::path kept = folder / audio::cacheFileName(*crowd);

    std::string problem;
    const AudioClip made = audio::loadOrMake(*crowd, folder, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(made.samples(), clips_->at("Sounds/Crowd").samples());

    // Read back, not made: a marked sample in the file shows which.
    {
        std::fstream f(kept, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(44);
        const float mark = 0.123f;
        f.write(reinterpret_cast<const char*>(&mark), sizeof mark);
    }
    EXPECT_FLOAT_EQ(audio::loadOrMake(*crowd, folder, &problem).sample(0, 0), 0.123f);

    // Cut short or garbled: made again, said so, and the copy mended.
    struct Spoil { const char* what; std::size_t keep; };
    for (const Spoil& s : {Spoil{"cut short", 1000}, Spoil{"a header only", 44}, Spoil{"empty", 0}}) {
        SCOPED_TRACE(s.what);
        fs::resize_file(kept, s.keep);
        problem.clear();
        const AudioClip again = audio::loadOrMake(*crowd, folder, &problem);
        EXPECT_EQ(again.samples(), clips_->at("Sounds/Crowd").samples());
        EXPECT_NE(problem.find("Sounds/Crowd"), std::string::npos);
        EXPECT_EQ(fs::file_size(kept), audio::wavFileBytes(again).size());
    }

    // Short clips are cheap to make and are never written.
    for (const auto& r : audio::clipRecipes()) {
        if (r.cached) continue;
        audio::loadOrMake(r, folder);
        EXPECT_FALSE(fs::exists(folder / audio::cacheFileName(r))) << r.path;
    }
}

}  // namespace
