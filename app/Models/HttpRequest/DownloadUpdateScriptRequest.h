#pragma once
// Fetches a file (an update script) from a full URL into a local file, resuming a transfer that
// broke off. Not a remote method: a plain GET, no envelope, no result to read.
#include "net/Request.h"

#include <filesystem>
#include <string>

namespace kvr {

class DownloadUpdateScriptRequest final : public net::Request {
public:
    DownloadUpdateScriptRequest(std::string remoteURL, std::filesystem::path localPath)
        : remoteURL_(std::move(remoteURL)), localPath_(std::move(localPath))
    {
    }

    std::string baseUrl() const override { return remoteURL_; }
    std::optional<std::filesystem::path> resumableDownloadPath() const override { return localPath_; }

private:
    std::string remoteURL_;
    std::filesystem::path localPath_;
};

} // namespace kvr
