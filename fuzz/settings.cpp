// Arbitrary bytes as a settings file. Whatever they hold, the reader must not
// crash, must report in a few short lines that cannot break a log line, and
// must take only values within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Settings.h"

namespace {

bool isWithinRanges(const app::Settings& s) {
    const auto& game = s.game;
    return game.sandboxFill >= 0.0 && game.sandboxFill <= 1.0 && game.sandboxLatency >= 0.0 &&
           game.sandboxLatency <= 3600.0 && game.smtp.port >= 1 && game.smtp.port <= 65535 &&
           game.smtp.password.empty();  // never from a file
}

bool isShortSingleLine(const std::string& text) {
    if (text.size() > 400) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Settings settings;
    app::SettingsReport report;
    app::applySettingsText(text, "fuzz.json", settings, report);
    if (report.size() > 22 || !isWithinRanges(settings)) std::abort();
    for (const auto& line : report)
        if (!isShortSingleLine(line.text)) std::abort();
    return 0;
}
