/*
 * A click turns the package id into a store page address and opens it; an unusable id is only
 * logged.
 */
#include "promotion/OpenUrlOnButtonClick.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"

void OpenUrlOnButtonClick::OnClick() {
    const std::string url = engine::Device::storePageUrl(androidURL);
    if (url.empty()) {
        engine().log().error("More games: \"" + androidURL + "\" on " + gameObject().name() + " is not a package id");
        return;
    }
    engine().device().openUrl(url);
}
