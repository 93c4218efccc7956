#pragma once
// The developers' inventory tool for the packaged ad configuration: load it
// into editable fields, write the fields back out in the editors' layout,
// and mail the written file to whoever publishes it.
#include <filesystem>
#include <functional>
#include <string>

#include "promotion/Ads.h"
#include "state/GameSettings.h"

class HaldaAdsManager {
public:
    Ads adsObject;
    // The editable fields: one per configuration key (the switch's field is
    // `adSwitch`), with the inventory's own defaults.
    Ads fields = inventoryDefaults();
    std::string androidJsonfile;          // the configuration text loaded from
    std::string json;                     // the text last saved
    std::filesystem::path androidPath;    // where saving writes
    static constexpr const char* haldaAdVersion = "12 May 2020";
    std::string recieverEmail;
    std::string emailSubject = "Ads Json";
    std::string gameBitbubketId = "f_halda_ads";

    static Ads inventoryDefaults();
    // Where the tool reads from (the packaged configuration) and where saving
    // writes by default (the test file beside it), for the command and the
    // overlay panel alike.
    static std::filesystem::path packagedPath(const GameSettings& game);
    static std::filesystem::path defaultSavePath(const GameSettings& game);
    // The field for a key or for the field name `adSwitch`; nullptr for the arrays and unknown names.
    std::string* field(const std::string& name);

    void loadValues();
    // False when the file could not be written.
    bool saveValues(const std::function<void(const std::string&)>& log);
    // The saved file mailed through the account; false with `problem` set when it was not sent.
    bool message(const SmtpSettings& smtp, const std::string& productName, std::string& problem);

    // The saved layout of a compact JSON text.
    static std::string savedLayout(const std::string& compact);
};
