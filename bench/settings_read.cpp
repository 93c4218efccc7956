// What a settings file costs at start-up: the shipped one, and the worst a
// player's file can hold (a megabyte of unknown keys, a deep list, a file far
// too large) — each should stay a small part of a start-up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Settings.h"

namespace {

std::string unknownKeys(std::size_t bytes) {
    std::string text = "{";
    for (std::size_t i = 0; text.size() < bytes; ++i) text += "\"key" + std::to_string(i) + "\": 0, ";
    return text + "\"last\": 0}";
}

std::string deepList() { return "{\"installedPackages\": " + std::string(100000, '[') + std::string(100000, ']') + "}"; }

void readText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        app::Settings settings;
        app::SettingsReport report;
        app::applySettingsText(text, "bench.json", settings, report);
        benchmark::DoNotOptimize(report);
    }
}

void BM_SettingsShipped(benchmark::State& state) {
    std::ifstream in(std::string(IRONRING_SOURCE_DIR) + "/data/settings.json");
    readText(state, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}
BENCHMARK(BM_SettingsShipped)->Unit(benchmark::kMicrosecond);

void BM_SettingsMegabyteOfUnknownKeys(benchmark::State& state) { readText(state, unknownKeys(1000000)); }
BENCHMARK(BM_SettingsMegabyteOfUnknownKeys)->Unit(benchmark::kMillisecond);

void BM_SettingsDeepList(benchmark::State& state) { readText(state, deepList()); }
BENCHMARK(BM_SettingsDeepList)->Unit(benchmark::kMicrosecond);

// A 50 MB file is refused from its size, without being read.
void BM_SettingsFiftyMegabyteFile(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("ironring-bench-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << "{";
    std::filesystem::resize_file(file, 50u << 20);
    for (auto _ : state) {
        app::Settings settings;
        app::SettingsReport report;
        app::applySettingsFile(file, settings, report);
        benchmark::DoNotOptimize(report);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SettingsFiftyMegabyteFile)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
