#pragma once
// Reading back what a test run left behind: whole files and the last line of
// a program's output.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// The file's bytes as they are; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The last line of `text`, trailing line breaks left out.
inline std::string lastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto cut = t.rfind('\n');
    return cut == std::string::npos ? t : t.substr(cut + 1);
}

}  // namespace testsupport
