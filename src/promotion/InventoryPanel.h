#pragma once
// The ad inventory in the developer overlay (F1): every field of the packaged
// ad configuration to edit, with Load, Save and Mail doing what
// `ironring inventory load|save|mail` does (the same conversions on load,
// the same file and layout on save, the same mail).
#include <string>

#include "promotion/HaldaAdsManager.h"

namespace engine { class Engine; }

class InventoryPanel {
public:
    static constexpr const char* kName = "Ad inventory";

    explicit InventoryPanel(engine::Engine& engine);

    // Reads the packaged configuration into the fields. False, with the
    // status saying why, when it cannot be read.
    bool load();
    // Writes the fields to the save file, logging the saved text.
    bool save();
    // Mails the saved file through the settings' account.
    bool mail();
    // The panel's contents; needs an ImGui frame.
    void draw();

    HaldaAdsManager inventory;
    std::string status;  // the last operation's outcome, shown in the panel

private:
    engine::Engine& engine_;
};

// Adds the panel to the engine's developer panels (closed until picked from
// the overlay's menu).
void addInventoryPanel(engine::Engine& engine);
