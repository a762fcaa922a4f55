#pragma once
// The web-image loader's fetcher on the client's HTTP layer: a plain GET through the transport the
// request layer uses, so pictures travel the same way (and under test, the same fake) as requests.
#include "ui/ImageFetcher.h"

namespace kvr {

class TransportImageFetcher final : public ui::ImageFetcher {
public:
    void fetch(const std::string& url, Done done) override;
};

} // namespace kvr
