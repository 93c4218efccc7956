// Iron Ring: reads the command line and runs the game in the mode it asks for.
#include <exception>
#include <iostream>

#include "app/BalanceRun.h"
#include "app/CommandLine.h"
#include "app/InventoryRun.h"
#include "app/Run.h"
#include "app/SimRun.h"
#include "content/Game.h"

int main(int argc, char** argv) {
    const app::CommandLine commandLine = app::parseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.options) return commandLine.exitCode;
    try {
        if (commandLine.options->inventory)
            return app::runInventory(*commandLine.options, std::cout, std::cerr);
        if (commandLine.options->sim) return app::runSim(*commandLine.options->sim, std::cout);
        if (commandLine.options->balance) return app::runBalance(*commandLine.options->balance, std::cout, std::cerr);
        return app::runGame(*commandLine.options, content::registerGame, std::cerr);
    } catch (const std::exception& e) {
        // Last resort: say what happened rather than abort silently.
        std::cerr << "ironring: stopped by an unexpected error: " << e.what() << std::endl;
        return 1;
    }
}
