/*
 * Runs FTP operations over TLS through one reused libcurl handle. Log-on, listing and download
 * each pass a small set-up function to a common routine, which resets the handle, applies the
 * shared options, runs the transfer and turns a failure into an Error with the control's number.
 * Callbacks carry the received bytes into a string or a file and let the caller cancel. The handle
 * keeps the server connection between operations, and logging off destroys it together with the
 * stored credentials.
 */
#include "Platform/Ftp/Session.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Ftp {

namespace {

// The global set-up is shared by the whole process, so sessions created on several threads must
// run it just once between them.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl takes a returned count other than the one it passed as a write failure, so the full byte
// count goes back.
size_t appendToText(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// fwrite counts items, hence the multiplication back to bytes. A short write, as on a full disk,
// makes libcurl stop with CURLE_WRITE_ERROR, which becomes LocalFileError.
size_t writeToFile(char* data, size_t size, size_t count, void* target) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(target)) * size;
}

// Returning 1 makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, reported as Interrupted. An
// empty function never cancels.
int reportProgress(void* target, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    const auto& progress = *static_cast<const Progress*>(target);
    return progress && !progress(static_cast<uint64_t>(now)) ? 1 : 0;
}

// One line of a machine listing: "type=file;size=12;modify=...; name".
bool parseListingLine(const std::string& line, Entry& entry) {
    // The first space ends the facts, so a name may itself hold spaces: "type=file;size=12; a
    // b.txt" gives "a b.txt".
    const size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    entry = Entry{line.substr(space + 1)};
    std::string type;
    size_t start = 0;
    while (start < space) {
        size_t end = line.find(';', start);
        // The last fact may lack its semicolon; the search must not run on into a name that
        // contains one.
        if (end == std::string::npos || end > space) end = space;
        const std::string fact = line.substr(start, end - start);
        const size_t equals = fact.find('=');
        if (equals != std::string::npos) {
            std::string name = fact.substr(0, equals);
            // Fact names are matched in any letter case. The cast matters because tolower is
            // undefined for negative char values.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::string value = fact.substr(equals + 1);
            if (name == "type") {
                type = value;
                for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            } else if (name == "size") {
                entry.size = std::strtoull(value.c_str(), nullptr, 10);
            }
        }
        start = end + 1;
    }
    // The folder itself and its parent are listed too; dropping them leaves just the contents. Any
    // type other than "dir", or none, counts as a file.
    if (type == "cdir" || type == "pdir") return false;
    entry.isFolder = type == "dir";
    return !entry.name.empty();
}

}  // namespace

// Owns the libcurl handle and the buffer for its error text. The buffer lives here because libcurl
// keeps a pointer to it for as long as the handle uses it.
struct Session::Handle {
    CURL* curl = nullptr;
    char reason[CURL_ERROR_SIZE] = {};
    ~Handle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

Session::Session() { initialiseCurlOnce(); }
// Defined here, where Handle is complete, as the unique_ptr needs that to delete it.
Session::~Session() { logOff(); }

// Takes an int so that the header needs no libcurl types.
int CodeOfCurlResult(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_HOST:
            return InvalidHost;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Firewall;
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASS_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_QUOTE_ERROR:
            return ProtocolError;
        case CURLE_WRITE_ERROR:
            return LocalFileError;
        case CURLE_ABORTED_BY_CALLBACK:
            return Interrupted;
        // Time-outs, refused TLS and certificates that fail verification all end up here.
        default:
            return CommunicationError;
    }
}

// Expects a raw path: a percent sign is escaped as well, so escaping twice would turn "%20" into
// "%2520".
std::string EscapePath(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string escaped;
    // Unsigned, so that bytes above 127 give a table index from 0 to 15. A space, 0x20, becomes
    // "%20".
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("-._~/", c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

// The host goes into the URL unescaped, so characters that would change the URL's meaning, such as
// "/" and "@", must be refused here.
bool IsValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    std::string name = host;
    const size_t colon = host.rfind(':');
    const bool bracketed = host.front() == '[';
    // In "[::1]" the last colon lies inside the brackets and starts no port; in "[::1]:21" it
    // follows the bracket and does.
    if (colon != std::string::npos && (!bracketed || host.find(']') < colon)) {
        const std::string port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        name = host.substr(0, colon);
    }
    // The first character that is not a hex digit, colon or dot must be the closing bracket at the
    // very end.
    if (bracketed) return name.size() > 2 && name.back() == ']' &&
                          name.find_first_not_of("0123456789abcdefABCDEF:.", 1) == name.size() - 1;
    return !name.empty() && name != "0.0.0.0" &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
               std::string::npos;
}

// While connected, a call with other credentials changes nothing; logOff has to come first.
void Session::logOn(const Credentials& credentials) {
    if (connected_) return;
    if (!IsValidHost(credentials.host))
        throw Error(InvalidHost, "The update server's host name \"" + credentials.host + "\" is not valid.");
    credentials_ = credentials;
    // Without a body to fetch, libcurl connects and logs in but transfers no file or listing.
    // connected_ is set after this, so a refused log-on leaves it false.
    perform("", [](Handle& h) { curl_easy_setopt(h.curl, CURLOPT_NOBODY, 1L); });
    connected_ = true;
}

void Session::logOff() noexcept {
    handle_.reset();  // closes the cached connection (QUIT)
    connected_ = false;
    // The characters are overwritten before the next line empties the string, when its length
    // would be lost.
    credentials_.password.assign(credentials_.password.size(), '\0');
    credentials_ = {};
}

std::vector<Entry> Session::list(const std::string& folder) {
    std::string listing;
    // libcurl lists a folder only if the path ends in a slash; otherwise it would try to fetch a
    // file of that name.
    perform(folder.empty() || folder.back() == '/' ? folder : folder + "/", [&](Handle& h) {
        curl_easy_setopt(h.curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, appendToText);
        curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &listing);
    });
    std::vector<Entry> entries;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        // The last line may come without a line end.
        if (end == std::string::npos) end = listing.size();
        std::string line = listing.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Entry entry;
        if (parseListingLine(line, entry)) entries.push_back(entry);
        start = end + 1;
    }
    return entries;
}

void Session::download(const std::string& remotePath, const std::filesystem::path& local, const Progress& progress) {
    // Checked before the file is opened, because "wb" empties an existing file and a refused call
    // must leave it alone.
    if (busy_) throw Error(Busy, "Busy performing current action.");
    std::FILE* file = std::fopen(local.c_str(), "wb");
    if (!file) throw Error(CannotOpenLocalFile, "The file " + local.string() + " cannot be created.");
    try {
        perform(remotePath, [&](Handle& h) {
            curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, writeToFile);
            curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, file);
            // libcurl calls the progress function only when this is switched off.
            curl_easy_setopt(h.curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(h.curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
            curl_easy_setopt(h.curl, CURLOPT_XFERINFODATA, &progress);
        });
    } catch (...) {
        std::fclose(file);
        throw;
    }
    // Closing writes out the buffered bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0) throw Error(LocalFileError, "The file " + local.string() + " could not be written.");
}

// The way to the server for each operation. A call made while one is running, such as from a
// progress function, throws Busy.
void Session::perform(const std::string& path, const std::function<void(Handle&)>& setUp) {
    if (busy_) throw Error(Busy, "Busy performing current action.");
    busy_ = true;
    // Clears the flag on return and on a throw alike, so that a failed operation does not block
    // the next.
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{busy_};

    if (!handle_) {
        handle_ = std::make_unique<Handle>();
        handle_->curl = curl_easy_init();
        if (!handle_->curl) throw Error(CommunicationError, "The transfer library could not be started.");
    }
    CURL* curl = handle_->curl;
    // Options of the previous operation, such as the MLSD request, must not leak into this one, so
    // the shared options below are set anew each time.
    curl_easy_reset(curl);  // keeps the open connection
    handle_->reason[0] = '\0';
    const std::string url = "ftp://" + credentials_.host + "/" + EscapePath(path);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Makes the transfer fail if the server does not offer TLS, with no fall back to plain FTP.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!credentials_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, credentials_.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, credentials_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, credentials_.password.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeouts.replySeconds);
    // Less than one byte a second for the whole stall time ends the transfer. No total time limit
    // is set, so a large file may take as long as it keeps moving.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts.stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle_->reason);
    // Runs last, so an operation's own options win over the shared ones.
    setUp(*handle_);

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) return;
    // libcurl does not fill the buffer for every failure; its general text for the code then
    // stands in.
    std::string reason = handle_->reason[0] ? handle_->reason : curl_easy_strerror(result);
    throw Error(CodeOfCurlResult(result), reason);
}

}  // namespace Ftp
