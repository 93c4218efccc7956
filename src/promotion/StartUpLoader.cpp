/*
 * Creates the loader object in the given world and fills it from the settings before returning. An
 * empty address makes the loader local; the packaged text goes into `jsonfile` when it can be
 * read.
 */
#include "promotion/StartUpLoader.h"

#include "platform/engine/Engine.h"
#include "promotion/AdloadPlistJsonData.h"
#include "promotion/ConfigDownload.h"
#include "promotion/HouseAdDownloads.h"
#include "state/GameSettings.h"

void buildStartUpLoader(engine::World& world) {
    auto& e = engine::Engine::current();
    const auto& settings = e.service<GameSettings>();
    auto& loader = world.create("AdsLoader").addComponent<AdloadPlistJsonData>();
    loader.androidLinkJson = settings.configUrl;
    loader.isLocalJson = settings.configUrl.empty();
    // Set ahead of the early return below, so both download services get the certificate file even
    // without a packaged folder.
    e.service<ConfigDownloads>().caFile = settings.configCaFile;
    e.service<HouseAdDownloads>().caFile = settings.configCaFile;
    if (settings.packagedDataDir.empty()) {
        e.log().warning("No packaged ad configuration (no data folder); the built-in defaults stand in");
        return;
    }
    const auto file = settings.packagedDataDir / kPackagedAdConfiguration;
    // The packaged copy is held to the same size cap as a downloaded one.
    auto read = engine::DataFolder::readFile(file, ConfigDownloads::kMaxBytes);
    if (read.text) loader.jsonfile = std::move(*read.text);
    else e.log().error("The packaged ad configuration " + engine::logEscaped(file.string(), 200) +
                       " could not be read (" + read.problem + "); the built-in defaults stand in");
}
