/*
 * Offers the developers' ad actions through two routes that share one table: buttons drawn in the
 * overlay, and entries listed with the immediate buttons service. Enabling the component registers
 * both routes and disabling it removes them. The registered callbacks hold a checked reference to
 * the component, not a bare pointer. An action ends either in an ad code sent with the shared ad
 * state set to game over, in an ad state request, or in a direct banner call.
 */
#include "devtools/AdtestingButtons.h"

#include <imgui.h>

#include <cfloat>
#include <cstring>

#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/render/DeveloperPanels.h"
#include "platform/ui/ImmediateButtons.h"

const std::array<AdtestingButtons::Row, 11>& AdtestingButtons::rows() {
    using A = AdtestingButtons;
    // Built on the first call and shared afterwards. The array size has to match the row count: a
    // missing row would leave null pointers for the drawing code. The left column ends at 0.10 +
    // 0.35 = 0.45 of the width, clear of the right one at 0.55.
    static const std::array<Row, 11> table{{
        {0.10f, 0.050f, 0.150f, "Show\nBanner", "ShowBanner", &A::ShowBanner},
        {0.10f, 0.225f, 0.150f, "Hide\nBanner", "HideBanner", &A::HideBanner},
        {0.10f, 0.400f, 0.150f, "Show\nVideo", "ShowVideo", &A::ShowVideo},
        {0.10f, 0.575f, 0.150f, "Show\nAdmob Interstitial", "ShowAdmobInterstitial", &A::ShowAdmobInterstitial},
        {0.10f, 0.750f, 0.150f, "Show\nVidora Video", "ShowVidoraVideo", &A::ShowVidoraVideo},
        {0.55f, 0.050f, 0.150f, "Show\nVidora Reward", "ShowVidoraReward", &A::ShowVidoraReward},
        {0.55f, 0.225f, 0.150f, "Show\nAdmob Reward", "ShowAdmobReward", &A::ShowAdmobReward},
        {0.55f, 0.400f, 0.075f, "MainMenu", "MainMenu", &A::MainMenu},
        {0.55f, 0.500f, 0.075f, "PauseMenu", "PauseMenu", &A::PauseMenu},
        {0.55f, 0.600f, 0.075f, "GameOver", "GameOver", &A::GameOver},
        {0.55f, 0.700f, 0.075f, "Rewarded", "Rewarded", &A::Rewarded},
    }};
    return table;
}

// Turns a row's fractions into pixels. On a 1000 by 2000 display the first row becomes x 100, y
// 100, width 350, height 300.
AdtestingButtons::Rect AdtestingButtons::rectOf(const Row& row, float w, float h) {
    return {row.x * w, row.y * h, kButtonWidth * w, row.height * h};
}

// ---- the actions ------------------------------------------------------------

void AdtestingButtons::showAdAtGameOver(int code) {
    // The state is set before the call so that the ad is requested with game over in force. It
    // changes even without a controller and is not restored afterwards.
    AdConstants::currentState = AdConstants::States::OnGameOver;
    if (auto* c = ads::controller()) c->ShowAd(code);
    else engine().log().warning("AdtestingButtons: no ad controller; ad code " + std::to_string(code) + " skipped");
}

void AdtestingButtons::changeState(int state) {
    // The number is cast unchecked, so callers must pass a value the enum has.
    if (!ads::request(static_cast<AdConstants::States>(state)))
        engine().log().warning("AdtestingButtons: no ad controller; ad state " + std::to_string(state) + " skipped");
}

void AdtestingButtons::ShowBanner() {
    // Banner calls leave the ad state alone and do nothing, without a log line, when there is no
    // controller.
    if (auto* c = ads::controller()) c->ShowBannerAd(1);
}

void AdtestingButtons::HideBanner() {
    if (auto* c = ads::controller()) c->HideBannerAd(1);
}

// The numbers in these five are ad codes, while those passed to changeState are ad states. The 3
// here and the 3 of PauseMenu are unrelated.
void AdtestingButtons::ShowVideo() { showAdAtGameOver(2); }
void AdtestingButtons::ShowAdmobInterstitial() { showAdAtGameOver(1); }
void AdtestingButtons::ShowVidoraVideo() { showAdAtGameOver(3); }
void AdtestingButtons::ShowVidoraReward() { showAdAtGameOver(9); }
void AdtestingButtons::ShowAdmobReward() { showAdAtGameOver(12); }
void AdtestingButtons::MainMenu() { changeState(4); }
void AdtestingButtons::PauseMenu() { changeState(3); }
void AdtestingButtons::GameOver() { changeState(0); }
void AdtestingButtons::Rewarded() { changeState(8); }

// ---- life -------------------------------------------------------------------

void AdtestingButtons::start() { changeState(2); }

void AdtestingButtons::onEnable() { list(); }
void AdtestingButtons::onDisable() { unlist(); }

void AdtestingButtons::list() {
    auto& buttons = engine().service<ui::ImmediateButtons>();
    // Old entries go first, so listing again does not leave duplicates.
    buttons.removeOwner(this);
    // The callbacks can outlast the component in the services, so they look it up at call time and
    // do nothing if it is gone.
    auto self = ref<AdtestingButtons>();
    for (const Row& row : rows())
        buttons.add({this, kClassName, row.operation, row.label, [self, action = row.action] {
                         if (auto* b = self.get()) (b->*action)();
                     }});
    engine().service<render::DeveloperPanels>().add(kPanelName, [self] {
        if (auto* b = self.get()) b->draw();
    });
}

void AdtestingButtons::unlist() {
    // Uses the lookup that may return null, so disabling still works when a service is absent.
    if (auto* buttons = engine().findService<ui::ImmediateButtons>()) buttons->removeOwner(this);
    if (auto* panels = engine().findService<render::DeveloperPanels>()) panels->remove(kPanelName);
}

// ---- drawing ----------------------------------------------------------------

namespace {

// One big button in a window of its own, exactly its size, so the pointer
// between the buttons still reaches the game. The label's lines are each
// centred. True when clicked.
bool bigButton(const AdtestingButtons::Rect& r, const char* id, const char* label, ImFont* font, float fontSize) {
    // Position and size apply to the next window, so both must come before Begin.
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // Lets a button shrink below ImGui's default minimum window size on a small display.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoNav;
    bool clicked = false;
    if (ImGui::Begin(id, nullptr, flags)) {
        const ImVec2 p0 = ImGui::GetCursorScreenPos();
        // Takes the click without drawing anything; the look is painted by hand below. The fixed
        // id is enough because each button has its own window.
        clicked = ImGui::InvisibleButton("button", ImVec2(r.width, r.height));
        // The skin's button colours, opaque: the labels must read over any screen.
        const ImGuiCol colour = ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                                : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                         : ImGuiCol_Button;
        ImVec4 fill = ImGui::GetStyleColorVec4(colour);
        fill = ImVec4(fill.x * 0.75f, fill.y * 0.75f, fill.z * 0.75f, 0.96f);
        ImDrawList* dl = ImGui::GetWindowDrawList();
        const ImVec2 p1(p0.x + r.width, p0.y + r.height);
        const float rounding = 0.12f * std::min(r.width, r.height);
        dl->AddRectFilled(p0, p1, ImGui::GetColorU32(fill), rounding);
        dl->AddRect(p0, p1, ImGui::GetColorU32(ImGuiCol_Border), rounding, 0, 2.0f);
        // The lines, centred one by one, the block centred in the button.
        int lines = 1;
        for (const char* c = label; *c; ++c) lines += *c == '\n';
        const float lineHeight = fontSize * 1.1f;
        // With a height of 150, a font size of 40 and two lines, the block is 88 high and starts
        // (150 - 88) / 2 = 31 below the top.
        float y = p0.y + (r.height - lineHeight * static_cast<float>(lines)) * 0.5f;
        // Each pass draws the text up to the next line break or the terminator, then stops at the
        // terminator.
        for (const char* begin = label;;) {
            const char* end = std::strchr(begin, '\n');
            if (!end) end = begin + std::strlen(begin);
            const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, begin, end);
            dl->AddText(font, fontSize, ImVec2(p0.x + (r.width - size.x) * 0.5f, y), ImGui::GetColorU32(ImGuiCol_Text),
                        begin, end);
            y += lineHeight;
            if (!*end) break;
            begin = end + 1;
        }
    }
    // End is due even when Begin returned false, and the pop count must match the three pushes
    // above.
    ImGui::End();
    ImGui::PopStyleVar(3);
    return clicked;
}

}  // namespace

void AdtestingButtons::draw() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // This panel's own window sits under the left column, clear of the buttons.
    if (ImGui::IsWindowAppearing()) {
        ImGui::SetWindowPos(ImVec2(0.10f * display.x, 0.91f * display.y));
        ImGui::SetWindowSize(ImVec2(kButtonWidth * display.x, 0.08f * display.y));
    }
    ImGui::Text("Ad state: %d", static_cast<int>(AdConstants::currentState));
    ImFont* font = engine().service<render::DeveloperPanels>().buttonFont;
    if (!font) font = ImGui::GetFont();
    const float fontSize = kFontShare * display.x;
    void (AdtestingButtons::*pressed)() = nullptr;
    for (const Row& row : rows()) {
        // The operation makes the window id, so it must be unique among the rows.
        const std::string id = std::string("##AdtestingButtons.") + row.operation;
        if (bigButton(rectOf(row, display.x, display.y), id.c_str(), row.label, font, fontSize)) pressed = row.action;
    }
    if (pressed) (this->*pressed)();  // after the frame's windows: an action may take this component away
}
