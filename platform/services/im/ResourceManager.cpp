/*
 * Queues each download with its callbacks in request order; no bytes move and no callback runs
 * here.
 */
#include "services/im/ResourceManager.h"

namespace svc::im {

void ResourceManager::download(const std::string& url, const std::filesystem::path& filePath, Progress progress,
                               Completion completion)
{
    downloads_.push_back({url, filePath, std::move(progress), std::move(completion)});
}

} // namespace svc::im
