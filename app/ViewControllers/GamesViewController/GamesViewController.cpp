/*
 * Loads the games page into a web view above a fixed notice line. gamesPageRequest builds the
 * request from the current settings and session, and viewDidLoad loads it only if there is one;
 * otherwise the web view stays empty and the notice still shows.
 */
#include "ViewControllers/GamesViewController/GamesViewController.h"

#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/Log.h"

namespace kvr {

std::optional<ui::URLRequest> GamesViewController::gamesPageRequest()
{
    const auto settings = KvrSettings::current();
    // Both values are required: the host gives the address, and the header name says which field
    // carries the token.
    if (settings->gamesHost.empty() || settings->gamesSessionHeader.empty()) {
        KVR_LOGW("no games host or header name in the settings: the games page is not loaded");
        return std::nullopt;
    }
    std::string host = settings->gamesHost;
    // kGamesPath starts with a slash, so slashes at the host's end are dropped: "host//" gives
    // "host/game/laba".
    while (host.ends_with('/'))
        host.pop_back();
    return ui::URLRequest{host + kGamesPath, {{settings->gamesSessionHeader, MySelfSingleton::sharedInstance().token()}}};
}

void GamesViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Laba"));
    infoLabel_ = std::make_shared<ui::Label>();
    infoLabel_->setFont(ui::Font::systemFont(13));
    infoLabel_->setTextAlignment(ui::TextAlignment::Center);
    infoLabel_->setBackgroundColor(ui::Color::white(0.973));
    infoLabel_->setText("活动由Kestrova提供，与设备生产商Apple lnc.公司无关");
    view()->addSubview(infoLabel_);
    webView_ = std::make_shared<ui::WebView>(view()->frame());
    view()->addSubview(webView_);
    if (const auto request = gamesPageRequest())
        webView_->loadRequest(*request);
}

void GamesViewController::viewWillLayoutSubviews()
{
    const auto bounds = view()->bounds();
    infoLabel_->setFrame({0, bounds.height() - kInfoLabelHeight, bounds.width(), kInfoLabelHeight});
    // The web view takes what the notice leaves; the height stops at 0 in a view lower than the
    // notice.
    webView_->setFrame({0, 0, bounds.width(), std::max(0.0, bounds.height() - kInfoLabelHeight)});
}

} // namespace kvr
