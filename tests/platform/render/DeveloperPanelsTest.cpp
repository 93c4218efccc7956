// The developer overlay's registry of panels, drawn in a bare ImGui frame
// (no window): panels added from anywhere show, closed ones do not, and a
// panel may add or remove panels while it draws.
#include "platform/render/DeveloperPanels.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "BareImGui.h"

namespace render::test {
namespace {

TEST(DeveloperPanels, OnlyOpenPanelsDrawAndReAddingKeepsTheirPlace) {
    BareImGui imgui;
    DeveloperPanels panels;
    std::vector<std::string> drawn;
    panels.add("Engine", [&] { drawn.push_back("Engine"); });
    panels.add("Ads", [&] { drawn.push_back("Ads"); }, false);
    panels.add("Rewards", [&] { drawn.push_back("Rewards"); });
    imgui.frame([&] { panels.draw(); });
    EXPECT_EQ(drawn, (std::vector<std::string>{"Engine", "Rewards"}));

    panels.find("Ads")->open = true;  // picked from the menu
    panels.add("Engine", [&] { drawn.push_back("Engine v2"); }, false);
    drawn.clear();
    imgui.frame([&] { panels.draw(); });
    EXPECT_EQ(drawn, (std::vector<std::string>{"Engine v2", "Ads", "Rewards"}))
        << "a replaced panel keeps its place and stays open";
    ASSERT_EQ(panels.panels().size(), 3u);
}

TEST(DeveloperPanels, APanelMayChangeTheRegistryWhileItDraws) {
    BareImGui imgui;
    DeveloperPanels panels;
    int later = 0, gone = 0;
    panels.add("Maker", [&] {
        panels.remove("Gone");
        panels.add("Later", [&] { ++later; });
        panels.add("Maker", [] {});  // replaces itself mid-draw
    });
    panels.add("Gone", [&] { ++gone; });
    imgui.frame([&] { panels.draw(); });
    EXPECT_EQ(gone, 0) << "removed before its turn";
    EXPECT_EQ(later, 0) << "added during this frame: drawn from the next";
    imgui.frame([&] { panels.draw(); });
    EXPECT_EQ(later, 1);
    EXPECT_EQ(panels.find("Gone"), nullptr);
}

}  // namespace
}  // namespace render::test
