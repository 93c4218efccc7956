#pragma once
// The Vidora video-ad network sandbox: the shape of its plugin the game's
// Vidora adapter calls. Once initialised the network readies its placements
// by itself: one skippable video and one rewarded video, each shared by the
// placements of its kind (a placement whose name starts with "rewarded" is
// a rewarded one) and fetched again after every showing.
#include <functional>
#include <memory>
#include <string>

namespace vidora {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
public:
    static bool isSupported();
    static bool isInitialized();
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId);
    static void Show(const std::string& placementId, ShowOptions options);
    static const std::string& gameId();
    static bool testMode();
    static bool isRewardedPlacement(const std::string& placementId);
    // A fresh engine starts from an uninitialised network.
    static void reset();
};

}  // namespace vidora
