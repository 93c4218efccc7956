#pragma once
// `ironring sim`: computer against computer, headless, and a table of results.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

int runSim(const SimRequest& request, std::ostream& out);

}  // namespace app
