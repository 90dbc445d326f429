#include "Platform/Updates/testing/UpdateServerFixture.h"

#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

namespace UpdatesTesting {

namespace {

std::string script() { return (std::filesystem::path(AMBREL_SOURCE_DIR) / "scripts" / "ftps-throwaway").string(); }

}  // namespace

ThrowawayFtpsServer::ThrowawayFtpsServer() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("ambrel-ftps-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    const std::string command =
        "timeout 60 '" + script() + "' start '" + folder_.string() + "' " + std::to_string(::getpid()) + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + script());
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = ::pclose(pipe);
    std::map<std::string, std::string> values;
    std::istringstream words(output);
    for (std::string word; words >> word;)
        if (const size_t equals = word.find('='); equals != std::string::npos)
            values[word.substr(0, equals)] = word.substr(equals + 1);
    if (status != 0 || values["port"].empty()) throw std::runtime_error("the FTPS server did not start: " + output);
    port_ = values["port"];
    plainPort_ = values["plainport"];
    user_ = values["user"];
    password_ = values["password"];
    ca_ = values["ca"];
    otherCa_ = values["otherca"];
    home_ = values["home"];
}

ThrowawayFtpsServer::~ThrowawayFtpsServer() {
    const std::string command = "timeout 30 '" + script() + "' stop '" + folder_.string() + "' >/dev/null 2>&1";
    [[maybe_unused]] const int ignored = std::system(command.c_str());
}

Ftp::Credentials ThrowawayFtpsServer::credentials() const { return {"127.0.0.1:" + port_, user_, password_, ca_}; }

void ThrowawayFtpsServer::put(const std::string& path, const std::string& content) const {
    const std::filesystem::path file = home_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void ThrowawayFtpsServer::clear() const {
    std::filesystem::remove_all(home_ / "www");
    std::filesystem::create_directories(home_ / "www/updates/amb");
}

ThrowawayPublisher::ThrowawayPublisher(const std::filesystem::path& folder) : keyFile_(folder / "publisher.key") {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_keypair(publicKey, secret_.data());
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, publicKey, sizeof publicKey);
    std::filesystem::create_directories(folder);
    std::ofstream(keyFile_) << hex << "\n";
}

std::string ThrowawayPublisher::sign(const std::string& fileName, const std::string& content,
                                     const std::string& version) const {
    return Updates::SignatureFileText(fileName, version, content, secret_);
}

void ThrowawayPublisher::publish(const ThrowawayFtpsServer& server, const std::string& path, const std::string& content,
                                 const std::string& version) const {
    server.put(path, content);
    server.put(path + ".sig", sign(std::filesystem::path(path).filename().string(), content, version));
}

void WriteServerSettings(const std::filesystem::path& folder, const Ftp::Credentials& credentials) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "UpdateServer.ini";
    std::ofstream(file, std::ios::trunc) << "[UpdateServer]\nUpdateServerHost=" << credentials.host
                                         << "\nUpdateServerUser=" << credentials.user
                                         << "\nUpdateServerPassword=" << credentials.password
                                         << "\nUpdateServerCAFile=" << credentials.caFile.string() << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace UpdatesTesting
