#pragma once
// The web views' page loader on the client's HTTP layer: the same plain GET as pictures
// (TransportImageFetcher), so pages travel the same way, and under test through the same fake.
// A request with header fields follows its redirects itself, hop by hop, asking the request which
// fields each hop may carry, so none reaches another origin.
#include "ui/PageLoader.h"

namespace kvr {

/// Pages arrive whole, so a load reports its progress once, when the body is in.
class TransportPageLoader final : public ui::PageLoader {
public:
    void load(const std::string& url, Done done) override;
    void loadWithProgress(const std::string& url, Progress progress, Done done) override;
    void loadRequest(const ui::URLRequest& request, Progress progress, Done done) override;
};

} // namespace kvr
