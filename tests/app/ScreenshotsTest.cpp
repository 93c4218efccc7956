// Pictures of the first screens a player sees, taken by the real game in an
// offscreen run and left under the build folder (build/<preset>/screenshots)
// for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::size_t distinctColours = 0;
    double largestColourShare = 1.0;
};

Picture inspect(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!pixels) return p;
    std::set<std::uint32_t> colours;
    std::map<std::uint32_t, std::size_t> counts;
    const std::size_t n = static_cast<std::size_t>(p.width) * p.height;
    for (std::size_t i = 0; i < n; i += 7) {  // a sample is plenty
        const unsigned char* c = pixels + i * 4;
        const std::uint32_t key = (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3);
        colours.insert(key);
        ++counts[key];
    }
    std::size_t largest = 0;
    for (const auto& [k, v] : counts) largest = std::max(largest, v);
    p.distinctColours = colours.size();
    p.largestColourShare = static_cast<double>(largest) / static_cast<double>((n + 6) / 7);
    stbi_image_free(pixels);
    return p;
}

TEST(Screenshots, ProfileMenuAndMainMenuAreRealPictures) {
    const fs::path binary = IRONRING_GAME_BINARY;
    const fs::path out = binary.parent_path() / "screenshots";
    fs::create_directories(out);
    const fs::path data = fs::temp_directory_path() / ("ironring-shots-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const fs::path script = data.string() + ".txt";
    {
        std::ofstream s(script);
        s << "wait 2\n"
          << "screenshot " << (out / "profile_menu.png").string() << "\n"
          << "tap ItemButtonClicked@4\nwait 0.5\n"
          << "screenshot " << (out / "profile_menu_locked_fighter.png").string() << "\n"
          << "tap ItemButtonClicked@1\ntap okBtnClicked\nwait 1.5\n"
          << "screenshot " << (out / "main_menu.png").string() << "\n";
    }
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + binary.string() + "' --offscreen --seed 1 --data-dir '" +
                                data.string() + "' --script '" + script.string() + "' > '" + data.string() + ".log' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(data.string() + ".log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    fs::remove_all(data);
    fs::remove(script);
    fs::remove(data.string() + ".log");
    if (status != 0 && log.find("Could not open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen display here: " << log;
    ASSERT_EQ(status, 0) << log;

    for (const char* name : {"profile_menu.png", "profile_menu_locked_fighter.png", "main_menu.png"}) {
        const Picture p = inspect(out / name);
        EXPECT_EQ(p.width, 1280) << name;
        EXPECT_EQ(p.height, 720) << name;
        EXPECT_GT(p.distinctColours, 300u) << name << ": looks blank";
        EXPECT_LT(p.largestColourShare, 0.6) << name << ": one colour covers most of the picture";
    }
}

}  // namespace
