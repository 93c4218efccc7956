#include "promotion/AdConfiguration.h"

#include <cctype>

#include "ads/AdConstants.h"
#include "promotion/Ads.h"

namespace {

// Leading whole number, as the ad settings read them: letters give 0.
std::int32_t wholeNumber(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        digits = true;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483647LL) return 0;
    }
    if (!digits || i != text.size()) return 0;
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

void applyAdConfiguration(const std::string& jsonText) {
    const Ads ads = parseAds(jsonText).ads;
    // What the ad settings hold today: the rewarded placement, the links and
    // the banner switch.
    AdConstants::vidoraRewardedVideoID = "rewardedVideo";
    AdConstants::packageName = ads.appLink;
    AdConstants::developerAccountLink = ads.accountLink;
    AdConstants::shouldBannerShowInMatch = wholeNumber(ads.shouldbanneradshowinmatch);
}
