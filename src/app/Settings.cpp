#include "app/Settings.h"

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/engine/DataFolder.h"

namespace app {

namespace {

using nlohmann::json;

bool isWebAddress(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    return web && engine::Device::isSafeUrl(url);
}

// Reads the keys of one file, reporting each problem with the file's name.
class KeyReader {
public:
    KeyReader(const std::string& source, SettingsReport& report) : source_(source), report_(report) {}

    void error(const std::string& problem) { report_.push_back({engine::LogLevel::Error, prefix() + problem}); }
    void warning(const std::string& problem) { report_.push_back({engine::LogLevel::Warning, prefix() + problem}); }

    // Every key of `object` must be one of `known`; others are reported and skipped.
    void checkKeys(const json& object, const std::string& path, std::initializer_list<const char*> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (const char* k : known) found = found || key == k;
            if (!found) warning("unknown key \"" + path + key + "\" ignored");
        }
    }

    // The value under `key`, when present and of the wanted kind.
    const json* take(const json& object, const char* key, const std::string& path, json::value_t kind,
                     const char* kindName) {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        const bool matches = kind == json::value_t::number_float ? it->is_number() : it->type() == kind;
        if (!matches) {
            error(path + key + " must be " + kindName + ", not " + describe(*it) + "; keeping the default");
            return nullptr;
        }
        return &*it;
    }

    void string(const json& object, const char* key, const std::string& path, std::string& out) {
        if (const json* v = take(object, key, path, json::value_t::string, "a string")) out = v->get<std::string>();
    }

    // An address: empty, or an http/https page the safety rule accepts.
    void address(const json& object, const char* key, const std::string& path, std::string& out) {
        std::string value = out;
        string(object, key, path, value);
        if (value.empty() || isWebAddress(value)) {
            out = value;
            return;
        }
        error(path + key + " must be empty or an http/https address; keeping the default");
    }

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
        if (!it->is_number_integer()) {
            error(path + key + " must be a whole number, not " + describe(*it) + "; keeping the default");
            return;
        }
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
    static std::string describe(const json& v) {
        if (v.is_number()) return v.dump();
        if (v.is_string()) return "a string";
        if (v.is_boolean()) return "true/false";
        if (v.is_null()) return "null";
        return std::string("an ") + v.type_name();  // array, object
    }
    std::string prefix() const { return "Settings file " + source_ + ": "; }

    const std::string& source_;
    SettingsReport& report_;
};

void readPackages(KeyReader& keys, const json& root, std::vector<std::string>& out) {
    const json* list = keys.take(root, "installedPackages", "", json::value_t::array, "a list of package ids");
    if (!list) return;
    std::vector<std::string> packages;
    for (const json& entry : *list) {
        if (entry.is_string() && engine::Device::isValidPackageId(entry.get<std::string>())) {
            packages.push_back(entry.get<std::string>());
            continue;
        }
        keys.error("installedPackages holds " + entry.dump(-1, ' ', false, json::error_handler_t::replace) +
                   ", which is not a package id; skipped");
    }
    out = std::move(packages);
}

void readSandboxAds(KeyReader& keys, const json& root, engine::GameSettings& game) {
    const json* ads = keys.object(root, "sandboxAds");
    if (!ads) return;
    keys.checkKeys(*ads, "sandboxAds.", {"fill", "latencySeconds"});
    keys.number(*ads, "fill", "sandboxAds.", 0.0, 1.0, "from 0 to 1", game.sandboxFill);
    keys.number(*ads, "latencySeconds", "sandboxAds.", 0.0, 3600.0, "from 0 to 3600 seconds", game.sandboxLatency);
}

void readSmtp(KeyReader& keys, const json& root, engine::SmtpSettings& smtp) {
    const json* mail = keys.object(root, "smtp");
    if (!mail) return;
    keys.checkKeys(*mail, "smtp.", {"host", "port", "user", "from", "to", "password"});
    keys.string(*mail, "host", "smtp.", smtp.host);
    keys.integer(*mail, "port", "smtp.", 1, 65535, smtp.port);
    keys.string(*mail, "user", "smtp.", smtp.user);
    keys.string(*mail, "from", "smtp.", smtp.from);
    keys.string(*mail, "to", "smtp.", smtp.to);
    // A password in a file ends up committed or copied around; the value is never echoed.
    if (mail->contains("password"))
        keys.error("smtp.password is not read from files; set IRONRING_SMTP_PASSWORD instead");
}

}  // namespace

void applySettingsText(const std::string& text, const std::string& source, Settings& settings,
                       SettingsReport& report) {
    KeyReader keys(source, report);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        keys.error("not valid JSON (" + what + "); none of it is used");
        return;
    }
    if (!root.is_object()) {
        keys.error("must hold a JSON object of settings; none of it is used");
        return;
    }
    keys.checkKeys(root, "", {"configUrl", "connectivityProbeUrl", "sandboxAds", "installedPackages", "appVersion",
                              "productName", "youtubeChannelUrl", "smtp"});
    keys.address(root, "configUrl", "", settings.game.configUrl);
    keys.address(root, "connectivityProbeUrl", "", settings.device.connectivityProbeUrl);
    keys.address(root, "youtubeChannelUrl", "", settings.game.youtubeChannelUrl);
    keys.string(root, "appVersion", "", settings.device.appVersion);
    keys.string(root, "productName", "", settings.game.productName);
    readPackages(keys, root, settings.device.installedPackages);
    readSandboxAds(keys, root, settings.game);
    readSmtp(keys, root, settings.game.smtp);
}

void applySettingsFile(const std::filesystem::path& file, Settings& settings, SettingsReport& report) {
    auto text = engine::DataFolder::readText(file);
    if (!text) {
        report.push_back({engine::LogLevel::Error,
                          "Settings file " + file.string() + " could not be read; using the defaults"});
        return;
    }
    applySettingsText(*text, file.string(), settings, report);
}

void applySettingsEnvironment(Settings& settings) {
    if (const char* password = std::getenv("IRONRING_SMTP_PASSWORD")) settings.game.smtp.password = password;
}

std::filesystem::path findPackagedDataDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir = base;
    SDL_free(base);
    if (!dir.has_filename()) dir = dir.parent_path();  // SDL's base path ends in a slash
    for (int up = 0; up <= 2; ++up, dir = dir.parent_path()) {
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
    if (userFile) applySettingsFile(*userFile, loaded.settings, loaded.report);
    applySettingsEnvironment(loaded.settings);
    return loaded;
}

}  // namespace app
