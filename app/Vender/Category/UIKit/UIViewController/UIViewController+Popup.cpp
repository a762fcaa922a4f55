#include "UIViewController+Popup.h"

#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"

#include <map>

namespace kvr::popup {
namespace {

struct Popup {
    std::shared_ptr<ui::ViewController> child;
    std::shared_ptr<ui::ImageView> background;
};

std::map<const ui::ViewController*, Popup>& popups()
{
    static std::map<const ui::ViewController*, Popup> table;
    return table;
}

} // namespace

void presentPopupViewController(ui::ViewController& presenter, const std::shared_ptr<ui::ViewController>& child, bool,
                                std::function<void()> completion)
{
    if (!child || popupViewController(presenter))
        return;
    const auto& host = presenter.view();
    auto background = std::make_shared<ui::ImageView>(host->bounds());
    background->setBackgroundColor(ui::Color::blackColor());
    background->setAlpha(0.4);
    background->setUserInteractionEnabled(true);
    background->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weakPresenter = presenter.weak_from_this()](ui::GestureRecognizer&) {
            if (auto owner = weakPresenter.lock())
                dismissPopupViewControllerAnimated(*owner, true, nullptr);
        }));
    presenter.addChildViewController(child);
    const auto& view = child->view();
    const auto size = view->bounds().size;
    const auto area = host->bounds().size;
    view->setFrame({(area.width - size.width) / 2, (area.height - size.height) / 2, size.width, size.height});
    host->addSubview(background);
    host->addSubview(view);
    popups()[&presenter] = {child, background};
    if (completion)
        completion();
}

void dismissPopupViewControllerAnimated(ui::ViewController& presenter, bool, std::function<void()> completion)
{
    const auto found = popups().find(&presenter);
    if (found == popups().end())
        return;
    const auto popup = found->second;
    popups().erase(found);
    popup.child->view()->removeFromSuperview();
    popup.child->removeFromParentViewController();
    popup.background->removeFromSuperview();
    if (completion)
        completion();
}

std::shared_ptr<ui::ViewController> popupViewController(ui::ViewController& presenter)
{
    const auto found = popups().find(&presenter);
    return found == popups().end() ? nullptr : found->second.child;
}

} // namespace kvr::popup
