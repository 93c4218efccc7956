/*
 * Answers the "ViewApp" button by opening the Android package's store page, or by logging a line
 * in a headless run; other button names are ignored.
 */
#include "devtools/AppstoreTestScene.h"

#include "menus/StorePage.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"

void AppstoreTestScene::awake() { inEditor = engine().device().settings().headless; }

void AppstoreTestScene::OnButtonClick(const std::string& buttonName) {
    if (buttonName != "ViewApp") return;
    if (inEditor) {
        engine().log().info(kEditorText);
        return;
    }
    menus::openStorePage(engine(), m_appID_Android, "AppstoreTestScene");
}
