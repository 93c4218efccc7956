/*
 * Forwards the JSON text to AdConstants under the label "Ad configuration".
 */
#include "promotion/AdConfiguration.h"

#include "ads/AdConstants.h"

void applyAdConfiguration(const std::string& jsonText) {
    AdConstants::applyConfigurationJson(jsonText, "Ad configuration");
}
