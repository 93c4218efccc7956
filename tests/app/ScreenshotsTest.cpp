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

// The defaults describe the worst picture: no colours, and one colour over all of it. A file that
// cannot be loaded keeps them and so fails the colour checks without a separate error path.
struct PictureLook {
    int width = 0, height = 0;
    std::size_t distinctColours = 0;
    double largestColourShare = 1.0;
};

// Decodes the file to four bytes a pixel, whatever it holds, so the pixel stride below is fixed.
// It then counts coarse colours over every seventh pixel; alpha is ignored.
PictureLook inspect(const fs::path& file) {
    PictureLook p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!pixels) return p;
    std::set<std::uint32_t> colours;
    std::map<std::uint32_t, std::size_t> counts;
    const std::size_t n = static_cast<std::size_t>(p.width) * p.height;
    for (std::size_t i = 0; i < n; i += 7) {  // a sample is plenty
        const unsigned char* c = pixels + i * 4;
        // Keeps the top five bits of red, green and blue, so shades less than 8 apart mostly fall
        // together and slight noise does not pass for many colours. For example (255, 128, 7)
        // gives 31, 16 and 0, which pack to 31744 + 512 = 32256.
        const std::uint32_t key = (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3);
        colours.insert(key);
        ++counts[key];
    }
    std::size_t largest = 0;
    for (const auto& [k, v] : counts) largest = std::max(largest, v);
    p.distinctColours = colours.size();
    // The divisor is the number of pixels sampled, n / 7 rounded up, not n. A 1280 by 720 picture
    // has 921600 pixels and 131658 samples.
    p.largestColourShare = static_cast<double>(largest) / static_cast<double>((n + 6) / 7);
    stbi_image_free(pixels);
    return p;
}

// Runs the game offscreen with the script and extra arguments; the pictures
// go to build/<preset>/screenshots. Skips the test where no display exists.
struct OffscreenRun {
    fs::path out;
    // The raw value from std::system, not an exit code: compare it with 0 only. On Linux an exit
    // code of 1 arrives here as 256.
    int status = 0;
    std::string log;
};

fs::path shotsFolder() { return fs::path(IRONRING_GAME_BINARY).parent_path() / "screenshots"; }

// Starts the game through the shell and waits for it. The args text goes into the command unquoted
// so that it can carry several arguments, which means a caller must quote paths itself. Data
// folder, script and log are temporary and removed at the end; the pictures stay.
OffscreenRun runOffscreen(const std::string& args, const std::string& scriptText) {
    const fs::path binary = IRONRING_GAME_BINARY;
    OffscreenRun run;
    run.out = shotsFolder();
    fs::create_directories(run.out);
    // The process id keeps test processes running side by side out of each other's folders.
    // Clearing the folder first matters because ids are reused, and an old profile would change
    // which screens appear.
    const fs::path data = fs::temp_directory_path() / ("ironring-shots-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const fs::path script = data.string() + ".txt";
    std::ofstream(script) << scriptText;
    // Leak detection is switched off so that a leak report at exit cannot turn a finished script
    // into a failed run. Both output streams go to one log, which noDisplay searches.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + binary.string() + "' --offscreen --seed 1 --data-dir '" +
                                data.string() + "' " + args + " --script '" + script.string() + "' > '" +
                                data.string() + ".log' 2>&1";
    run.status = std::system(command.c_str());
    std::ifstream logFile(data.string() + ".log");
    run.log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    fs::remove_all(data);
    fs::remove(script);
    fs::remove(data.string() + ".log");
    return run;
}

// Both conditions are needed: a run that failed for another reason must fail the test, not skip
// it.
bool noDisplay(const OffscreenRun& run) {
    return run.status != 0 && run.log.find("Could not open a window") != std::string::npos;
}

void expectRealPicture(const fs::path& file) {
    const PictureLook p = inspect(file);
    const std::string name = file.filename().string();
    EXPECT_EQ(p.width, 1280) << name;
    EXPECT_EQ(p.height, 720) << name;
    EXPECT_GT(p.distinctColours, 300u) << name << ": looks blank";
    EXPECT_LT(p.largestColourShare, 0.6) << name << ": one colour covers most of the picture";
}

// A test ad's flat artwork: a full-width picture, not a single colour.
void expectAdPicture(const fs::path& file) {
    // Flat artwork has few shades, so the colour floor is 20 here against 300 for a game screen.
    // The height is left unchecked.
    const PictureLook ad = inspect(file);
    const std::string name = file.filename().string();
    EXPECT_EQ(ad.width, 1280) << name;
    EXPECT_GT(ad.distinctColours, 20u) << name;
    EXPECT_LT(ad.largestColourShare, 0.6) << name;
}

TEST(Screenshots, ProfileMenuAndMainMenuAreRealPictures) {
    // The script needs full picture paths before the run starts, so the folder is asked for here
    // and again inside runOffscreen; both calls give the same path.
    const fs::path out = shotsFolder();
    const OffscreenRun run = runOffscreen("",
                                          "wait 4.5\n"
                                          "screenshot " + (out / "profile_menu.png").string() + "\n"
                                          "tap ItemButtonClicked@4\nwait 0.5\n"
                                          "screenshot " + (out / "profile_menu_locked_fighter.png").string() + "\n"
                                          "tap ItemButtonClicked@1\ntap okBtnClicked\nwait 1.5\n"
                                          "screenshot " + (out / "main_menu.png").string() + "\n");
    if (noDisplay(run)) GTEST_SKIP() << "no offscreen display here: " << run.log;
    // This must stop the test before any picture is inspected. The folder is not emptied between
    // runs, so after a failed script the checks could pass on pictures left by an earlier run.
    ASSERT_EQ(run.status, 0) << run.log;
    for (const char* name : {"profile_menu.png", "profile_menu_locked_fighter.png", "main_menu.png"})
        expectRealPicture(out / name);
}

TEST(Screenshots, ABoutItsPauseAndItsEndAreRealPictures) {
    const fs::path out = shotsFolder();
    // The order of the script matters. The pause brings up an interstitial that has to be closed
    // before the paused picture is taken. The second knock-out leads to the after-battle screen,
    // where a video ad is up first; its picture is taken, and only after ad finish is the result
    // screen shot.
    const OffscreenRun run = runOffscreen("--bout 21 5",
                                          "wait 5\ncheat autoplay on Hard\nwait 4\n"
                                          "screenshot " + (out / "bout.png").string() + "\n"
                                          "cheat autoplay off\nkey P tap\nwait 0.2\n"
                                          // The pause's own ad comes first.
                                          "expect-ad AdMob interstitial\nad close\nwait 0.2\n"
                                          "screenshot " + (out / "bout_paused.png").string() + "\n"
                                          "key P tap\nwait 4\ncheat ko 2\nwait 0.8\n"
                                          "screenshot " + (out / "bout_knock_out.png").string() + "\n"
                                          "wait 5\ncheat ko 2\nwait 5\n"
                                          "expect-component DefaultVersusModeAfterBattleScreen\n"
                                          "expect-ad Vidora video\n"
                                          "screenshot " + (out / "ad_game_over_video.png").string() + "\n"
                                          "ad finish\nwait 0.5\n"
                                          "screenshot " + (out / "bout_over.png").string() + "\n");
    if (noDisplay(run)) GTEST_SKIP() << "no offscreen display here: " << run.log;
    ASSERT_EQ(run.status, 0) << run.log;
    for (const char* name : {"bout.png", "bout_paused.png", "bout_knock_out.png", "bout_over.png"})
        expectRealPicture(out / name);
    expectAdPicture(out / "ad_game_over_video.png");
}

}  // namespace

// The sandbox networks' test ads as a player meets them around the menus: the
// main menu's banner, the quick start's interstitial and the header's
// rewarded video, which plays its clip behind the labels.
TEST(Screenshots, TestAdsLookLikeAds) {
    const fs::path out = shotsFolder();
    const fs::path settings = fs::path(IRONRING_SOURCE_DIR) / "tests" / "settings" / "ads_wait.json";
    // The settings path is put in single quotes here because runOffscreen passes args to the shell
    // as they are. The script expects the interstitial after the second tap on quick start, with a
    // return to the menu between the two. The reward text is quoted because it contains spaces,
    // the last one included.
    const OffscreenRun run = runOffscreen("--settings '" + settings.string() + "'",
                                          "pref tempPlayerName string Rocco\nwait 4.5\n"
                                          "expect-field AdmobAdListener.bannerView shown\n"
                                          "screenshot " + (out / "ad_banner.png").string() + "\n"
                                          "tap quickStartButtonClicked\nwait 1\ntap BackButton\nwait 1\n"
                                          "tap quickStartButtonClicked\nwait 0.5\n"
                                          "expect-ad AdMob interstitial\n"
                                          "screenshot " + (out / "ad_interstitial.png").string() + "\n"
                                          "ad close\ntap BackButton\nwait 0.5\n"
                                          "tap WatchVideoAdsClicked\nexpect-ad Vidora rewarded\nwait 6\n"
                                          "expect-component VideoPlayer\n"
                                          "screenshot " + (out / "ad_rewarded_video.png").string() + "\n"
                                          "ad finish\nexpect-text \"You Got 100 Coins \"\n");
    if (noDisplay(run)) GTEST_SKIP() << "no offscreen display here: " << run.log;
    ASSERT_EQ(run.status, 0) << run.log;
    // The banner picture shows the whole main menu, so it has to meet the strict limits; the other
    // two are judged as ad artwork.
    expectRealPicture(out / "ad_banner.png");
    for (const char* name : {"ad_interstitial.png", "ad_rewarded_video.png"}) expectAdPicture(out / name);
    // The video's sky and ball shade smoothly: far more colours than the flat card.
    EXPECT_GT(inspect(out / "ad_rewarded_video.png").distinctColours, 2 * inspect(out / "ad_interstitial.png").distinctColours);
}
