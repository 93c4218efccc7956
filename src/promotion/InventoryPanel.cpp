/*
 * Draws an editor over one `HaldaAdsManager` and runs its load, save and mail steps from buttons.
 * The fields are edited in place, so `save` writes whatever the text boxes hold at that moment.
 * Each operation leaves its outcome in `status`, which `draw` shows on every frame until the next
 * one replaces it. The panel object lives as long as the callback that `addInventoryPanel`
 * registers.
 */
#include "promotion/InventoryPanel.h"

#include <imgui.h>

#include <memory>

#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/render/DeveloperPanels.h"
#include "state/GameSettings.h"

namespace {

// ImGui's text field on a std::string, growing it as the developer types.
int resizeString(ImGuiInputTextCallbackData* data) {
    // ImGui asks for this when the text outgrows its buffer. Resizing may move the string's
    // storage, so `Buf` must be pointed at the new place before returning.
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

bool inputString(const char* label, std::string& text) {
    // ImGui's size counts the closing zero and `capacity()` does not, hence the + 1: a capacity of
    // 15 is passed as 16.
    return ImGui::InputText(label, text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize, resizeString,
                            &text);
}

}  // namespace

InventoryPanel::InventoryPanel(engine::Engine& engine) : engine_(engine) {
    // Fills in the receiver and the save path from the settings, so both are set even before
    // anything is loaded.
    const auto& game = engine_.service<GameSettings>();
    inventory.recieverEmail = game.smtp.to;
    inventory.androidPath = HaldaAdsManager::defaultSavePath(game);
}

bool InventoryPanel::load() {
    const auto source = HaldaAdsManager::packagedPath(engine_.service<GameSettings>());
    // At most 1 MB is read. When reading fails, the fields keep what they held.
    auto read = engine::DataFolder::readFile(source, 1024 * 1024);
    if (!read.text) {
        status = source.string() + " could not be read (" + read.problem + ")";
        engine_.log().error("Ad inventory: " + status);
        return false;
    }
    // The raw text goes in first, since `loadValues` takes no argument and works on the inventory
    // itself.
    inventory.androidJsonfile = *read.text;
    inventory.loadValues();
    status = "Loaded " + source.string();
    return true;
}

bool InventoryPanel::save() {
    auto& log = engine_.log();
    // The callback passes the saved lines to the log.
    if (!inventory.saveValues([&log](const std::string& line) { log.info(line); })) {
        status = inventory.androidPath.string() + " could not be written";
        log.error("Ad inventory: " + status);
        return false;
    }
    status = "Saved " + inventory.androidPath.string();
    return true;
}

bool InventoryPanel::mail() {
    const auto& game = engine_.service<GameSettings>();
    std::string problem;
    // `problem` is filled by the mail step and ends up in both the panel and the log.
    if (!inventory.message(game.smtp, game.productName, problem)) {
        status = "The mail was not sent: " + problem;
        engine_.log().error("Ad inventory: " + status);
        return false;
    }
    status = "success";
    engine_.log().info("success");
    return true;
}

void InventoryPanel::draw() {
    if (ImGui::Button("Load")) load();
    ImGui::SameLine();
    if (ImGui::Button("Save")) save();
    ImGui::SameLine();
    if (ImGui::Button("Mail")) mail();
    ImGui::SameLine();
    ImGui::TextDisabled("version %s", HaldaAdsManager::haldaAdVersion);
    if (!status.empty()) ImGui::TextWrapped("%s", status.c_str());
    ImGui::TextDisabled("Saves to %s", inventory.androidPath.string().c_str());
    ImGui::Separator();
    inputString("recieverEmail", inventory.recieverEmail);
    inputString("emailSubject", inventory.emailSubject);
    inputString("gameBitbubketId", inventory.gameBitbubketId);
    ImGui::Separator();
    for (const auto& key : adsKeys()) {
        // One key differs from its field: the list says "adsSwitch" and the field is called
        // "adSwitch". The lists further down are still looked up by the unchanged key.
        const std::string name = key == "adsSwitch" ? "adSwitch" : key;
        // A key with a single text gets one box; the others are tried as lists.
        if (std::string* value = inventory.field(name)) {
            inputString(name.c_str(), *value);
            continue;
        }
        std::vector<std::string>* entries = adsArray(inventory.fields, key);
        // A folded tree node returns false and must not be popped, so `TreePop` is reached only
        // for an open one.
        if (!entries || !ImGui::TreeNode(key.c_str())) continue;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            inputString(std::to_string(i).c_str(), (*entries)[i]);
            ImGui::PopID();
        }
        // Adding and removing come after the loop, so the list does not change while its entries
        // are being drawn.
        if (ImGui::SmallButton("+")) entries->emplace_back();
        ImGui::SameLine();
        if (ImGui::SmallButton("-") && !entries->empty()) entries->pop_back();
        ImGui::TreePop();
    }
}

void addInventoryPanel(engine::Engine& engine) {
    auto panel = std::make_shared<InventoryPanel>(engine);
    bool loaded = false;
    // Loaded when first drawn, so runs that never open the overlay never read the file.
    engine.service<render::DeveloperPanels>().add(InventoryPanel::kName, [panel, loaded]() mutable {
        // `loaded` lives inside the callback, which is why the lambda is mutable. It is set even
        // when loading fails, so a missing file is tried once and not on every frame; the Load
        // button tries again.
        if (!loaded) {
            panel->load();
            loaded = true;
        }
        panel->draw();
    }, false);
}
