#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"

#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"

namespace kvr {

void PlaceDetailedViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("占座详情");
}

void PlaceDetailedViewController::getClientShowAlertView()
{
    if (auto* navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        if (stack.size() >= 2 && stack.back().get() == this) {
            auto* below = dynamic_cast<AccountedRecordViewController*>(stack[stack.size() - 2].get());
            if (below && below->refreshBlock)
                below->refreshBlock();
        }
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "您已开卡上机，占座完成",
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
}

} // namespace kvr
