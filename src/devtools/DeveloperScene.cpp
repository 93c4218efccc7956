/*
 * Gives two ways into the developer scene, both ending in openDeveloperScene: a button on an
 * overlay panel, and a frame hook that fires once after the start-up. The panel also switches the
 * ad test buttons and shows the shared ad state.
 */
#include "devtools/DeveloperScene.h"

#include <imgui.h>

#include <memory>
#include <string>

#include "ads/AdController.h"
#include "devtools/AdtestingButtons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/DeveloperPanels.h"

namespace devtools {

bool openDeveloperScene(engine::Engine& engine) {
    engine.log().info("Opening the developer scene");
    return engine.scenes().loadAsync(kDeveloperScene);
}

void addDeveloperPanel(engine::Engine& engine) {
    engine.service<render::DeveloperPanels>().add(kDeveloperPanel, [&engine] {
        // Under the ad test buttons' right column, where they leave the screen free.
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        if (ImGui::IsWindowAppearing()) {
            ImGui::SetWindowPos(ImVec2(0.55f * display.x, 0.79f * display.y));
            ImGui::SetWindowSize(ImVec2(0.35f * display.x, 0.19f * display.y));
        }
        auto& scenes = engine.scenes();
        const bool here = scenes.activeName() == kDeveloperScene;
        // The flag is read once, so the disable and enable calls stay paired even if the click
        // changes the scene.
        if (here) ImGui::BeginDisabled();
        if (ImGui::Button("Developer scene")) openDeveloperScene(engine);
        if (here) ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::TextDisabled(here ? "(open)" : "ad panels, rewards, store page");
        auto found = engine.world().findComponents<AdtestingButtons>();
        if (!found.empty()) {
            bool on = found.front()->enabled();
            if (ImGui::Checkbox("Ad test buttons over the game", &on)) found.front()->setEnabled(on);
        }
        ImGui::Text("Ad state: %d", static_cast<int>(AdConstants::currentState));
    });
}

void openDeveloperSceneAfterStartUp(engine::Engine& engine, const char* afterScene) {
    // The hook outlives this function, so it owns a shared flag and a copy of the scene name.
    auto done = std::make_shared<bool>(false);
    const std::string after = afterScene;
    engine.addFrameHook([&engine, done, after] {
        if (*done) return;
        auto& scenes = engine.scenes();
        if (scenes.isLoading() || scenes.activeName() != after || !AdController::instance) return;
        *done = true;
        openDeveloperScene(engine);
    });
}

}  // namespace devtools
