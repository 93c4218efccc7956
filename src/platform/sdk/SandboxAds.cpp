/*
 * Simulates ad networks inside the engine: requests are queued and answered later, one full-screen
 * ad at a time covers the screen, and banners sit in a layer of their own. tick(), hooked to each
 * frame, drives it: it reads the unscaled clock into now_, runs the answers that are due, ends or
 * refreshes the current ad, then rebuilds changed banners. show() freezes and pauses the game and
 * builds the overlay; end() undoes that before it reports the result. SandboxAdSettings supplies
 * the chance, delay, length and outcome. A worker thread makes the video clip and hands it over
 * through clipDone_.
 */
#include "platform/sdk/SandboxAds.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/SandboxAdClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace sdk {

// The history and log lines use these strings, and formatFromName() searches by them, so changing
// one also changes what a settings lookup accepts. The "?" is left for a value outside the enum.
const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Video: return "video";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

// Inverts formatName() by trying each format, so the two can't drift apart in spelling. The match
// is exact: "rewarded" is found, "Rewarded" gives nullopt. A new format has to join this list as
// well as the switch above.
std::optional<AdFormat> formatFromName(const std::string& name) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Video, AdFormat::Rewarded, AdFormat::Banner})
        if (name == formatName(f)) return f;
    return std::nullopt;
}

const char* outcomeName(AdOutcome o) {
    switch (o) {
        case AdOutcome::Finish: return "finish";
        case AdOutcome::Skip: return "skip";
        case AdOutcome::Close: return "close";
        case AdOutcome::Fail: return "fail";
        case AdOutcome::Wait: return "wait";
    }
    return "?";
}

// Works as formatFromName() does: an exact match against outcomeName(), and nullopt for an unknown
// name, which leaves the caller to choose a fallback.
std::optional<AdOutcome> outcomeFromName(const std::string& name) {
    for (AdOutcome o : {AdOutcome::Finish, AdOutcome::Skip, AdOutcome::Close, AdOutcome::Fail, AdOutcome::Wait})
        if (name == outcomeName(o)) return o;
    return std::nullopt;
}

// ---- settings ---------------------------------------------------------------

const std::vector<std::string>& SandboxAdSettings::networks() {
    // These lower-case names are the keys of the settings table. An ad's display name, such as
    // "AdMob", would not match, which is why FullScreenAd carries settingsName beside network.
    static const std::vector<std::string> names{"admob", "facebook", "vidora"};
    return names;
}

// Creates an entry for every network and format up front, because setAll() changes just the
// entries that exist. Fill, latency and outcome keep the defaults of FormatSettings.
SandboxAdSettings::SandboxAdSettings() {
    for (const auto& n : networks()) {
        auto& formats = table_[n];
        formats[AdFormat::Interstitial].durationSeconds = 5.0;
        formats[AdFormat::Video].durationSeconds = 10.0;
        formats[AdFormat::Rewarded].durationSeconds = 15.0;
        // Banners go through setBanner() and stay until they are hidden or removed, so they have
        // no running time.
        formats[AdFormat::Banner].durationSeconds = 0.0;
    }
}

void SandboxAdSettings::setAll(double fill, double latencySeconds) {
    for (auto& [network, formats] : table_)
        for (auto& [format, s] : formats) {
            s.fill = fill;
            s.latencySeconds = latencySeconds;
        }
}

// Creates the entry if it is not there yet, with the FormatSettings defaults. A new network name
// thus gets 5 seconds for every format, not the lengths set in the constructor.
FormatSettings& SandboxAdSettings::at(const std::string& network, AdFormat format) { return table_[network][format]; }

// Can't insert into a const table, so an unknown network or format gets one shared default object.
// It is static so that the returned reference stays valid after the call.
const FormatSettings& SandboxAdSettings::at(const std::string& network, AdFormat format) const {
    static const FormatSettings fallback;
    auto n = table_.find(network);
    if (n == table_.end()) return fallback;
    auto f = n->second.find(format);
    return f == n->second.end() ? fallback : f->second;
}

// ---- the sandbox --------------------------------------------------------------

namespace {

constexpr int kOverlayOrder = 1000;  // above every screen of the game, the loading overlay included
// Below kOverlayOrder, so a full-screen ad covers the banners too.
constexpr int kBannerOrder = 990;
// Names who holds the clock. show() and end() must pass the same name, or the freeze would not be
// released.
constexpr const char* kFreezeHolder = "SandboxAd";

const glm::vec4 kAdBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
const glm::vec4 kAdCard{0.93f, 0.94f, 0.96f, 1.0f};
const glm::vec4 kAdInk{0.10f, 0.11f, 0.14f, 1.0f};
const glm::vec4 kAdBadge{0.98f, 0.77f, 0.18f, 1.0f};
const glm::vec4 kAdButton{0.20f, 0.45f, 0.90f, 1.0f};
const glm::vec4 kAdDim{0.0f, 0.0f, 0.0f, 0.55f};

// Expects the display name, "AdMob", and not the settings key "admob"; any name other than the
// first two gets the last colour.
glm::vec4 networkColor(const std::string& network) {
    if (network == "AdMob") return {0.16f, 0.56f, 0.29f, 1.0f};
    if (network == "Facebook") return {0.23f, 0.35f, 0.60f, 1.0f};
    return {0.55f, 0.20f, 0.62f, 1.0f};  // Vidora
}

// Makes a child of `parent` in the same world and places it. Positions are those of the box's
// centre relative to the anchor, as the banner placement in syncBanners() relies on.
engine::GameObject& box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size) {
    auto& o = parent.world().create(name, &parent);
    o.addComponent<ui::RectTransform>().place(anchor, pos, size);
    return o;
}

ui::Text& label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                const std::string& value, float fontSize, glm::vec4 color, bool bold = true) {
    auto& t = box(parent, name, anchor, pos, size).addComponent<ui::Text>();
    t.text = value;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

ui::Button& adButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size, const std::string& text, const char* operation, std::function<void()> call,
                     glm::vec4 color) {
    auto& o = box(parent, name, anchor, pos, size);
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    // Half the height would give a full pill; the cap keeps tall buttons squarer. A height of 64
    // gives min(32, 14) = 14.
    img.cornerRadius = std::min(size.y * 0.5f, 14.0f);
    auto& b = o.addComponent<ui::Button>();
    b.onClick.bind("AdSandbox", operation, std::move(call));
    auto& t = label(o, "Label", {0.5f, 0.5f}, {0, 0}, size, text, size.y * 0.45f, glm::vec4(1.0f));
    t.outline = true;
    return b;
}

std::string formatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "INTERSTITIAL";
        case AdFormat::Video: return "VIDEO";
        case AdFormat::Rewarded: return "REWARDED VIDEO";
        case AdFormat::Banner: return "BANNER";
    }
    return "";
}

}  // namespace

// The seed is mixed with a constant so that this generator starts from another state than one
// seeded with the plain engine seed, yet repeats from run to run.
AdSandbox::AdSandbox(engine::Engine& engine) : engine_(engine), random_(engine.options().seed ^ 0xAD5u) {
    std::weak_ptr<bool> alive = alive_;
    // The hook holds a raw `this` and may still be called after the sandbox is gone. The weak copy
    // of alive_ is tested first, so tick() does not run on a destroyed object.
    engine_.addFrameHook([this, alive] {
        if (!alive.expired()) tick();
    });
    const auto& folder = engine_.dataFolder().path();
    // Read once, here: playsVideo has to be set before the sandbox is first made. Without it, or
    // without a data folder, clipDone_ stays false and videoClip() stays empty.
    if (engine_.service<SandboxAdSettings>().playsVideo && !folder.empty()) {
        clipPath_ = folder / kSandboxAdClipName;
        // clipPath_ is set before the thread starts and not changed afterwards. The worker writes
        // clipProblem_ first and then stores clipDone_ with release order, so a reader that sees
        // the flag also sees the finished text.
        clipMaker_ = std::thread([this] {
            clipProblem_ = makeSandboxAdClip(clipPath_);
            clipDone_.store(true, std::memory_order_release);
        });
    }
}

AdSandbox::~AdSandbox() {
    // Turns off the frame hook before the members go away.
    alive_.reset();
    // The worker writes to members, so it must end first; destroying a joinable std::thread would
    // also terminate the program. This can wait for the encoder to finish.
    if (clipMaker_.joinable()) clipMaker_.join();
}

std::filesystem::path AdSandbox::videoClip() const {
    // The flag must be tested first: until it is set the worker may be writing clipProblem_, and
    // the short circuit keeps this thread from reading it.
    if (!clipDone_.load(std::memory_order_acquire) || !clipProblem_.empty()) return {};
    return clipPath_;
}

AdSandbox& AdSandbox::of(engine::Engine& engine) { return engine.service<AdSandbox>(); }

const FormatSettings& AdSandbox::settings(const std::string& network, AdFormat format) const {
    return engine_.service<SandboxAdSettings>().at(network, format);
}

void AdSandbox::later(double seconds, std::weak_ptr<void> alive, std::function<void()> answer) {
    // Counts from now_, the time of the latest tick. With now_ at 10.0 a delay of 0.5 is due at
    // 10.5. A negative delay counts as zero, and even then the answer waits for a tick and does
    // not run inside this call.
    pending_.push_back({now_ + std::max(0.0, seconds), std::move(alive), std::move(answer)});
}

void AdSandbox::load(const std::string& network, AdFormat format, std::weak_ptr<void> alive,
                     std::function<void()> filled, std::function<void(const std::string&)> failed) {
    // A fill of 1 or more, or of 0 or less, is decided without drawing a number, so such loads do
    // not shift the random sequence. With a fill of 0.25 a draw of 0.2 fills and one of 0.3 fails.
    const FormatSettings& s = settings(network, format);
    // Drawn now, so that a run with a fixed seed fills the same requests.
    const bool fills = s.fill >= 1.0 || (s.fill > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < s.fill);
    // The latency is read at the request, so a later change of settings leaves queued loads alone.
    // Both handlers are called unchecked: pass non-empty ones here, or go through loadAd(), which
    // tests them.
    later(s.latencySeconds, std::move(alive), [fills, filled = std::move(filled), failed = std::move(failed)] {
        if (fills) filled();
        else failed("No fill");
    });
}

void AdSandbox::loadAd(const std::string& network, AdFormat format, const std::shared_ptr<AdState>& state,
                       std::function<void()> filled, std::function<void(const std::string&)> failed) {
    // The state outlives its answers: the sandbox drops them once it is freed.
    AdState* s = state.get();
    // `state` goes in as the weak guard while the handlers hold just the raw pointer. Capturing
    // the shared_ptr would keep the state alive through its own pending answer, and the guard
    // could not expire.
    load(
        network, format, state,
        [s, filled = std::move(filled)] {
            // Covers an ad whose owner has disposed of it while something still holds the state:
            // it is neither marked loaded nor reported.
            if (s->gone) return;
            s->loaded = true;
            if (filled) filled();
        },
        [s, failed = std::move(failed)](const std::string& why) {
            if (!s->gone && failed) failed(why);
        });
}

// Wraps each handler in a check of `alive` and passes the ad on to show(). The check silences just
// the handlers: an ad whose owner has gone stays up until it ends in the usual way.
bool AdSandbox::showAd(FullScreenAd ad, const std::weak_ptr<void>& alive) {
    auto guard = [alive](std::function<void()> f) -> std::function<void()> {
        // An empty handler stays empty, so the tests before each call in show(), act() and end()
        // still work.
        if (!f) return {};
        return [alive, f = std::move(f)] {
            if (!alive.expired()) f();
        };
    };
    ad.onOpened = guard(std::move(ad.onOpened));
    ad.onClicked = guard(std::move(ad.onClicked));
    if (ad.onEnded)
        ad.onEnded = [alive, f = std::move(ad.onEnded)](AdEnd how) {
            if (!alive.expired()) f(how);
        };
    return show(std::move(ad));
}

bool AdSandbox::show(FullScreenAd ad) {
    if (current_) return false;
    const FormatSettings& s = settings(ad.settingsName, ad.format);
    const std::string entry = ad.network + " " + formatName(ad.format);
    // A failing show still returns true, because the request was accepted. The failure comes
    // through onEnded in a later tick, and nothing is frozen, no overlay is built and onOpened is
    // not called.
    if (s.outcome == AdOutcome::Fail) {
        history_.push_back(entry + " (failed to show)");
        auto onEnded = ad.onEnded;
        later(0.0, alive_, [onEnded] {
            if (onEnded) onEnded(AdEnd::Failed);
        });
        return true;
    }
    history_.push_back(entry);
    engine_.log().info("Sandbox ad shown: " + entry);
    current_ = Current{std::move(ad), now_, false};
    // The clock stops before the game hears of the pause, and the overlay needs current_ to be
    // set. onOpened comes last, so its handler finds the ad already up.
    engine_.time().freeze(kFreezeHolder);
    engine_.setPaused(true);
    buildOverlay();
    if (current_ && current_->ad.onOpened) current_->ad.onOpened();
    return true;
}

// Moves on once per tick, since now_ does, and so gives the same value throughout a frame.
double AdSandbox::shownFor() const { return current_ ? now_ - current_->shownAt : 0.0; }

bool AdSandbox::act(AdAction action) {
    if (!current_ || current_->ending) return false;
    const double length = settings(current_->ad.settingsName, current_->ad.format).durationSeconds;
    switch (action) {
        // Counts as watched to the end, however long the ad has been up.
        case AdAction::Finish: end(AdEnd::Finished); return true;
        case AdAction::Skip:
            if (!current_->ad.skippable) return false;
            end(AdEnd::Skipped);
            return true;
        // The time decides what a close means: with a length of 15 seconds, closing at 14.9
        // reports ClosedEarly and at 15.0 Finished.
        case AdAction::Close: end(shownFor() >= length ? AdEnd::Finished : AdEnd::ClosedEarly); return true;
        // A click is logged and reported, but does not end the ad.
        case AdAction::Click:
            engine_.log().info("Sandbox ad clicked: " + current_->ad.network + " " + formatName(current_->ad.format));
            if (current_->ad.onClicked) current_->ad.onClicked();
            return true;
    }
    return false;
}

// Takes the ad down, wakes the game and then reports. The order matters: the handler runs last,
// with current_ already empty, so it can show the next ad at once.
void AdSandbox::end(AdEnd how) {
    if (!current_ || current_->ending) return;
    current_->ending = true;
    // Moved out because current_.reset() below destroys the ad together with its handlers.
    auto onEnded = std::move(current_->ad.onEnded);
    // Indexed by the value of AdEnd, so the order must follow that enum.
    static const char* names[] = {"finished", "skipped", "closed early", "failed"};
    engine_.log().info("Sandbox ad " + std::string(names[static_cast<int>(how)]) + ": " + current_->ad.network +
                       " " + formatName(current_->ad.format));
    current_.reset();
    if (overlay_) engine_.world().destroy(overlay_.get());
    overlay_ = {};
    engine_.time().unfreeze(kFreezeHolder);
    // The game's activity comes back before the network reports the close.
    engine_.setPaused(false);
    if (onEnded) onEnded(how);
}

void AdSandbox::tick() {
    // Unscaled time keeps running while the ad holds the game's clock; on scaled time the
    // countdown would stop with the game.
    now_ = engine_.time().unscaledTime();
    // Answers that are due, in the order they were asked; an answer may ask again.
    std::vector<Pending> due;
    // Due entries are moved out before any of them runs, because an answer may call later() and
    // grow pending_, which would invalidate the iterator. What it adds waits for the next tick,
    // even with no delay.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small margin absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3, and would
        // otherwise be due a frame late.
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // The guard is tested just before each call, not when collecting, since an earlier answer in
    // the batch may free the owner of a later one.
    for (auto& p : due)
        if (!p.alive.expired()) p.answer();

    if (current_ && !current_->ending) {
        const FormatSettings& s = settings(current_->ad.settingsName, current_->ad.format);
        const auto& sandboxSettings = engine_.service<SandboxAdSettings>();
        // An outcome set for the format wins over the interactive default.
        const AdOutcome outcome = s.outcome.value_or(sandboxSettings.interactive ? AdOutcome::Wait : AdOutcome::Finish);
        const double t = shownFor();
        // At most one branch ends the ad. Skip ends a skippable 10 second ad at min(5, 10) = 5
        // seconds; an ad without skipping closes early at half its length, 7.5 of 15 seconds.
        // While nothing is due, and for Wait throughout, the overlay is just refreshed.
        if (outcome == AdOutcome::Finish && t >= s.durationSeconds) end(AdEnd::Finished);
        else if (outcome == AdOutcome::Skip && current_->ad.skippable && t >= std::min(kSkipAfterSeconds, s.durationSeconds))
            end(AdEnd::Skipped);
        else if (outcome == AdOutcome::Skip && !current_->ad.skippable && t >= s.durationSeconds * 0.5)
            end(AdEnd::ClosedEarly);
        else if (outcome == AdOutcome::Close && t >= s.durationSeconds * 0.5) end(AdEnd::ClosedEarly);
        else updateOverlay();
    }
    // Last, so that banners changed by the answers above appear in the same frame, and many
    // changes cost one rebuild.
    if (bannersDirty_) syncBanners();
}

// ---- what the player sees ------------------------------------------------------

void AdSandbox::buildOverlay() {
    auto& world = engine_.world();
    auto& root = world.create("SandboxAd");
    // Keeps the overlay when the game loads another scene, since the ad's end does not depend on
    // scenes. The same goes for the banner layer.
    world.dontDestroyOnLoad(&root);
    root.addComponent<ui::Canvas>().sortingOrder = kOverlayOrder;
    root.addComponent<ui::RectTransform>().stretch();
    overlay_ = root.ref();
    const FullScreenAd& ad = current_->ad;
    const glm::vec4 brand = networkColor(ad.network);

    auto& back = world.create("Backdrop", &root);
    back.addComponent<ui::RectTransform>().stretch();
    back.addComponent<ui::Image>().color = kAdBackdrop;

    // Chosen once per ad: a clip that gets ready while the still card is up is used from the next
    // video ad on.
    const std::filesystem::path clip = ad.format == AdFormat::Interstitial ? std::filesystem::path{} : videoClip();
    if (ad.format != AdFormat::Interstitial && clip.empty() && clipDone_.load() && !clipProblemLogged_) {
        clipProblemLogged_ = true;
        engine_.log().warning("Sandbox video ads show a still picture: the clip could not be made (" + clipProblem_ + ")");
    }
    if (!clip.empty()) {
        buildVideoCreative(root, clip);
    } else {
        // The creative: a card in the network's colour with a made-up product.
        auto& card = box(root, "Creative", {0.5f, 0.5f}, {0, 10}, {900, 520});
        auto& cardImage = card.addComponent<ui::Image>();
        cardImage.color = brand;
        cardImage.cornerRadius = 24.0f;
        auto& stripe = box(card, "Stripe", {0.5f, 0.5f}, {0, -40}, {900, 200});
        stripe.addComponent<ui::Image>().color = {1.0f, 1.0f, 1.0f, 0.12f};
        label(card, "Network", {0.5f, 1.0f}, {0, -70}, {860, 80}, ad.network, 64, glm::vec4(1.0f)).outline = true;
        label(card, "Format", {0.5f, 1.0f}, {0, -140}, {860, 50}, formatTitle(ad.format), 34, kAdBadge);
        label(card, "Pitch", {0.5f, 0.5f}, {0, -30}, {860, 60}, "Nice job! This is a test ad.", 36, glm::vec4(1.0f));
        label(card, "Unit", {0.5f, 0.0f}, {0, 110}, {860, 30}, ad.unit.empty() ? "sandbox unit" : ad.unit, 18,
              {1.0f, 1.0f, 1.0f, 0.7f}, false);
        adButton(card, "Install", {0.5f, 0.0f}, {0, 55}, {300, 64}, "LEARN MORE", "click",
                 [this] { act(AdAction::Click); }, kAdButton);
    }

    auto& badge = box(root, "TestAdBadge", {0.0f, 1.0f}, {90, -34}, {150, 40});
    auto& badgeImage = badge.addComponent<ui::Image>();
    badgeImage.color = kAdBadge;
    badgeImage.cornerRadius = 8.0f;
    label(badge, "Text", {0.5f, 0.5f}, {0, 0}, {150, 40}, "TEST AD", 22, kAdInk);

    // updateOverlay() finds "Countdown", "Text", "Close", "Skip", "Progress" and "Bar" by name, so
    // a renamed child would stop updating. This box spans 90 to 210 units from the right edge,
    // clear of the close button at 22 to 78.
    auto& timer = box(root, "Countdown", {1.0f, 1.0f}, {-150, -34}, {120, 44});
    auto& timerImage = timer.addComponent<ui::Image>();
    timerImage.color = kAdDim;
    timerImage.cornerRadius = 22.0f;
    label(timer, "Text", {0.5f, 0.5f}, {0, 0}, {120, 44}, "", 24, glm::vec4(1.0f));

    adButton(root, "Close", {1.0f, 1.0f}, {-50, -34}, {56, 56}, "X", "close", [this] { act(AdAction::Close); },
             {0.15f, 0.15f, 0.18f, 0.9f});
    if (ad.skippable)
        adButton(root, "Skip", {1.0f, 0.0f}, {-130, 60}, {200, 60}, "SKIP AD >", "skip",
                 [this] { act(AdAction::Skip); }, {0.15f, 0.15f, 0.18f, 0.9f});
    // A progress bar along the bottom for the video formats.
    if (ad.format != AdFormat::Interstitial) {
        auto& track = box(root, "Progress", {0.5f, 0.0f}, {0, 8}, {1280, 8});
        track.addComponent<ui::Image>().color = {1, 1, 1, 0.2f};
        auto& bar = box(track, "Bar", {0.5f, 0.5f}, {0, 0}, {1280, 8});
        bar.addComponent<ui::Image>().color = kAdBadge;
    }
    // Sets the state for time zero before the first picture: the timer was built empty and the bar
    // at full width, and a video must start with its close and skip buttons hidden.
    updateOverlay();
}

// A video ad: the clip across the whole screen, as the networks play them,
// with the advertiser's strip along the bottom.
void AdSandbox::buildVideoCreative(engine::GameObject& root, const std::filesystem::path& clip) {
    const FullScreenAd& ad = current_->ad;
    const glm::vec4 brand = networkColor(ad.network);
    auto& screen = box(root, "Clip", {0.5f, 0.5f}, {0, 0}, {ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight});
    // Shared by the image, which shows it, and the player, which writes the frames into it.
    auto texture = std::make_shared<render::Texture>();
    texture->name = "Sandbox video ad";
    screen.addComponent<ui::RawImage>().texture = texture;
    auto& player = screen.addComponent<video::VideoPlayer>();
    player.url = clip.string();
    // The clip lasts 72 / 24 = 3 seconds, less than the default length of the video formats, so it
    // has to repeat.
    player.isLooping = true;
    player.playOnAwake = true;
    player.targetTexture = texture;
    // Offscreen runs step a fixed clock faster than the wall clock: wait for
    // the decoder so the pictures keep up with the countdown.
    player.waitForFrames = !engine_.service<SandboxAdSettings>().interactive;

    // Centred under the clip, clear of the skip button in the corner below
    // its right end and of the progress bar along the bottom.
    auto& strip = box(root, "Creative", {0.5f, 0.0f}, {0, 96}, {800, 120});
    auto& stripImage = strip.addComponent<ui::Image>();
    stripImage.color = {brand.r, brand.g, brand.b, 0.92f};
    stripImage.cornerRadius = 18.0f;
    auto& icon = box(strip, "Icon", {0.0f, 0.5f}, {70, 0}, {88, 88});
    auto& iconImage = icon.addComponent<ui::Image>();
    iconImage.color = kAdCard;
    iconImage.cornerRadius = 20.0f;
    label(icon, "Text", {0.5f, 0.5f}, {0, 0}, {88, 88}, ad.network.substr(0, 1), 52, brand);
    // The text column runs from 130 to 470 units across the strip, between the icon, which ends at
    // 114, and the button, which starts at 525.
    label(strip, "Network", {0.0f, 0.5f}, {300, 22}, {340, 50}, ad.network, 40, glm::vec4(1.0f)).outline = true;
    label(strip, "Format", {0.0f, 0.5f}, {300, -18}, {340, 30}, formatTitle(ad.format), 24, kAdBadge);
    label(strip, "Unit", {0.0f, 0.5f}, {300, -44}, {340, 22}, ad.unit.empty() ? "sandbox unit" : ad.unit, 15,
          {1.0f, 1.0f, 1.0f, 0.7f}, false);
    adButton(strip, "Install", {1.0f, 0.5f}, {-150, 0}, {250, 64}, "LEARN MORE", "click",
             [this] { act(AdAction::Click); }, kAdButton);
}

void AdSandbox::updateOverlay() {
    if (!overlay_ || !current_) return;
    const FormatSettings& s = settings(current_->ad.settingsName, current_->ad.format);
    const double t = shownFor();
    const double left = std::max(0.0, s.durationSeconds - t);
    auto* root = overlay_.get();
    if (auto* timer = root->find("Countdown")) {
        // Rounded up, so the last second reads "1 s" and not "0 s": 9.2 left shows "10 s", and
        // exactly 0 shows "Done".
        if (auto* text = timer->find("Text") ? timer->find("Text")->getComponent<ui::Text>() : nullptr)
            text->text = left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left))) + " s" : "Done";
    }
    // Videos offer their close only once they have run; interstitials at once.
    if (auto* close = root->find("Close"))
        close->setActive(current_->ad.format == AdFormat::Interstitial || left <= 0.0);
    // Offered from 5 seconds until the end, when the close button takes over. An ad of 5 seconds
    // or less does not get to show it.
    if (auto* skip = root->find("Skip")) skip->setActive(t >= kSkipAfterSeconds && left > 0.0);
    if (auto* track = root->find("Progress"))
        if (auto* bar = track->find("Bar"))
            if (auto* rt = bar->getComponent<ui::RectTransform>()) {
                // A length of zero counts as complete, which avoids dividing by zero.
                const float done = s.durationSeconds > 0.0 ? static_cast<float>(std::min(1.0, t / s.durationSeconds)) : 1.0f;
                // The bar is anchored at its centre, so it must shift as it grows to keep its left
                // end in place. At a quarter done it is 320 wide and centred at -480, from -640 to
                // -320.
                rt->anchoredPosition.x = -640.0f * (1.0f - done);
                rt->sizeDelta.x = 1280.0f * done;
            }
}

void AdSandbox::setBanner(const std::string& id, const Banner& banner) {
    // Counts new ids, not updates; an id that was removed and set again counts once more.
    if (!banners_.count(id)) ++bannersCreated_;
    banners_[id] = banner;
    bannersDirty_ = true;
}

void AdSandbox::removeBanner(const std::string& id) {
    // An unknown id changes nothing and causes no rebuild.
    if (banners_.erase(id)) bannersDirty_ = true;
}

// Throws the old layer away and builds a new one from banners_, so no strip has to be matched to
// its earlier self. With no visible banner there is no layer at all.
void AdSandbox::syncBanners() {
    bannersDirty_ = false;
    auto& world = engine_.world();
    if (bannerLayer_) world.destroy(bannerLayer_.get());
    bannerLayer_ = {};
    bool any = false;
    for (const auto& [id, b] : banners_) any = any || b.visible;
    if (!any) return;
    auto& root = world.create("SandboxBanners");
    world.dontDestroyOnLoad(&root);
    root.addComponent<ui::Canvas>().sortingOrder = kBannerOrder;
    root.addComponent<ui::RectTransform>().stretch();
    bannerLayer_ = root.ref();
    for (const auto& [id, b] : banners_) {
        if (!b.visible) continue;
        static const glm::vec2 anchors[] = {{0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f},
                                            {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}};
        // The table follows the numbering of Banner::position, and an index outside it is clamped:
        // -1 becomes top, 9 becomes centre.
        const glm::vec2 anchor = anchors[std::clamp(b.position, 0, 6)];
        const glm::vec2 size{static_cast<float>(b.width), static_cast<float>(b.height)};
        // Kept inside the screen: the strip's edge sits on the screen's edge.
        const glm::vec2 pos{(0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y};
        auto& strip = box(root, "Banner " + b.network, anchor, pos, size);
        auto& img = strip.addComponent<ui::Image>();
        img.color = networkColor(b.network);
        auto& tag = box(strip, "TestAdBadge", {0.0f, 0.5f}, {40, 0}, {64, size.y * 0.6f});
        tag.addComponent<ui::Image>().color = kAdBadge;
        label(tag, "Text", {0.5f, 0.5f}, {0, 0}, {64, size.y * 0.6f}, "AD", size.y * 0.35f, kAdInk);
        // Moved right and narrowed to clear the tag, which ends 72 units in: on a 320 wide strip
        // the text runs from 81 to 311.
        label(strip, "Text", {0.5f, 0.5f}, {36, 0}, {size.x - 90, size.y}, b.network + " test ad",
              std::min(20.0f, size.y * 0.4f), glm::vec4(1.0f));
    }
}

}  // namespace sdk
