/*
 * Carries out one inventory action from the command line and returns the exit code. It loads the
 * settings, fills the inventory from a JSON file, applies the changes given with --set, and then
 * prints, saves or mails the result. The changes come before the choice of action, so each action
 * works with the changed values.
 */
#include "app/InventoryRun.h"

#include "app/Settings.h"
#include "platform/engine/DataFolder.h"
#include "promotion/HaldaAdsManager.h"

namespace app {

int runInventory(const Options& options, std::ostream& out, std::ostream& err) {
    // The caller must have filled options.inventory; it is dereferenced without a test.
    const InventoryRequest& request = *options.inventory;
    const LoadedSettings loaded = loadSettings(findPackagedDataDir(), options.settingsFile);
    for (const auto& line : loaded.report)
        if (line.level != engine::LogLevel::Info) err << line.text << '\n';
    const auto& game = loaded.settings.game;
    const auto packaged = HaldaAdsManager::packagedPath(game);

    HaldaAdsManager inventory;
    inventory.recieverEmail = game.smtp.to;
    inventory.androidPath = request.out ? *request.out : HaldaAdsManager::defaultSavePath(game);
    // The file named in the request comes first; without one the packaged file is read, up to 1
    // MiB.
    const auto source = request.json ? *request.json : packaged;
    auto read = engine::DataFolder::readFile(source, 1024 * 1024);
    if (!read.text) {
        err << "inventory: " << source.string() << " could not be read (" << read.problem << ")\n";
        return 1;
    }
    inventory.androidJsonfile = *read.text;
    inventory.loadValues();

    // Changes apply in the order given, so a later one for the same field wins. The split is at
    // the first '=', so "a=b=c" sets field a to "b=c". A change without '=' or with an unknown
    // field ends the run before anything is saved or mailed.
    for (const auto& change : request.set) {
        const auto eq = change.find('=');
        std::string* field = eq == std::string::npos ? nullptr : inventory.field(change.substr(0, eq));
        if (!field) {
            err << "inventory: --set takes FIELD=VALUE with a field of the inventory, not \"" << change << "\"\n";
            return kUsageExitCode;
        }
        *field = change.substr(eq + 1);
    }

    if (request.action == "load") {
        for (const auto& key : adsKeys()) {
            // This one key goes by a different name in the inventory, and the printed line uses
            // the inventory's name. Keys for which the inventory has no field are passed over.
            const std::string name = key == "adsSwitch" ? "adSwitch" : key;
            if (const std::string* value = inventory.field(name)) out << name << " = " << *value << '\n';
        }
        return 0;
    }
    if (request.action == "save") {
        if (!inventory.saveValues([&out](const std::string& line) { out << line << '\n'; })) {
            err << "inventory: " << inventory.androidPath.string() << " could not be written\n";
            return 1;
        }
        return 0;
    }
    // Any action other than "load" and "save" ends up here and sends the mail.
    std::string problem;
    if (!inventory.message(game.smtp, game.productName, problem)) {
        err << "inventory: the mail was not sent: " << problem << '\n';
        return 1;
    }
    out << "success\n";
    return 0;
}

}  // namespace app
