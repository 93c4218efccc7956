#pragma once
// Hands the loaded ad configuration (the JSON text of an `Ads` record) to the
// ad settings in one call, once per launch, before the ad controller exists.
#include <string>

void applyAdConfiguration(const std::string& jsonText);
