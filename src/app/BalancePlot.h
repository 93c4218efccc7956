#pragma once
// A line chart of win rates per career level, painted in memory and saved as
// a PNG: axes, grid, the difficulty bands, one line per strategy and a legend.
#include <string>
#include <vector>

namespace app {

struct PlotLine {
    std::string name;
    std::vector<double> percent;  // one per level, level 1 first
};

struct PlotBand {
    int first = 1, last = 1;  // levels, both included
    std::string name;
};

struct Plot {
    std::string title;
    std::vector<PlotLine> lines;
    std::vector<PlotBand> bands;
};

// False (with the reason in `error`) when the file cannot be written.
bool savePlot(const Plot& plot, const std::string& pngPath, std::string& error);

}  // namespace app
