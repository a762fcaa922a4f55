#pragma once
// A web page fetched through the HTTP layer for a web view: a plain GET of a full URL whose body,
// the page's HTML, is read with responseString(). Not a remote method: no envelope.
#include "net/Request.h"

#include <string>

namespace kvr {

class WebPageRequest final : public net::Request {
public:
    explicit WebPageRequest(std::string url) : url_(std::move(url)) {}
    std::string baseUrl() const override { return url_; }

private:
    std::string url_;
};

} // namespace kvr
