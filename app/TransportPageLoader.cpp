#include "TransportPageLoader.h"

#include "TransportImageFetcher.h"

namespace kvr {

void TransportPageLoader::load(const std::string& url, Done done) { TransportImageFetcher().fetch(url, std::move(done)); }

void TransportPageLoader::loadWithProgress(const std::string& url, Progress progress, Done done)
{
    load(url, [progress = std::move(progress), done = std::move(done)](std::optional<std::string> body, std::string error) {
        if (body && progress) {
            const auto size = static_cast<long long>(body->size());
            progress(size, size, size);
        }
        done(std::move(body), std::move(error));
    });
}

} // namespace kvr
