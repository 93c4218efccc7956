#include "analytics/FirebaseManager.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdk/firebase/Firebase.h"

void FirebaseManager::start() {
    using sdk::firebase::DependencyStatus;
    auto& e = engine();
    auto* analytics = &e.service<sdk::firebase::FirebaseAnalytics>();
    auto* eng = &e;
    // The continuation runs on the SDK's worker thread: it flips the
    // collection switch and hands its log line to the main thread; it
    // touches nothing of the game.
    e.service<sdk::firebase::FirebaseApp>().CheckAndFixDependenciesAsync([analytics, eng](DependencyStatus status) {
        analytics->SetAnalyticsCollectionEnabled(true);
        if (status != DependencyStatus::Available) {
            std::string text = std::string("Could not resolve all Firebase dependencies: ") +
                               sdk::firebase::dependencyStatusName(status);
            eng->post([eng, text = std::move(text)] { eng->log().error(text); });
        }
    });
}
