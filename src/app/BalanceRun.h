#pragma once
// `ironring balance`: the reference player and the simple strategies over the
// whole career, headless; a table of win rates per level, optionally JSON and
// a chart.
#include <ostream>

#include "app/CommandLine.h"

namespace app {

int runBalance(const BalanceRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
