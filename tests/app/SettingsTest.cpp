#include "app/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../platform/engine/ScratchFolder.h"

namespace {

using app::Settings;
using app::SettingsReport;

// Every field, so two settings compare in one line and a failure shows all of them.
std::string describe(const Settings& s) {
    std::ostringstream o;
    o << "configUrl=" << s.game.configUrl << " probe=" << s.device.connectivityProbeUrl
      << " fill=" << s.game.sandboxFill << " latency=" << s.game.sandboxLatency << " packages=";
    for (const auto& p : s.device.installedPackages) o << p << ';';
    o << " version=" << s.device.appVersion << " product=" << s.game.productName
      << " youtube=" << s.game.youtubeChannelUrl << " smtp=" << s.game.smtp.host << ':' << s.game.smtp.port << ','
      << s.game.smtp.user << ',' << s.game.smtp.from << ',' << s.game.smtp.to << ",pw=" << s.game.smtp.password;
    return o.str();
}

std::string joined(const SettingsReport& report) {
    std::string all;
    for (const auto& line : report) all += line.text + "\n";
    return all;
}

TEST(Settings, AGoodFileSetsEveryKeyAndLeavesOthersAtTheirDefaults) {
    Settings s;
    SettingsReport report;
    app::applySettingsText(R"({
        "configUrl": "https://ads.ironring.example/config.json",
        "connectivityProbeUrl": "http://127.0.0.1:8080/ping",
        "sandboxAds": {"fill": 0, "latencySeconds": 2.5},
        "installedPackages": ["com.example.brawler", "org.friends.Karate_2"],
        "appVersion": "1.4.2",
        "productName": "Iron Ring Test",
        "youtubeChannelUrl": "https://www.youtube.com/@someoneelse",
        "smtp": {"host": "127.0.0.1", "port": 2525, "user": "tester", "from": "a@b.example", "to": "c@d.example"}
    })", "good.json", s, report);
    EXPECT_TRUE(report.empty()) << joined(report);
    EXPECT_EQ(describe(s),
              "configUrl=https://ads.ironring.example/config.json probe=http://127.0.0.1:8080/ping fill=0 latency=2.5 "
              "packages=com.example.brawler;org.friends.Karate_2; version=1.4.2 product=Iron Ring Test "
              "youtube=https://www.youtube.com/@someoneelse smtp=127.0.0.1:2525,tester,a@b.example,c@d.example,pw=");

    Settings partial;
    app::applySettingsText(R"({"sandboxAds": {"fill": 0.25}})", "partial.json", partial, report);
    Settings expected;
    expected.game.sandboxFill = 0.25;
    EXPECT_EQ(describe(partial), describe(expected));
}

TEST(Settings, TheShippedFileHoldsTheBuiltInDefaults) {
    Settings fromFile;
    SettingsReport report;
    app::applySettingsFile(std::filesystem::path(IRONRING_SOURCE_DIR) / "data" / "settings.json", fromFile, report);
    EXPECT_TRUE(report.empty()) << joined(report);
    Settings fresh;
    EXPECT_EQ(describe(fromFile), describe(fresh));
    EXPECT_EQ(fresh.game.youtubeChannelUrl, "https://www.youtube.com/@ironringgame");
    EXPECT_EQ(fresh.game.configUrl, "");
}

TEST(Settings, AFileThatIsNotJsonIsSkippedWholeWithItsNameAndWhere) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\"configUrl\": \"https://x.example\",\n \"appVersion\": }", "parse error at line 2, column 16"},
        {"", "not valid JSON"},
        {"[1, 2]", "must hold a JSON object of settings"},
        {"\"just text\"", "must hold a JSON object of settings"},
    };
    for (const auto& [text, problem] : cases) {
        Settings s;
        SettingsReport report;
        app::applySettingsText(text, "/home/p/bad.json", s, report);
        ASSERT_EQ(report.size(), 1u) << text;
        EXPECT_EQ(report[0].level, engine::LogLevel::Error);
        EXPECT_EQ(report[0].text.rfind("Settings file /home/p/bad.json: ", 0), 0u) << report[0].text;
        EXPECT_NE(report[0].text.find(problem), std::string::npos) << report[0].text;
        EXPECT_EQ(describe(s), describe(Settings{})) << text;
    }
}

TEST(Settings, AKeyWithTheWrongTypeOrRangeKeepsItsDefaultAlone) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"configUrl": 5})", "configUrl must be a string, not 5; keeping the default"},
        {R"({"configUrl": "ftp://ads.example/c.json"})", "configUrl must be empty or an http/https address"},
        {R"j({"youtubeChannelUrl": "javascript:alert(1)"})j", "youtubeChannelUrl must be empty or an http/https address"},
        {R"({"connectivityProbeUrl": null})", "connectivityProbeUrl must be a string, not null"},
        {R"({"appVersion": 1.5})", "appVersion must be a string, not 1.5"},
        {R"({"productName": ["Iron"]})", "productName must be a string, not an array"},
        {R"({"sandboxAds": "full"})", "sandboxAds must be an object, not a string"},
        {R"({"sandboxAds": {"fill": 1.5}})", "sandboxAds.fill must be from 0 to 1, not 1.5"},
        {R"({"sandboxAds": {"fill": "1"}})", "sandboxAds.fill must be a number, not a string"},
        {R"({"sandboxAds": {"latencySeconds": -1}})", "sandboxAds.latencySeconds must be from 0 to 3600 seconds"},
        {R"({"installedPackages": "com.example.app"})", "installedPackages must be a list of package ids"},
        {R"({"smtp": {"port": "587"}})", "smtp.port must be a whole number, not a string"},
        {R"({"smtp": {"port": 70000}})", "smtp.port must be from 1 to 65535, not 70000"},
        {R"({"smtp": {"port": 25.5}})", "smtp.port must be a whole number, not 25.5"},
        {R"({"smtp": {"host": true}})", "smtp.host must be a string, not true/false"},
    };
    for (const auto& [text, problem] : cases) {
        Settings s;
        SettingsReport report;
        app::applySettingsText(text, "s.json", s, report);
        ASSERT_EQ(report.size(), 1u) << text << "\n" << joined(report);
        EXPECT_EQ(report[0].level, engine::LogLevel::Error);
        EXPECT_NE(report[0].text.find("Settings file s.json: " + problem), std::string::npos) << report[0].text;
        EXPECT_EQ(describe(s), describe(Settings{})) << text;
    }

    // The good keys beside a bad one still count.
    Settings s;
    SettingsReport report;
    app::applySettingsText(R"({"productName": "Ring", "sandboxAds": {"fill": 7, "latencySeconds": 0},
                               "installedPackages": ["com.good.app", 5, "not a package"]})",
                           "mixed.json", s, report);
    EXPECT_EQ(s.game.productName, "Ring");
    EXPECT_EQ(s.game.sandboxLatency, 0.0);
    EXPECT_EQ(s.game.sandboxFill, 1.0);
    EXPECT_EQ(s.device.installedPackages, std::vector<std::string>{"com.good.app"});
    EXPECT_EQ(report.size(), 3u) << joined(report);
}

TEST(Settings, UnknownKeysAreWarnedAboutAndIgnored) {
    Settings s;
    SettingsReport report;
    app::applySettingsText(R"({"confgUrl": "https://x.example", "smtp": {"hots": "mail"}})", "typo.json", s, report);
    ASSERT_EQ(report.size(), 2u) << joined(report);
    EXPECT_EQ(report[0].level, engine::LogLevel::Warning);
    EXPECT_NE(joined(report).find("unknown key \"confgUrl\" ignored"), std::string::npos);
    EXPECT_NE(joined(report).find("unknown key \"smtp.hots\" ignored"), std::string::npos);
    EXPECT_EQ(describe(s), describe(Settings{}));
}

TEST(Settings, TheMailPasswordComesOnlyFromTheEnvironmentAndIsNeverEchoed) {
    Settings s;
    SettingsReport report;
    app::applySettingsText(R"({"smtp": {"password": "hunter2-from-file"}})", "secret.json", s, report);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].text.find("set IRONRING_SMTP_PASSWORD"), std::string::npos);
    EXPECT_EQ(report[0].text.find("hunter2"), std::string::npos);
    EXPECT_EQ(s.game.smtp.password, "");

    ::setenv("IRONRING_SMTP_PASSWORD", "from-env", 1);
    app::applySettingsEnvironment(s);
    ::unsetenv("IRONRING_SMTP_PASSWORD");
    EXPECT_EQ(s.game.smtp.password, "from-env");
}

TEST(Settings, FilesLayerPackagedThenUserAndAMissingFileKeepsTheDefaults) {
    enginetest::ScratchFolder scratch;
    std::ofstream(scratch / "settings.json") << R"({"productName": "Packaged", "appVersion": "2.0"})";
    std::ofstream(scratch / "user.json") << R"({"productName": "Mine"})";

    auto loaded = app::loadSettings(scratch.path(), scratch / "user.json");
    EXPECT_TRUE(loaded.report.empty()) << joined(loaded.report);
    EXPECT_EQ(loaded.settings.game.productName, "Mine");
    EXPECT_EQ(loaded.settings.device.appVersion, "2.0");
    EXPECT_EQ(loaded.settings.game.packagedDataDir, scratch.path());

    loaded = app::loadSettings({}, scratch / "gone.json");
    ASSERT_EQ(loaded.report.size(), 2u) << joined(loaded.report);
    EXPECT_EQ(loaded.report[0].level, engine::LogLevel::Warning);  // no packaged folder
    EXPECT_NE(loaded.report[1].text.find((scratch / "gone.json").string() + " could not be read"), std::string::npos);
    EXPECT_EQ(describe(loaded.settings), describe(Settings{}));
}

}  // namespace
