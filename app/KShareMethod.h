#pragma once
// Every share of the client to WeChat: a web page (title, description, thumbnail, link) to a chat
// (scene 0) or to the moments timeline (scene 1), or plain text. WeChat missing gets the alert
// "您未安装微信"; the web-page share brings WeChat forward first and, when it refuses, alerts
// "微信单方面关闭了分享" and sends nothing. The outcome comes back later to the application
// delegate's onResp through the app's URL path. Stateless.
#include "ui/Image.h"

#include <string>

namespace kvr {

class KShareMethod {
public:
    KShareMethod() = delete;

    /// `image` goes out unchanged (none: a message without a thumbnail).
    static void weixinShareWithTitle(const std::string& title, const std::string& description, const ui::ImagePtr& image,
                                     const std::string& url, int shareMode);
    /// A text share; it does not open WeChat before sending.
    static void weixinShareContentMethod(const std::string& text, int shareMode);
};

} // namespace kvr
