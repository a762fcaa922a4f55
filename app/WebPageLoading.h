#pragma once
// The content server's pages shown in a screen's web view: fetched through the HTTP layer with a
// plain GET and shown as received. When a page cannot be loaded, "Load Failed" shows for 0.5 s and
// the screen then closes (one level back). The log names the page and the HTTP status, never the
// address, which may carry the user's token.
#include <string>

namespace ui {
class ViewController;
class WebView;
}

namespace kvr::webpage {

void loadInto(ui::ViewController& screen, ui::WebView& webView, const std::string& url, const std::string& pageName);

} // namespace kvr::webpage
