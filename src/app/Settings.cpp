/*
 * Builds the game's settings in layers: built-in defaults, the packaged file, an optional user
 * file, and last the environment. Each file is checked for size, parsed within fixed bounds, and
 * applied to a copy that replaces the settings only when the whole document has been gone through.
 * A single bad value is reported and leaves the earlier layer's value in place, while a file that
 * cannot be parsed is dropped entirely. Problems are collected in a report and not printed,
 * because the engine's log does not exist yet when the settings are read.
 */
#include "app/Settings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <nlohmann/json.hpp>

#include "platform/engine/DataFolder.h"

namespace app {

namespace {

using nlohmann::json;

bool isWebAddress(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    return web && engine::Device::isSafeUrl(url);
}

// A settings file has a few dozen values; these bounds keep a hostile one
// from costing more than a few megabytes or a deep recursion anywhere.
constexpr std::size_t kMaxDepth = 64;
// Containers count as well as the values in them: {"a": [1, 2]} is four values. Keys are not
// counted.
constexpr std::size_t kMaxValues = 10000;
constexpr std::size_t kMaxProblemsListed = 20;

// "line L, column C" of a byte offset, counting from 1 as editors do.
std::string lineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Builds the document as the library's own reader would, within the bounds
// above. When it stops it keeps why and where, never the text it last read:
// that text may be the mail password.
class BoundedJsonReader final : public nlohmann::json_sax<json> {
public:
    // Keeps a reference to the text for working out error positions, so the text must outlive the
    // reader.
    explicit BoundedJsonReader(const std::string& text) : text_(text) {}

    json root;
    std::string problem;  // set when the text is not to be used

    // The parser calls one of these handlers for each event and stops when one returns false. Each
    // failing path sets `problem` first, so the caller has a reason to report.
    bool null() override { return add(nullptr) != nullptr; }
    bool boolean(bool value) override { return add(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override { return add(value) != nullptr; }
    bool string(string_t& value) override { return add(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) override { return open(json::object()); }
    // Holds the name until its value arrives. A nested object may overwrite it, because its own
    // slot has been made by then.
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }

    // `token` is the text last read; it is only measured, never kept.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        constexpr int kNumberOverflow = 406;
        // For {"a":1e999} the position is 10 and the token 5 bytes long, so the message points to
        // offset 5, which is column 6.
        if (e.id == kNumberOverflow) {
            // The position is just past the number; its first digit is more use.
            problem = "a number too large to use at " + lineAndColumn(text_, position - std::min(position, token.size()));
        } else {
            // The position counts the byte the reader stopped on.
            problem = "not valid JSON (parse error at " + lineAndColumn(text_, position > 0 ? position - 1 : 0) + ")";
        }
        return false;
    }

private:
    // Stores one value in the innermost open container, or as the root when none is open, and
    // returns its place in the document. The result is null once the count passes the limit.
    json* add(json value) {
        if (++values_ > kMaxValues) {
            problem = "more than " + std::to_string(kMaxValues) + " values";
            return nullptr;
        }
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        // Growing an array may move its elements, but the pointers in open_ stay valid: values are
        // added to the innermost container alone, and the elements it already holds are closed.
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];  // a repeated key takes the last value, as the library does
        slot = std::move(value);
        return &slot;
    }
    bool open(json container) {
        // Tested before the container is added, so 64 levels may be open and the 65th is refused.
        if (open_.size() >= kMaxDepth) {
            problem = "nested more than " + std::to_string(kMaxDepth) + " levels deep";
            return false;
        }
        json* slot = add(std::move(container));
        // The pointer must be to the stored container and not to the local one, which has been
        // moved from.
        if (slot) open_.push_back(slot);
        return slot != nullptr;
    }
    // The parser reports an end only for a container it has started, so there is one to remove.
    bool close() {
        open_.pop_back();
        return true;
    }

    const std::string& text_;
    std::vector<json*> open_;  // the containers being filled, outermost first
    std::string key_;
    std::size_t values_ = 0;
};

// A value named by its kind, never written out whole: it may be nested deep or long.
std::string describe(const json& v) {
    // A number is short enough to be written out in full.
    if (v.is_number()) return v.dump();
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true/false";
    if (v.is_null()) return "null";
    return std::string("an ") + v.type_name();  // array, object, binary
}

// Reads the keys of one file, reporting each problem with the file's name;
// past the first few problems it only counts them.
class KeyReader {
public:
    KeyReader(const std::string& source, SettingsReport& report)
        : prefix_("Settings file " + engine::logEscaped(source, 256) + ": "), report_(report) {}

    void error(const std::string& problem) { add(engine::LogLevel::Error, problem); }
    void warning(const std::string& problem) { add(engine::LogLevel::Warning, problem); }
    // The file as a whole is not used: always listed, after what was found before.
    void skipFile(const std::string& problem) {
        // Writes the count of unlisted problems first, to keep the report in order. The line below
        // goes straight to the report, so the limit on listed problems cannot hide it.
        finish();
        report_.push_back({engine::LogLevel::Error, prefix_ + problem + "; none of it is used"});
    }

    // One line for the problems not listed.
    void finish() {
        if (unlisted_ > 0)
            report_.push_back({engine::LogLevel::Warning, prefix_ + "and " + std::to_string(unlisted_) +
                                                              " more problems, not listed"});
        // Reset so that a second call, as after skipFile, adds no second line.
        unlisted_ = 0;
    }

    // Every key of `object` must be one of `known`; others are reported and skipped.
    void checkKeys(const json& object, const std::string& path, std::initializer_list<const char*> known) {
        // This only reports. Unknown keys have no effect because the readers ask for keys by name.
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (const char* k : known) found = found || key == k;
            if (!found) warning("unknown key \"" + engine::logEscaped(path + key, 64) + "\" ignored");
        }
    }

    // The value under `key`, when present and of the wanted kind.
    const json* take(const json& object, const char* key, const std::string& path, json::value_t kind,
                     const char* kindName) {
        // Returns null both for a missing key and for a wrong kind, but reports only the second.
        // The pointer leads into the document and is valid as long as that is.
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        // The library gives 1 and 1.0 different types, so number_float stands here for any number;
        // otherwise "fill": 1 would be refused. Other kinds must match exactly.
        const bool matches = kind == json::value_t::number_float ? it->is_number() : it->type() == kind;
        if (!matches) {
            error(path + key + " must be " + kindName + ", not " + describe(*it) + "; keeping the default");
            return nullptr;
        }
        return &*it;
    }

    // Leaves `out` as it was when the key is missing or not a string, so it holds the value of the
    // earlier layer.
    void string(const json& object, const char* key, const std::string& path, std::string& out) {
        if (const json* v = take(object, key, path, json::value_t::string, "a string")) out = v->get<std::string>();
    }

    // An address: empty, or an http/https page the safety rule accepts.
    void address(const json& object, const char* key, const std::string& path, std::string& out) {
        // Starts from the present value, so a missing key passes through unchanged, and a refused
        // address never reaches `out`. An empty string in the file is accepted and clears the
        // address.
        std::string value = out;
        string(object, key, path, value);
        if (value.empty() || isWebAddress(value)) {
            out = value;
            return;
        }
        error(path + key + " must be empty or an http/https address; keeping the default");
    }

    // Both bounds are included. A value outside them is reported and not clamped.
    void number(const json& object, const char* key, const std::string& path, double low, double high,
                const std::string& rangeText, double& out) {
        const json* v = take(object, key, path, json::value_t::number_float, "a number");
        if (!v) return;
        const double d = v->get<double>();
        if (d >= low && d <= high) out = d;
        else error(path + key + " must be " + rangeText + ", not " + v->dump() + "; keeping the default");
    }

    void integer(const json& object, const char* key, const std::string& path, int low, int high, int& out) {
        auto it = object.find(key);
        if (it == object.end()) return;
        // The test is on the JSON type, so 25.0 is refused although its value is whole.
        if (!it->is_number_integer()) {
            error(path + key + " must be a whole number, not " + describe(*it) + "; keeping the default");
            return;
        }
        // Compared as long long before narrowing: 4294967321 fails the range test here, while cut
        // down to a 32-bit int it would pass as 25.
        const auto n = it->get<long long>();
        if (n >= low && n <= high) out = static_cast<int>(n);
        else
            error(path + key + " must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                  it->dump() + "; keeping the default");
    }

    const json* object(const json& parent, const char* key) {
        return take(parent, key, "", json::value_t::object, "an object");
    }

private:
    // The first 20 problems of a file are listed, errors and warnings together; from the 21st on
    // they are counted for finish().
    void add(engine::LogLevel level, const std::string& problem) {
        if (listed_ < kMaxProblemsListed) {
            ++listed_;
            report_.push_back({level, prefix_ + problem});
        } else {
            ++unlisted_;
        }
    }

    const std::string prefix_;
    SettingsReport& report_;
    std::size_t listed_ = 0;
    std::size_t unlisted_ = 0;
};

// The list replaces the earlier one and is not added to it, so an empty list clears it. Invalid
// entries are skipped one by one and the valid ones keep their order. Without a list under the
// key, the earlier one stays.
void readPackages(KeyReader& keys, const json& root, std::vector<std::string>& out) {
    const json* list = keys.take(root, "installedPackages", "", json::value_t::array, "a list of package ids");
    if (!list) return;
    std::vector<std::string> packages;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = "installedPackages[" + std::to_string(i) + "] ";
        if (!entry.is_string()) {
            keys.error(where + "is " + describe(entry) + ", not a package id; skipped");
            continue;
        }
        const auto& id = entry.get_ref<const std::string&>();
        if (engine::Device::isValidPackageId(id)) packages.push_back(id);
        else keys.error(where + "\"" + engine::logEscaped(id, 64) + "\" is not a package id; skipped");
    }
    out = std::move(packages);
}

// One network's formats: "admob": {"rewarded": {"fill": 0, "outcome": "skip"}, …}.
void readSandboxNetwork(KeyReader& keys, const json& ads, const std::string& network, sdk::SandboxAdSettings& out) {
    const json* formats = keys.take(ads, network.c_str(), "sandboxAds.", json::value_t::object, "an object");
    if (!formats) return;
    const std::string path = "sandboxAds." + network + ".";
    keys.checkKeys(*formats, path, {"interstitial", "video", "rewarded", "banner"});
    for (const char* name : {"interstitial", "video", "rewarded", "banner"}) {
        const json* f = keys.take(*formats, name, path, json::value_t::object, "an object");
        if (!f) continue;
        const std::string where = path + name + ".";
        keys.checkKeys(*f, where, {"fill", "latencySeconds", "durationSeconds", "outcome"});
        // The format name is dereferenced without a test, so each name in the loop above must be
        // one that formatFromName knows. The reference leads into the settings, so the reads below
        // change them directly.
        auto& s = out.at(network, *sdk::formatFromName(name));
        keys.number(*f, "fill", where, 0.0, 1.0, "from 0 to 1", s.fill);
        keys.number(*f, "latencySeconds", where, 0.0, 3600.0, "from 0 to 3600 seconds", s.latencySeconds);
        keys.number(*f, "durationSeconds", where, 0.0, 3600.0, "from 0 to 3600 seconds", s.durationSeconds);
        std::string outcome;
        keys.string(*f, "outcome", where, outcome);
        // Empty means the key was missing, of the wrong kind, or an empty string; in each case the
        // outcome stays as it was.
        if (outcome.empty()) continue;
        if (auto o = sdk::outcomeFromName(outcome)) s.outcome = *o;
        else keys.error(where + "outcome must be finish, skip, close, fail or wait; keeping the default");
    }
}

void readSandboxAds(KeyReader& keys, const json& root, GameSettings& game, sdk::SandboxAdSettings& sandbox) {
    const json* ads = keys.object(root, "sandboxAds");
    if (!ads) return;
    keys.checkKeys(*ads, "sandboxAds.", {"fill", "latencySeconds", "admob", "facebook", "vidora"});
    // Noted so that a file without shared values does not call setAll, which would overwrite what
    // an earlier file set for single networks.
    const bool hasFill = ads->contains("fill"), hasLatency = ads->contains("latencySeconds");
    keys.number(*ads, "fill", "sandboxAds.", 0.0, 1.0, "from 0 to 1", game.sandboxFill);
    keys.number(*ads, "latencySeconds", "sandboxAds.", 0.0, 3600.0, "from 0 to 3600 seconds", game.sandboxLatency);
    // The shared values first; a network's own values go over them.
    if (hasFill || hasLatency) sandbox.setAll(game.sandboxFill, game.sandboxLatency);
    for (const auto& network : sdk::SandboxAdSettings::networks()) readSandboxNetwork(keys, *ads, network, sandbox);
}

// The analytics SDK's sandbox: "firebase": {"dependencyStatus": "UnavailableMissing", "checkSeconds": 0.1}.
void readFirebase(KeyReader& keys, const json& root, sdk::firebase::FirebaseSettings& firebase) {
    const json* f = keys.object(root, "firebase");
    if (!f) return;
    keys.checkKeys(*f, "firebase.", {"dependencyStatus", "checkSeconds"});
    keys.number(*f, "checkSeconds", "firebase.", 0.0, 60.0, "from 0 to 60 seconds", firebase.checkSeconds);
    std::string status;
    keys.string(*f, "dependencyStatus", "firebase.", status);
    if (status.empty()) return;
    // An unknown name is reported and the earlier status stays.
    if (auto s = sdk::firebase::dependencyStatusFromName(status)) firebase.dependencies = *s;
    else keys.error("firebase.dependencyStatus must be a dependency status (Available, UnavailableMissing …); keeping the default");
}

void readSmtp(KeyReader& keys, const json& root, SmtpSettings& smtp) {
    const json* mail = keys.object(root, "smtp");
    if (!mail) return;
    // "password" is among the known keys so that it gets its own error below and not a warning
    // about an unknown key as well.
    keys.checkKeys(*mail, "smtp.", {"host", "port", "user", "from", "to", "password", "caFile"});
    keys.string(*mail, "host", "smtp.", smtp.host);
    keys.integer(*mail, "port", "smtp.", 1, 65535, smtp.port);
    keys.string(*mail, "user", "smtp.", smtp.user);
    keys.string(*mail, "from", "smtp.", smtp.from);
    keys.string(*mail, "to", "smtp.", smtp.to);
    keys.string(*mail, "caFile", "smtp.", smtp.caFile);
    // A password in a file ends up committed or copied around; the value is never echoed.
    if (mail->contains("password"))
        keys.error("smtp.password is not read from files; set IRONRING_SMTP_PASSWORD instead");
}

}  // namespace

namespace {

// Returns false only when the root is not an object. Bad values inside it are reported through
// `keys` and the rest still counts, so the result does not mean that the file had no problems.
bool applyDocument(const json& root, KeyReader& keys, Settings& settings) {
    if (!root.is_object()) {
        keys.skipFile("must hold a JSON object of settings");
        return false;
    }
    keys.checkKeys(root, "", {"configUrl", "connectivityProbeUrl", "sandboxAds", "installedPackages", "appVersion",
                              "productName", "youtubeChannelUrl", "privacyPolicyUrl", "smtp", "configCaFile",
                              "firebase"});
    keys.address(root, "configUrl", "", settings.game.configUrl);
    keys.string(root, "configCaFile", "", settings.game.configCaFile);
    keys.address(root, "connectivityProbeUrl", "", settings.device.connectivityProbeUrl);
    keys.address(root, "youtubeChannelUrl", "", settings.game.youtubeChannelUrl);
    keys.address(root, "privacyPolicyUrl", "", settings.game.privacyPolicyUrl);
    keys.string(root, "appVersion", "", settings.device.appVersion);
    keys.string(root, "productName", "", settings.game.productName);
    readPackages(keys, root, settings.device.installedPackages);
    readSandboxAds(keys, root, settings.game, settings.sandboxAds);
    readSmtp(keys, root, settings.game.smtp);
    readFirebase(keys, root, settings.firebase);
    return true;
}

}  // namespace

void applySettingsText(const std::string& text, const std::string& source, Settings& settings,
                       SettingsReport& report) {
    KeyReader keys(source, report);
    // Comes before parsing, so an oversized text costs no parsing time. Callers that pass text
    // directly get the same limit as those that pass a file.
    if (text.size() > kMaxSettingsFileBytes) {
        keys.skipFile("larger than 1 MB");
        return;
    }
    // Whatever goes wrong, the file is skipped and the game starts. No
    // library message is quoted: some of them quote the file's text.
    try {
        BoundedJsonReader reader(text);
        // False covers both broken JSON and a crossed bound; the reader's `problem` says which.
        if (!json::sax_parse(text, &reader)) {
            keys.skipFile(reader.problem);
            return;
        }
        // Changes go to a copy, so an exception halfway through leaves the caller's settings as
        // they were.
        Settings read = settings;
        if (applyDocument(reader.root, keys, read)) settings = std::move(read);
        keys.finish();
    } catch (const std::bad_alloc&) {
        keys.skipFile("could not be read (out of memory)");
    } catch (const json::exception& e) {
        // Gives the library's error number alone. This handler and the one for bad_alloc must
        // stand before the one for std::exception, their common base, which would otherwise catch
        // both.
        keys.skipFile("could not be read (JSON error " + std::to_string(e.id) + ")");
    } catch (const std::exception&) {
        keys.skipFile("could not be read (an unexpected error)");
    }
}

void applySettingsFile(const std::filesystem::path& file, Settings& settings, SettingsReport& report) {
    auto read = engine::DataFolder::readFile(file, kMaxSettingsFileBytes);
    // A file that cannot be read adds one error to the report and leaves the settings from the
    // earlier layers in place.
    if (!read.text) {
        report.push_back({engine::LogLevel::Error, "Settings file " + engine::logEscaped(file.string(), 256) +
                                                       " could not be read (" + read.problem +
                                                       "); using the defaults"});
        return;
    }
    applySettingsText(*read.text, file.string(), settings, report);
}

void applySettingsEnvironment(Settings& settings) {
    // A variable that is set but empty gives an empty password; one that is not set changes
    // nothing.
    if (const char* password = std::getenv("IRONRING_SMTP_PASSWORD")) settings.game.smtp.password = password;
}

// Looks for data/settings.json beside the program and in the two folders above it, and returns an
// empty path when none has it.
std::filesystem::path findPackagedDataDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir = base;
    // SDL hands over ownership of the string; the path above has already copied it.
    SDL_free(base);
    // Without this, the first parent_path() in the loop would only drop the trailing slash and
    // waste a step. From /opt/game/bin/ the search covers /opt/game/bin, /opt/game and /opt.
    if (!dir.has_filename()) dir = dir.parent_path();  // SDL's base path ends in a slash
    for (int up = 0; up <= 2; ++up, dir = dir.parent_path()) {
        // With the error code, a folder that cannot be examined counts as one without the file and
        // does not throw.
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / "data" / "settings.json", ec)) return dir / "data";
    }
    return {};
}

LoadedSettings loadSettings(const std::filesystem::path& packagedDataDir,
                            const std::optional<std::filesystem::path>& userFile) {
    LoadedSettings loaded;
    loaded.settings.game.packagedDataDir = packagedDataDir;
    if (packagedDataDir.empty())
        loaded.report.push_back({engine::LogLevel::Warning,
                                 "The packaged data folder was not found; using the built-in default settings"});
    else
        applySettingsFile(packagedDataDir / "settings.json", loaded.settings, loaded.report);
    // Applied over the packaged values key by key, so a user file needs to hold only what differs.
    // Its problems follow those of the packaged file in the report.
    if (userFile) applySettingsFile(*userFile, loaded.settings, loaded.report);
    applySettingsEnvironment(loaded.settings);
    return loaded;
}

}  // namespace app
