/*
 * Chooses the title and the help page by the session's god flag, then loads that page into a web
 * view pinned to the screen's edges.
 */
#include "ViewControllers/UserAssistViewController/UserAssistViewController.h"

#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

void UserAssistViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Only the text "1" counts as a god; with other values the user page opens.
    const bool god = MySelfSingleton::sharedInstance().is_god() == "1";
    setTitle(localizedString(god ? "GodAssist" : "UserAssist"));
    webView_ = std::make_shared<ui::WebView>();
    view()->addSubview(webView_);
    webView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    webView_->loadURL(KvrSettings::current()->contentHost + (god ? kGodHelpPath : kUserHelpPath));
}

} // namespace kvr
