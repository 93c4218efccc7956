#pragma once
// The developer panels' way to the house ads: the picture shown as an
// interstitial and the video played over the game, as the ad controller's
// codes 25 and 26 reach them.
namespace engine { class Engine; }

namespace devtools {
void showHouseImageAd(engine::Engine& engine);
void playHouseVideoAd(engine::Engine& engine);
}  // namespace devtools
