#pragma once
// For tests of the update service: the throwaway FTPS server of scripts/ftps-throwaway, started
// for the test program and stopped with it, and a throwaway publisher that signs what it puts on
// the server. Nothing reaches beyond 127.0.0.1.

#include <filesystem>
#include <string>

#include "Platform/Ftp/Session.h"
#include "Platform/Updates/Signature.h"

namespace UpdatesTesting {

class ThrowawayFtpsServer {
public:
    // Starts the server; std::runtime_error when it does not come up within a minute.
    ThrowawayFtpsServer();
    ~ThrowawayFtpsServer();
    ThrowawayFtpsServer(const ThrowawayFtpsServer&) = delete;
    ThrowawayFtpsServer& operator=(const ThrowawayFtpsServer&) = delete;

    Ftp::Credentials credentials() const;
    std::string plainHost() const { return "127.0.0.1:" + plainPort_; }
    const std::filesystem::path& otherCa() const { return otherCa_; }
    // The account's start folder on disk.
    const std::filesystem::path& home() const { return home_; }
    // Writes a file below the start folder ("www/updates/amb/exe/ini/AMBExe.Ini").
    void put(const std::string& path, const std::string& content) const;
    // Empties the update area.
    void clear() const;

private:
    std::filesystem::path folder_, home_, ca_, otherCa_;
    std::string port_, plainPort_, user_, password_;
};

// A key pair made for one test; its public key is written to a file the check is given.
class ThrowawayPublisher {
public:
    explicit ThrowawayPublisher(const std::filesystem::path& folder);
    const std::filesystem::path& publicKeyFile() const { return keyFile_; }
    // The signature file of the bytes published under that name as that version.
    std::string sign(const std::string& fileName, const std::string& content,
                     const std::string& version = kVersion) const;
    // Puts the file and its signature "<path>.sig" on the server.
    void publish(const ThrowawayFtpsServer& server, const std::string& path, const std::string& content,
                 const std::string& version = kVersion) const;

    // The version a file is published as unless a test says otherwise: the installed default.
    static constexpr const char* kVersion = "1.000.000";

private:
    Updates::SecretKey secret_{};
    std::filesystem::path keyFile_;
};

// Writes "UpdateServer.ini" (mode 0600) into the folder for these credentials.
void WriteServerSettings(const std::filesystem::path& folder, const Ftp::Credentials& credentials);

std::string ReadFile(const std::filesystem::path& file);

}  // namespace UpdatesTesting
