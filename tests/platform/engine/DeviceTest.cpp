/*
 * Tests which addresses the device agrees to open and what happens when it does. An address is
 * checked first; a refused one is logged and goes no further. An accepted one is only recorded and
 * logged in a headless run, and otherwise handed to the xdg-open program found on PATH. The list
 * of opened addresses grows only on success, so the tests use it together with the return value
 * and the log. Two tests change PATH for the whole process and put it back before their first
 * assertion.
 */
#include "platform/engine/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "ScratchFolder.h"
#include "platform/engine/Log.h"

namespace {

using engine::Device;
using engine::DeviceSettings;
using engine::Log;

TEST(DeviceUrl, OnlyWebAndStorePagesAreSafe) {
    const std::pair<const char*, bool> cases[] = {
        {"https://ironring.example/news", true},
        {"http://ironring.example", true},
        {"HTTPS://Ironring.Example/Path?q=1#top", true},
        {"https://ironring.example:8443/a", true},
        {"http://127.0.0.1:8080/promo.png", true},
        {"https://[::1]:443/", true},
        {"https://x.com/$(reboot);rm", true},  // odd but harmless: never reaches a shell
        {"https://play.google.com/store/apps/details?id=com.maker.game", true},
        {"market://details?id=com.maker.game", true},
        {"market://details?id=Com.Maker_2.Game_3", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://ironring.example/file", false},
        {"intent://scan/#Intent;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://host:/", false},
        {"https://host:80x/", false},
        {"https://bank.example@evil.example/", false},
        {"https://x.com/a b", false},
        {"https://x.com/a\tb", false},
        {"https://x.com/\nInjected line", false},
        {"https://x.com\\@evil.example", false},
        {"https://caf\xc3\xa9.example/", false},
        {" https://x.com", false},
        {"", false},
        {"market://details?id=bad..id", false},
        {"market://details?id=game", false},
        {"market://details?id=com.maker.game&referrer=x", false},
        {"market://details?id=com.1maker", false},
        {"market://search?q=fight", false},
    };
    for (const auto& [url, safe] : cases) EXPECT_EQ(Device::isSafeUrl(url), safe) << url;
}

TEST(DeviceUrl, StorePageOnlyForWellFormedPackageIds) {
    EXPECT_EQ(Device::storePageUrl("com.maker.game"), "https://play.google.com/store/apps/details?id=com.maker.game");
    // A package id needs at least two parts joined by dots, each starting with a letter: "game"
    // has one part, "bad..id" an empty one and "com.1maker" one starting with a digit. The result
    // is then an empty string, which openUrl refuses as well.
    for (const char* bad : {"", "game", "bad..id", ".com.maker", "com.maker.", "com.maker game", "com.1maker",
                            "_com.maker", "com.maker.game&x=1", "com/maker"})
        EXPECT_EQ(Device::storePageUrl(bad), "") << bad;
    // Digits and underscores are fine after a part's first letter, as in "A1_.b_2".
    for (const char* good : {"a.b", "com.maker.game", "A1_.b_2"}) EXPECT_TRUE(Device::isValidPackageId(good)) << good;
}

// Builds settings for one test. Headless keeps openUrl from starting a program; the package list
// stands for what is installed.
DeviceSettings settings(bool headless, std::vector<std::string> installed = {}) {
    DeviceSettings s;
    s.headless = headless;
    s.installedPackages = std::move(installed);
    return s;
}

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() { log.setConsoleEnabled(false); }
    Log log;
};

TEST_F(DeviceTest, RefusedAddressIsLoggedAndNotOpened) {
    Device device(log, settings(true));
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("Refused to open address file:///etc/passwd: not a web or store page"));
    // A control character is shown escaped, so it cannot start a fake log line.
    EXPECT_FALSE(device.openUrl("https://x.com/\n[error] fake"));
    // The line break is expected in the log as the four characters \x0a, so the whole message
    // stays on one line.
    EXPECT_TRUE(log.contains("Refused to open address https://x.com/\\x0a[error] fake"));
    EXPECT_TRUE(device.openedUrls().empty());
}

TEST_F(DeviceTest, HeadlessRunRecordsAndLogsTheAddress) {
    Device device(log, settings(true));
    const std::string store = Device::storePageUrl("com.maker.game");
    EXPECT_TRUE(device.openUrl(store));
    EXPECT_TRUE(device.openUrl("https://ironring.example/"));
    // Addresses are listed in the order they were opened, though no program was started.
    EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{store, "https://ironring.example/"}));
    EXPECT_TRUE(log.contains("Open address " + store));
}

// A stand-in xdg-open on PATH records how it was called.
TEST_F(DeviceTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    enginetest::ScratchFolder folder;
    const auto record = folder / "called.txt";
    {
        std::ofstream script(folder / "xdg-open");
        // The script writes its argument count and first argument to a ".part" file and then
        // renames it. The record therefore appears complete in one step, and the polling loop
        // below cannot read it half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\nmv '"
               << record.string() << ".part' '" << record.string() << "'\n";
    }
    // Without the execute permission the script would not be run as a program.
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (folder.path().string() + ":" + savedPath).c_str(), 1);

    Device device(log, settings(false));
    // Full of shell syntax on purpose: a shell would run the touch command, split at the semicolon
    // or trip over the quotes.
    const std::string url = "https://x.com/$(touch${IFS}pwned);echo'\"";
    const bool opened = device.openUrl(url);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The opener runs detached; give it a few seconds to write its record.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "1" is the argument count and the next line the unchanged address. If the opener never ran,
    // the record cannot be read, the text is empty and this fails.
    EXPECT_EQ(got, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{url});
}

TEST_F(DeviceTest, MissingOpenerIsAnError) {
    enginetest::ScratchFolder empty;
    const char* oldPath = getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // PATH holds nothing but an empty folder, so no opener can be found, even on a machine that
    // has one.
    setenv("PATH", empty.path().c_str(), 1);
    Device device(log, settings(false));
    const bool opened = device.openUrl("https://ironring.example/");
    setenv("PATH", savedPath.c_str(), 1);
    // The failure to start must be known by the time openUrl returns, although the opener runs
    // detached, and the address must not be listed as opened.
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.contains("Could not open address https://ironring.example/"));
    EXPECT_TRUE(device.openedUrls().empty());
}

TEST_F(DeviceTest, InstalledPackagesComeFromSettings) {
    Device device(log, settings(true, {"com.maker.other"}));
    EXPECT_TRUE(device.isPackageInstalled("com.maker.other"));
    // Ids are compared whole: "com.maker" is only the beginning of the installed "com.maker.other"
    // and does not count.
    EXPECT_FALSE(device.isPackageInstalled("com.maker"));
    EXPECT_FALSE(device.isPackageInstalled(""));
}

}  // namespace
