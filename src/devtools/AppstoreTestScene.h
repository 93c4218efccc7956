#pragma once
// A developer's button to a game's store page: "ViewApp" opens the page of
// the sample package (m_appID_Android; m_appID_IOS is its counterpart for the
// other platform). Where the store cannot be shown (a run without a window,
// the developers' own stand-in for the editor) it only says so.
#include <string>

#include "platform/engine/Component.h"

class AppstoreTestScene : public engine::Component {
    IR_COMPONENT(AppstoreTestScene)
public:
    static constexpr const char* kEditorText = "AppstoreTestScene:: Cannot view app in Editor.";

    std::string m_appID_Android = "com.ironring.kickboxchamp";
    std::string m_appID_IOS = "1234567890";
    // Set at creation: true in runs without a window.
    bool inEditor = false;

    void awake() override;
    void OnButtonClick(const std::string& buttonName);
};
