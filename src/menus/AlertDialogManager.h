#pragma once
// The generic alert: a message with OK and, when asked for, a close button.
// A caller sets the statics, may listen to the OK button, and creates
// "SubMenus/AlertDialog" on top of whatever is showing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace engine { class Inspector; class World; }
namespace ui { class Text; }

class AlertDialogManager : public engine::Component {
    IR_COMPONENT(AlertDialogManager)
public:
    static constexpr const char* kTemplate = "SubMenus/AlertDialog";

    // Listeners with no arguments. Each owner keeps the id it was given and
    // removes its own listener; a close button drops them all.
    class OnClickEvent {
    public:
        int addListener(std::function<void()> listener);
        void removeListener(int id);
        void removeAllListeners() { listeners_.clear(); }
        bool hasListeners() const { return !listeners_.empty(); }
        std::size_t listenerCount() const { return listeners_.size(); }
        void invoke();

    private:
        std::vector<std::pair<int, std::function<void()>>> listeners_;
        int nextId_ = 1;
    };

    // Read once by the next alert created.
    static std::string descriptionText;
    static bool enableCloseButton;    // keeps its value for later alerts
    static bool shouldShowCoinWidget;  // set by callers; the alert never shows coins
    static OnClickEvent AlertDialogConfirmButtonClicked;

    engine::Ref<ui::Text> descriptionLabel;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> alertBoxBody;
    engine::Ref<engine::GameObject> coinText;

    void awake() override;
    void okButtonClicked();
    void closeButtonClicked();

    // The usual way to show a message: sets the text and creates the alert on
    // top. Leaves enableCloseButton and the listeners as they are.
    static void show(engine::World& world, const std::string& message);
    static constexpr const char* kNotEnoughCoins = "Not Enough Coins. ";

    static void resetRunState();
    static void registerFields(engine::Inspector& inspector);

private:
    void close();
};
