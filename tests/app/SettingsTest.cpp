/*
 * Checks how JSON text, files and the environment are turned into a Settings value, with problems
 * collected as lines in a SettingsReport. Most tests apply one input to a fresh Settings and
 * compare the result through describe, so a change to an unrelated key shows up too. Text that
 * cannot be parsed or breaks a size, depth or count limit is dropped whole with one error, while a
 * bad key in a sound object is dropped alone. Inputs built to flood or forge the log also pass
 * through expectBoundedAndSecret.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../platform/engine/ScratchFolder.h"

namespace {

using app::kMaxSettingsFileBytes;
using app::Settings;
using app::SettingsReport;

// Every field, so two settings compare in one line and a failure shows all of them.
std::string describe(const Settings& s) {
    // A new setting has to be added here, or the comparisons below will not notice it.
    // packagedDataDir is not printed; the layering test checks it directly. Numbers appear with
    // the stream's usual six significant digits, so smaller differences do not show.
    std::ostringstream o;
    o << "configUrl=" << s.game.configUrl << " probe=" << s.device.connectivityProbeUrl
      << " fill=" << s.game.sandboxFill << " latency=" << s.game.sandboxLatency << " packages=";
    for (const auto& p : s.device.installedPackages) o << p << ';';
    o << " version=" << s.device.appVersion << " product=" << s.game.productName
      << " youtube=" << s.game.youtubeChannelUrl << " smtp=" << s.game.smtp.host << ':' << s.game.smtp.port << ','
      << s.game.smtp.user << ',' << s.game.smtp.from << ',' << s.game.smtp.to << ",pw=" << s.game.smtp.password
      << " firebase=" << sdk::firebase::dependencyStatusName(s.firebase.dependencies) << ','
      << s.firebase.checkSeconds;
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
        "smtp": {"host": "127.0.0.1", "port": 2525, "user": "tester", "from": "a@b.example", "to": "c@d.example"},
        "firebase": {"dependencyStatus": "UnavailablePermission", "checkSeconds": 0.5}
    })", "good.json", s, report);
    EXPECT_TRUE(report.empty()) << joined(report);
    EXPECT_EQ(describe(s),
              "configUrl=https://ads.ironring.example/config.json probe=http://127.0.0.1:8080/ping fill=0 latency=2.5 "
              "packages=com.example.brawler;org.friends.Karate_2; version=1.4.2 product=Iron Ring Test "
              "youtube=https://www.youtube.com/@someoneelse smtp=127.0.0.1:2525,tester,a@b.example,c@d.example,pw= "
              "firebase=UnavailablePermission,0.5");

    Settings partial;
    // Only the fill is given, so the result must equal the defaults with that one field changed.
    // Naming sandboxAds must not reset the latency beside it.
    app::applySettingsText(R"({"sandboxAds": {"fill": 0.25}})", "partial.json", partial, report);
    Settings expected;
    expected.game.sandboxFill = 0.25;
    EXPECT_EQ(describe(partial), describe(expected));
}

TEST(Settings, TheShippedFileHoldsTheBuiltInDefaults) {
    Settings fromFile;
    SettingsReport report;
    // The shipped file and the defaults in the code have to be changed together, or this
    // comparison fails.
    app::applySettingsFile(std::filesystem::path(IRONRING_SOURCE_DIR) / "data" / "settings.json", fromFile, report);
    EXPECT_TRUE(report.empty()) << joined(report);
    Settings fresh;
    EXPECT_EQ(describe(fromFile), describe(fresh));
    // The comparison above would still hold if file and code changed in the same way, so these two
    // values are also pinned by themselves.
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
        // rfind with position 0 matches only at the start of the text, so this checks the prefix.
        EXPECT_EQ(report[0].text.rfind("Settings file /home/p/bad.json: ", 0), 0u) << report[0].text;
        EXPECT_NE(report[0].text.find(problem), std::string::npos) << report[0].text;
        EXPECT_EQ(describe(s), describe(Settings{})) << text;
    }
}

TEST(Settings, AKeyWithTheWrongTypeOrRangeKeepsItsDefaultAlone) {
    // Each row holds exactly one mistake, since the loop expects one report line. The
    // youtubeChannelUrl row needs the j delimiter because its text contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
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
        {R"({"firebase": {"dependencyStatus": "Missing"}})", "firebase.dependencyStatus must be a dependency status"},
        {R"({"firebase": {"dependencyStatus": 3}})", "firebase.dependencyStatus must be a string, not 3"},
        {R"({"firebase": {"checkSeconds": 61}})", "firebase.checkSeconds must be from 0 to 60 seconds, not 61"},
        {R"({"firebase": true})", "firebase must be an object, not true/false"},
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
    // Fill 7 is out of range and stays at the default of 1.0, while the latency of 0 is the lowest
    // allowed value and is taken. The list keeps its one good entry and drops two. One line for
    // the fill and one for each dropped entry make the three expected below.
    app::applySettingsText(R"({"productName": "Ring", "sandboxAds": {"fill": 7, "latencySeconds": 0},
                               "installedPackages": ["com.good.app", 5, "not a package"]})",
                           "mixed.json", s, report);
    EXPECT_EQ(s.game.productName, "Ring");
    EXPECT_EQ(s.game.sandboxLatency, 0.0);
    EXPECT_EQ(s.game.sandboxFill, 1.0);
    EXPECT_EQ(s.device.installedPackages, std::vector<std::string>{"com.good.app"});
    EXPECT_EQ(report.size(), 3u) << joined(report);
}

// An unknown key is a warning, not an error, because nothing the game uses was lost. A key inside
// an object is named by its dotted path.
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
    // A password in a file is refused with a line that names the variable to set instead, without
    // repeating the value. The field is still empty after this, so the value found at the end can
    // only come from applySettingsEnvironment.
    app::applySettingsText(R"({"smtp": {"password": "hunter2-from-file"}})", "secret.json", s, report);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].text.find("set IRONRING_SMTP_PASSWORD"), std::string::npos);
    EXPECT_EQ(report[0].text.find("hunter2"), std::string::npos);
    EXPECT_EQ(s.game.smtp.password, "");

    ::setenv("IRONRING_SMTP_PASSWORD", "from-env", 1);
    // The variable is needed only during this call. It is removed straight afterwards so that
    // later tests in the same process do not pick it up.
    app::applySettingsEnvironment(s);
    ::unsetenv("IRONRING_SMTP_PASSWORD");
    EXPECT_EQ(s.game.smtp.password, "from-env");
}

// Puts depth opening brackets and as many closing ones between the two texts: depth 2 gives
// before, "[[", "]]", after.
std::string nested(const std::string& before, int depth, const std::string& after) {
    return before + std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
           after;
}

// What a report may hold for any input: a few short lines, each one line,
// none quoting the password.
void expectBoundedAndSecret(const SettingsReport& report, const std::string& input) {
    // Twenty listed problems plus one line that counts the rest.
    EXPECT_LE(report.size(), 21u) << input.substr(0, 80);
    for (const auto& line : report) {
        EXPECT_LE(line.text.size(), 400u) << line.text.substr(0, 400);
        // The length of 3 is given because a string built from the bare literal would end at its
        // NUL, and the search would then miss that character.
        EXPECT_EQ(line.text.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    }
}

// Positions stand in for the offending text, which could be the password. A number is reported
// where it starts: 1e400 at column 23. Text that breaks off is reported one past its end: the 7 of
// hunter2 is column 30, so the error is at 31. With depth 64 the outer object is one level and the
// arrays are 64 more, so 65 exceeds the limit. The list row holds 10001 zeros. The last row is one
// byte over the size limit and must be named as too large, not as bad JSON.
TEST(Settings, HostileTextIsSkippedWithOneShortLineThatNeverQuotesIt) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"sandboxAds":{"fill":1e400}})", "a number too large to use at line 1, column 23"},
        {"{\"productName\": \"Ring\",\n \"zz\": -1e400}", "a number too large to use at line 2, column 8"},
        {nested(R"({"installedPackages": [)", 100000, "]}"), "nested more than 64 levels deep"},
        {nested(R"({"zz": )", 100000, "}"), "nested more than 64 levels deep"},
        {nested(R"({"productName": )", 64, "}"), "nested more than 64 levels deep"},
        {"[" + std::string(20000, '9') + "]", "a number too large to use at line 1, column 2"},
        {"[" + [] { std::string s = "0"; for (int i = 0; i < 10000; ++i) s += ",0"; return s; }() + "]",
         "more than 10000 values"},
        {"{\"smtp\": {\"password\": \"hunter2", "not valid JSON (parse error at line 1, column 31)"},
        {"{\"smtp\": {\"password\": \"hunter2\n\"}}", "not valid JSON (parse error at line 1, column 31)"},
        {"{\"smtp\": {\"password\": \"hunter2\\q\"}}", "not valid JSON (parse error at line 1, column 32)"},
        {"{\"smtp\": {\"password\": \"hunter2\\", "not valid JSON (parse error at line 1, column 32)"},
        {"{\"smtp\": {\"password\": \"hunter2\"}} hunter2", "not valid JSON (parse error at line 1, column 35)"},
        {R"({"smtp": {"password": hunter2}})", "not valid JSON (parse error at line 1, column 23)"},
        {"{\"productName\": \"\xff\"}", "not valid JSON (parse error at line 1, column 18)"},
        {std::string("{\"productName\": \"a\0b\"}", 22), "not valid JSON (parse error at line 1, column 19)"},
        {R"({"productName": "\ud800"})", "not valid JSON (parse error at line 1, column 24)"},
        {std::string(kMaxSettingsFileBytes + 1, ' '), "larger than 1 MB"},
    };
    for (const auto& [text, problem] : cases) {
        Settings s;
        SettingsReport report;
        app::applySettingsText(text, "hostile.json", s, report);
        ASSERT_EQ(report.size(), 1u) << text.substr(0, 80) << "\n" << joined(report);
        EXPECT_EQ(report[0].level, engine::LogLevel::Error);
        // The full line is compared, not a part of it, so extra detail that quoted the input would
        // fail here.
        EXPECT_EQ(report[0].text, "Settings file hostile.json: " + problem + "; none of it is used") << text.substr(0, 80);
        expectBoundedAndSecret(report, text);
        EXPECT_EQ(describe(s), describe(Settings{})) << text.substr(0, 80);
    }
}

TEST(Settings, NamesFromTheFileAreEscapedAndProblemsPastTwentyAreCounted) {
    // Control characters, quotes and backslashes from the file are written as escapes, so a name
    // cannot start a new log line or send codes to a terminal, while other UTF-8 text stays
    // readable. A name of 5000 characters is cut to 64 and an ellipsis. List entries are numbered
    // from 0, so [1] is the second.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a\nb": 1})", R"(unknown key "a\nb" ignored)"},
        {"{\"a\\r\\u001b[2J\\\"\\\\\": 1}", R"(unknown key "a\r\x1b[2J\"\\" ignored)"},
        {"{\"" + std::string(5000, 'k') + "\": 1}", "unknown key \"" + std::string(64, 'k') + "\xe2\x80\xa6\" ignored"},
        {R"({"smtp": {"caf\u00e9\ud83e\udd4a": 1}})", "unknown key \"smtp.caf\xc3\xa9\xf0\x9f\xa5\x8a\" ignored"},
        {R"({"installedPackages": ["com.ok.app", [[[1]]], {"a": [1]}]})",
         "installedPackages[1] is an array, not a package id; skipped"},
        {R"({"installedPackages": ["com.ok.app", "x\ny"]})", R"(installedPackages[1] "x\ny" is not a package id; skipped)"},
    };
    for (const auto& [text, line] : cases) {
        Settings s;
        SettingsReport report;
        app::applySettingsText(text, "names.json", s, report);
        // Some rows cause more than one problem, such as the list with two bad entries, so only
        // the first line is compared.
        ASSERT_FALSE(report.empty()) << text;
        EXPECT_EQ(report[0].text, "Settings file names.json: " + line);
        expectBoundedAndSecret(report, text);
    }

    std::string many = "{\"productName\": \"Kept\"";
    // With 5000 unknown keys, 20 are listed and the last line counts the other 4980. Problems past
    // the limit are no longer written out, but the file is still applied.
    for (int i = 0; i < 5000; ++i) many += ",\"k" + std::to_string(i) + "\": 0";
    Settings s;
    SettingsReport report;
    app::applySettingsText(many + "}", "many.json", s, report);
    ASSERT_EQ(report.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(report[i].text.rfind("Settings file many.json: unknown key \"k", 0), 0u) << report[i].text;
    EXPECT_EQ(report[20].text, "Settings file many.json: and 4980 more problems, not listed");
    EXPECT_EQ(s.game.productName, "Kept") << "the good keys still count";

    // A file path that would break the line is escaped too.
    report.clear();
    app::applySettingsText("[]", "/tmp/x\n[error] forged", s, report);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].text.rfind("Settings file /tmp/x\\n[error] forged: ", 0), 0u) << report[0].text;
}

// The three bytes of a UTF-8 byte order mark may stand before the JSON. A path that cannot be used
// gives one line with the reason and leaves the defaults.
TEST(Settings, ABomIsSkippedAndAFileThatIsNoRegularFileOrTooLargeIsNotRead) {
    Settings s;
    SettingsReport report;
    app::applySettingsText("\xef\xbb\xbf{\"productName\": \"Bom\"}", "bom.json", s, report);
    EXPECT_TRUE(report.empty()) << joined(report);
    EXPECT_EQ(s.game.productName, "Bom");

    enginetest::ScratchFolder scratch;
    // Opening a FIFO for reading normally blocks until something opens it for writing. The kind of
    // file therefore has to be checked without such an open, or this test would hang.
    const auto fifo = scratch / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = scratch / "big.json";
    // resize_file needs an existing file, so the left side of the comma creates an empty one and
    // the right side passes on its path. Growing it to 50 MB this way avoids writing the bytes.
    std::filesystem::resize_file((std::ofstream(big), big), 50 * 1024 * 1024);
    const std::pair<std::filesystem::path, std::string> files[] = {
        {fifo, "it is not a regular file"},
        {big, "it is larger than 1 MB"},
        {scratch.path(), "it is not a regular file"},
    };
    for (const auto& [file, problem] : files) {
        report.clear();
        Settings fromFile;
        app::applySettingsFile(file, fromFile, report);  // a FIFO must not wait for a writer
        ASSERT_EQ(report.size(), 1u) << joined(report);
        EXPECT_EQ(report[0].text, "Settings file " + file.string() + " could not be read (" + problem +
                                      "); using the defaults");
        EXPECT_EQ(describe(fromFile), describe(Settings{}));
    }
}

TEST(Settings, FilesLayerPackagedThenUserAndAMissingFileKeepsTheDefaults) {
    enginetest::ScratchFolder scratch;
    std::ofstream(scratch / "settings.json") << R"({"productName": "Packaged", "appVersion": "2.0"})";
    std::ofstream(scratch / "user.json") << R"({"productName": "Mine"})";

    // The packaged settings.json is applied first and the user's file over it. Only productName is
    // in both, so the user's value wins there and appVersion keeps the packaged value.
    auto loaded = app::loadSettings(scratch.path(), scratch / "user.json");
    EXPECT_TRUE(loaded.report.empty()) << joined(loaded.report);
    EXPECT_EQ(loaded.settings.game.productName, "Mine");
    EXPECT_EQ(loaded.settings.device.appVersion, "2.0");
    EXPECT_EQ(loaded.settings.game.packagedDataDir, scratch.path());

    // An empty packaged folder and a missing user file are each reported, the packaged one first,
    // and neither stops the loading. What comes back is a usable Settings with the defaults.
    loaded = app::loadSettings({}, scratch / "gone.json");
    ASSERT_EQ(loaded.report.size(), 2u) << joined(loaded.report);
    EXPECT_EQ(loaded.report[0].level, engine::LogLevel::Warning);  // no packaged folder
    EXPECT_NE(loaded.report[1].text.find((scratch / "gone.json").string() + " could not be read"), std::string::npos);
    EXPECT_EQ(describe(loaded.settings), describe(Settings{}));
}

}  // namespace
