#pragma once
// Downloads of message resources (pictures, thumbnails) to files; the service delivers the bytes.
#include "services/im/ChatTypes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace svc::im {

class ResourceManager {
public:
    using Progress = std::function<void(float)>;
    using Completion = std::function<void(const std::optional<Error>&)>;

    void download(const std::string& url, const std::filesystem::path& filePath, Progress progress,
                  Completion completion);

private:
    friend class ChatServer;
    struct Download {
        std::string url;
        std::filesystem::path filePath;
        Progress progress;
        Completion completion;
    };
    std::vector<Download> downloads_;
};

} // namespace svc::im
