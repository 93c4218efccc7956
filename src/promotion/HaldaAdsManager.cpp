/*
 * Loads the ad record from JSON text into editable fields, writes the fields to a file and mails
 * that file over SMTP with libcurl. loadValues fills adsObject from androidJsonfile and derives
 * fields from it; saveValues goes the other way and writes to androidPath. message attaches the
 * file found at that path, so edits made since the last save are not in the mail.
 */
#include "promotion/HaldaAdsManager.h"

#include <curl/curl.h>

#include "promotion/StartUpLoader.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

// Each name must be a text key of the record: loadValues dereferences the result of adsString for
// it without a null check.
const char* const kThresholds[] = {"mainmenucount", "gameovercount", "pausemenucount", "onbecomeactivecount",
                                   "onplayingcount"};

// A threshold as the inventory shows it: its whole number if 1 or more, else "0".
std::string thresholdText(const std::string& text) {
    // Skips one leading sign. An empty text or a lone sign then has no digits left and gives "0".
    std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return "0";
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return "0";
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so value cannot overflow however long the text is. 2147483647
        // passes and 2147483648 gives "0".
        if (value > 2147483647LL) return "0";
    }
    if (text[0] == '-') value = -value;
    // Writing the number afresh drops a plus sign and leading zeros: "+007" becomes "7", while
    // "-3" becomes "0".
    return value >= 1 ? std::to_string(value) : "0";
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// matched again: in "a,b" the comma at 1 becomes three characters and the search goes on at 4. The
// pattern must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// These values hold until loadValues runs. It rebuilds fields from the parsed text over the
// defaults of Ads, so a text without TimetoDelayAdinSeconds then shows "10", not "8".
Ads HaldaAdsManager::inventoryDefaults() {
    Ads a;
    a.TimetoDelayAdinSeconds = "8";
    a.applovinAppID = "none";
    a.ironSourceAppID = "none";
    return a;
}

std::filesystem::path HaldaAdsManager::packagedPath(const GameSettings& game) {
    return game.packagedDataDir / kPackagedAdConfiguration;
}

std::filesystem::path HaldaAdsManager::defaultSavePath(const GameSettings& game) {
    return packagedPath(game).parent_path() / "androidJsonTest.json";
}

// The pointer leads into fields, so an edit through it reaches adsObject and the file only with
// saveValues.
std::string* HaldaAdsManager::field(const std::string& name) {
    if (name == "adSwitch") return &fields.adsSwitch;
    if (name == "adsSwitch") return nullptr;  // the field goes by adSwitch
    return adsString(fields, name);
}

// adsObject keeps the values as parsed, while fields gets the tidied ones: onMoreGames cut to its
// first character (an empty one stays empty) and the thresholds as whole numbers. Saving then
// writes the tidied values.
void HaldaAdsManager::loadValues() {
    adsObject = parseAds(androidJsonfile).ads;
    fields = adsObject;
    fields.onMoreGames = adsObject.onMoreGames.substr(0, 1);
    for (const char* key : kThresholds) *adsString(fields, key) = thresholdText(*adsString(adsObject, key));
}

std::string HaldaAdsManager::savedLayout(const std::string& compact) {
    std::string text = compact;
    replaceAll(text, ",", ",\n\n");
    replaceAll(text, "{", "{\n\n");
    replaceAll(text, "}", "\n\n}");
    return text;
}

// json and the log get the compact text, the file the spaced layout. adsObject and json are
// updated even when the write fails.
bool HaldaAdsManager::saveValues(const std::function<void(const std::string&)>& log) {
    adsObject = fields;
    json = adsToJson(adsObject);
    log("JSON Saved:\n" + json);
    const std::string text = savedLayout(json);
    // Written beside the target and renamed over it only once complete, so a failed write leaves
    // the earlier file as it was. The inner block closes the stream before the rename.
    const auto temporary = androidPath.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, androidPath, ec);
    return !ec;
}

namespace {

// Reports the end of data at once; curl's default read function would read from standard input.
std::size_t readNothing(char*, std::size_t, std::size_t, void*) { return 0; }

}  // namespace

// The settings, the file and the password are checked before curl is touched, so these failures
// send nothing and need no clean-up.
bool HaldaAdsManager::message(const SmtpSettings& smtp, const std::string& productName, std::string& problem) {
    if (smtp.host.empty() || smtp.from.empty() || recieverEmail.empty()) {
        problem = "the mail account is not set (smtp.host, smtp.from and smtp.to in the settings)";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(androidPath, ec)) {
        problem = "there is no saved file " + androidPath.string() + " to attach; save first";
        return false;
    }
    if (!smtp.user.empty() && smtp.password.empty()) {
        problem = "no password for " + smtp.user + ": set IRONRING_SMTP_PASSWORD in the environment";
        return false;
    }
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        problem = "the mail could not be set up";
        return false;
    }
    // Zeroed so that an empty text means curl wrote no detail. It must outlive the transfer,
    // because curl keeps only the pointer.
    char error[CURL_ERROR_SIZE] = {};
    const std::string url = "smtp://" + smtp.host + ":" + std::to_string(smtp.port);
    const std::string from = "<" + smtp.from + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + recieverEmail + ">").c_str());
    const std::string subject = emailSubject + " [" + gameBitbubketId + "]";
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Subject: " + subject).c_str());
    headers = curl_slist_append(headers, ("From: " + from).c_str());
    headers = curl_slist_append(headers, ("To: <" + recieverEmail + ">").c_str());
    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* body = curl_mime_addpart(mime);
    const std::string bodyText = "Please find the attach json file for my game: " + productName;
    curl_mime_data(body, bodyText.c_str(), CURL_ZERO_TERMINATED);
    curl_mimepart* file = curl_mime_addpart(mime);
    curl_mime_filedata(file, androidPath.c_str());
    curl_mime_type(file, "application/json");
    // adsToJson leaves UTF-8 unescaped; base64 makes the attachment plain ASCII for the mail.
    curl_mime_encoder(file, "base64");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));  // STARTTLS or nothing
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!smtp.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, smtp.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, smtp.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, smtp.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readNothing);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(curl);
    // curl does not copy the lists or the mime tree, so they can be freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_slist_free_all(headers);
    curl_mime_free(mime);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK) return true;
    // The error text names the server and the step, never the password.
    problem = std::string(curl_easy_strerror(result)) + (error[0] ? std::string(": ") + error : std::string());
    // The result matches at most one of these cases, which wraps the text built above in a plainer
    // explanation.
    if (result == CURLE_LOGIN_DENIED) problem = "the server refused the login for " + smtp.user + " (" + problem + ")";
    if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE)
        problem = "the server's certificate is not trusted (" + problem + "); smtp.caFile names extra trusted certificates";
    if (result == CURLE_USE_SSL_FAILED)
        problem = "the server offers no STARTTLS, and the login is never sent in plain text (" + problem + ")";
    return false;
}
