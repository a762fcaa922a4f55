#pragma once
// The web views' page loader on the client's HTTP layer: the same plain GET as pictures
// (TransportImageFetcher), so pages travel the same way, and under test through the same fake.
#include "ui/PageLoader.h"

namespace kvr {

class TransportPageLoader final : public ui::PageLoader {
public:
    void load(const std::string& url, Done done) override;
};

} // namespace kvr
