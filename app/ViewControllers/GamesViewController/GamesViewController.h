#pragma once
// The service's games page ("/game/laba" on the games host) in a web view, above a one-line notice
// that the service, not the device maker, offers the activity. The page is asked for once, when the
// screen is built, with the session token (the guest token for a visitor) in a header field of the
// request, never in the address. The field rides only on loads of the games host itself, which the
// settings give as https (plain http only for the loopback stand-in): a redirect or a link to
// anywhere else goes without it. Without a games host or header name nothing is loaded.
#include "ui/Label.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

#include <memory>
#include <optional>

namespace kvr {

class GamesViewController : public ui::ViewController {
public:
    static constexpr const char* kGamesPath = "/game/laba";
    static constexpr double kInfoLabelHeight = 30;

    /// The request for the games page in the current settings and session; nothing without a games
    /// host or header name.
    static std::optional<ui::URLRequest> gamesPageRequest();

    /// The page begins below the navigation bar.
    GamesViewController() { edgesForExtendedLayout = ui::RectEdge::None; }

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Label>& infoLabel() const { return infoLabel_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Label> infoLabel_;
};

} // namespace kvr
