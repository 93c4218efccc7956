/*
 * Converts the ad record to and from JSON through one table, kFields, which ties each JSON key to
 * a pointer to its Ads member. Parsing, writing, the key list and the lookups by key all walk that
 * table, so they agree on names and order.
 */
#include "promotion/Ads.h"

#include <nlohmann/json.hpp>

namespace {

// One table row: exactly one of text and list is set, and the code tells the kind of field by
// which pointer is not null.
struct Field {
    const char* key;
    std::string Ads::*text = nullptr;
    std::vector<std::string> Ads::*list = nullptr;
};

// The name serves as both JSON key and member, so the two cannot drift apart: IR_TEXT(appLink)
// gives Field{"appLink", &Ads::appLink, nullptr}.
#define IR_TEXT(name) Field{#name, &Ads::name, nullptr}
#define IR_LIST(name) Field{#name, nullptr, &Ads::name}

// The row order is the order of the written JSON. An Ads member without a row here is neither read
// nor written.
const Field kFields[] = {
    IR_TEXT(appLink), IR_TEXT(accountLink), IR_TEXT(promotedAppLink), IR_TEXT(Extras_key), IR_TEXT(adAfterPlay),
    IR_TEXT(TimetoDelayAdinSeconds), IR_TEXT(shouldbanneradshowinmatch), IR_TEXT(mainmenucount),
    IR_TEXT(gameovercount), IR_TEXT(pausemenucount), IR_TEXT(onbecomeactivecount), IR_TEXT(onplayingcount),
    IR_TEXT(adsSwitch), IR_TEXT(admobAppID), IR_TEXT(admobBanner), IR_TEXT(admobStatic), IR_TEXT(admobVideo),
    IR_TEXT(admobRewarded), IR_TEXT(admobNative), IR_TEXT(vidora_app_id), IR_TEXT(applovinAppID),
    IR_TEXT(ironSourceAppID), IR_TEXT(fbAppID), IR_TEXT(fbBanner), IR_TEXT(fbInterstitial), IR_TEXT(fbRewarded),
    IR_LIST(crossPromoArray), IR_LIST(crossPromoVideoAd), IR_TEXT(onBecomeActive), IR_TEXT(onGameover),
    IR_TEXT(onHalfSummaryMenu), IR_TEXT(onMainMenu), IR_TEXT(onPauseMenu), IR_TEXT(onPlaying), IR_TEXT(onRewarded),
    IR_TEXT(onMoreGames),
};

#undef IR_TEXT
#undef IR_LIST

const Field* findField(const std::string& key) {
    for (const auto& f : kFields)
        if (key == f.key) return &f;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& adsKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& f : kFields) k.emplace_back(f.key);
        return k;
    }();
    return keys;
}

// The pointer leads into the caller's record, so writing through it changes ads, and it must not
// outlive that record.
std::string* adsString(Ads& ads, const std::string& key) {
    const Field* f = findField(key);
    return f && f->text ? &(ads.*(f->text)) : nullptr;
}

std::vector<std::string>* adsArray(Ads& ads, const std::string& key) {
    const Field* f = findField(key);
    return f && f->list ? &(ads.*(f->list)) : nullptr;
}

AdsParse parseAds(const std::string& text) {
    AdsParse out;
    // The reader is told not to throw: a text from the network may be anything.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return out;
    out.isObject = true;
    for (const auto& f : kFields) {
        const auto it = root.find(f.key);
        if (it == root.end()) continue;
        if (f.text) {
            if (it->is_string()) out.ads.*(f.text) = it->get<std::string>();
            else out.problems.emplace_back(f.key);
            continue;
        }
        // An empty array passes this test and replaces the default list with an empty one; ["a",
        // 1] fails it and the default stays.
        bool allStrings = it->is_array();
        if (allStrings)
            for (const auto& entry : *it) allStrings = allStrings && entry.is_string();
        if (!allStrings) {
            out.problems.emplace_back(f.key);
            continue;
        }
        out.ads.*(f.list) = it->get<std::vector<std::string>>();
    }
    return out;
}

std::string adsToJson(const Ads& ads) {
    // ordered_json keeps the order of insertion, where the plain json type would sort the keys.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& f : kFields) {
        if (f.text) j[f.key] = ads.*(f.text);
        else j[f.key] = ads.*(f.list);
    }
    // Invalid UTF-8 from a hand-edited file is replaced rather than thrown on.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
