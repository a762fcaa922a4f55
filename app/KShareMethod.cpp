/*
 * Turns share calls into requests for the one shared WeChat client. Both methods first check that
 * WeChat is installed and stop after an alert if it is not; the web-page share must then also open
 * the app before it fills its request. The result of sendShare is not looked at here.
 */
#include "KShareMethod.h"

#include "services/social/MessengerAppClient.h"
#include "ui/AlertView.h"

#include <memory>

namespace kvr {
namespace {

void showAlert(const std::string& title)
{
    // The empty weak pointer means no delegate, so nothing here hears the button.
    std::make_shared<ui::AlertView>(title, "", std::weak_ptr<ui::AlertViewDelegate>(), "确定")->show();
}

bool weixinInstalled(const svc::social::MessengerAppClient& client)
{
    if (client.isAppInstalled())
        return true;
    showAlert("您未安装微信");
    return false;
}

} // namespace

void KShareMethod::weixinShareWithTitle(const std::string& title, const std::string& description, const ui::ImagePtr& image,
                                        const std::string& url, int shareMode)
{
    auto& client = svc::social::MessengerAppClient::shared();
    if (!weixinInstalled(client))
        return;
    if (!client.openApp()) {
        showAlert("微信单方面关闭了分享");
        return;
    }
    svc::social::ShareRequest request;
    request.message.title = title;
    request.message.description = description;
    // Without an image, thumbData keeps its default.
    if (image)
        request.message.thumbData = image->pngData();
    request.message.webpageUrl = url;
    request.scene = shareMode;
    client.sendShare(request);
}

void KShareMethod::weixinShareContentMethod(const std::string& text, int shareMode)
{
    auto& client = svc::social::MessengerAppClient::shared();
    if (!weixinInstalled(client))
        return;
    svc::social::ShareRequest request;
    request.bText = true;
    request.text = text;
    request.scene = shareMode;
    client.sendShare(request);
}

} // namespace kvr
