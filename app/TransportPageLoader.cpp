#include "TransportPageLoader.h"

#include "TransportImageFetcher.h"

namespace kvr {

void TransportPageLoader::load(const std::string& url, Done done) { TransportImageFetcher().fetch(url, std::move(done)); }

} // namespace kvr
