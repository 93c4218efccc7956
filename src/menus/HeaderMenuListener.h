#pragma once
// The header bar above the menus: coins, name, belt, avatar, and the shared
// settings, free-coins, back and home buttons.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"

namespace ui { class Text; class Image; }

class HeaderMenuListener : public engine::Component {
    IR_COMPONENT(HeaderMenuListener)
public:
    static engine::Ref<HeaderMenuListener> Share;

    engine::Ref<ui::Text> coinsLabel;
    engine::Ref<ui::Text> playerName;
    engine::Ref<ui::Text> UnlockedCombo;
    engine::Ref<ui::Image> PlayerAvatar;
    std::vector<std::shared_ptr<render::Texture>> PlayerAvatarArray;
    int PLayerAvatarNumber = 0;
    engine::Ref<engine::GameObject> back;
    engine::Ref<engine::GameObject> Youtube;

    void awake() override;

    void updateCoins();
    void settingsButtonClicked();
    void addCoinsButtonClicked();
    void updateProfileButtonClicked();
    void homeButtonClicked();
    void moreGamesButtonClicked();
    void WatchVideoAdsClicked();
    void YoutubeLink();
    void BackButton();

    // The profile menu opens over whatever menu is up. That menu is hidden
    // meanwhile (its buttons and back key out of the way) and, as the profile
    // menu always hands over to the main menu, removed when it does.
    void coverMenusBeneath();
    void dropCoveredMenus();

    // The header on the object tagged "Header", if there is one.
    static HeaderMenuListener* find();

private:
    void showStoredFighter();
    std::vector<engine::Ref<engine::GameObject>> coveredMenus_;
};
