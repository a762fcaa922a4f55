#pragma once
// The web-image loader's fetcher and the web views' page loader on the client's HTTP layer: a plain
// GET through the transport the request layer uses, so pictures and pages travel the same way (and
// under test, the same fake) as requests.
#include "ui/ImageFetcher.h"
#include "ui/PageLoader.h"

namespace kvr {

class TransportImageFetcher final : public ui::ImageFetcher {
public:
    void fetch(const std::string& url, Done done) override;
};

/// Pages arrive whole, so a load reports its progress once, when the body is in.
class TransportPageLoader final : public ui::PageLoader {
public:
    void load(const std::string& url, Done done) override;
    void loadWithProgress(const std::string& url, Progress progress, Done done) override;
};

} // namespace kvr
