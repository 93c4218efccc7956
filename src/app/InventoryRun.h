#pragma once
// `ironring inventory load|save|mail`: the ad configuration inventory from the command line.
#include <ostream>

#include "app/CommandLine.h"

namespace app {
int runInventory(const Options& options, std::ostream& out, std::ostream& err);
}
