/*
 * Builds one detail page for each approved category and keeps an order button in step with the
 * page on show. The constructor filters the profile's categories into approvedCategories_, and the
 * pages are made from that vector in its order. A page index is therefore also an index into the
 * vector, which is how the button finds the current category. Paging callbacks go to the base
 * class first and then refresh the button's title.
 */
#include "ViewControllers/GodAptitudeViewController/GodAptitudeViewController.h"

#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/GodAptitudeDetailViewController/GodAptitudeDetailViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {

// Null models are replaced by empty ones, so later code reads both without checks. The second and
// third initialisers read userDetailViewModel_, so it must stay declared before them in the class.
GodAptitudeViewController::GodAptitudeViewController(std::shared_ptr<UserDetailViewModel> userDetailViewModel)
    : userDetailViewModel_(userDetailViewModel ? std::move(userDetailViewModel) : std::make_shared<UserDetailViewModel>()),
      userDetail_(userDetailViewModel_->userDetail ? userDetailViewModel_->userDetail : std::make_shared<UserDetail>()),
      currentCategoryIndex_(userDetailViewModel_->currentCategoryIndex)
{
    for (const auto& category : userDetailViewModel_->godCategoryList())
        if (category->status == "1")
            approvedCategories_.push_back(category);
}

double GodAptitudeViewController::aptitudeTabWidth(double screenWidth, size_t iconCount, size_t pageCount)
{
    // Three icons on a screen 375 wide give 375 / 3 - 1 = 124; ten icons are capped at seven,
    // giving about 52.6. The point taken off makes room for the line spacing of 1. Without icons
    // or pages the divisor is 1, so nothing is divided by zero.
    const size_t shared = iconCount > 0 ? std::min(iconCount, static_cast<size_t>(kMostTabsInView)) : std::max<size_t>(pageCount, 1);
    return screenWidth / static_cast<double>(shared) - 1;
}

const std::shared_ptr<ui::Button>& GodAptitudeViewController::orderTAButton()
{
    if (!orderTAButton_) {
        orderTAButton_ = std::make_shared<ui::Button>(ui::Button::Type::Custom);
        orderTAButton_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::rgb(0, 185, 239)));
        orderTAButton_->setTitle(localizedString("Order TA"));
        orderTAButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &GodAptitudeViewController::clickOrderTAButton));
    }
    return orderTAButton_;
}

// Counts the profile's whole list, not just the approved pages. The array test comes first because
// size() also counts the members of a JSON object.
bool GodAptitudeViewController::showsTabStrip() const { return userDetail_->cat_list.is_array() && userDetail_->cat_list.size() > 1; }

bool GodAptitudeViewController::isOwnAptitude() const
{
    // A profile without a token is treated as someone else's, so its order button is shown.
    return userDetail_->token && *userDetail_->token == MySelfSingleton::sharedInstance().user_token();
}

std::vector<ui::ViewControllerPtr> GodAptitudeViewController::childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&)
{
    const auto godId = userDetail_->god_model ? userDetail_->god_model->god_id : std::nullopt;
    std::vector<ui::ViewControllerPtr> pages;
    // Keep this order: updateOrderTAButtonTitle looks up approvedCategories_ by the page's index.
    for (const auto& category : approvedCategories_)
        pages.push_back(std::make_shared<GodAptitudeDetailViewController>(category, godId));
    return pages;
}

void GodAptitudeViewController::viewDidLoad()
{
    buttonBarView()->registerCellClass<ZpButtonBarViewCell>("Cell");
    ZpButtonBarPagerTabStripViewController::viewDidLoad();
    setTitle(localizedString("AptitudeContainer"));
    containerView()->bounces = false;
    const auto& bar = buttonBarView();
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->selectedBar()->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    bar->setSelectedBarHeight(0);
    bar->separatorLineView()->setBackgroundColor(ui::Color::clearColor());
    bar->setHidden(!showsTabStrip());
    isProgressiveIndicator = true;
    changeCurrentIndexProgressiveBlock = GodZpTabLabelStyle::progressiveBlock(kCurrentTabFontSize);
    view()->addSubview(orderTAButton());
    orderTAButton()->setHidden(isOwnAptitude());
    // An index past the last page is ignored and the pager stays where it is.
    if (currentCategoryIndex_ < approvedCategories_.size())
        moveToViewControllerAtIndex(static_cast<long>(currentCategoryIndex_), false);
    // Called directly as well, so the title is right even when no move took place above.
    updateOrderTAButtonTitle();
}

void GodAptitudeViewController::viewDidLayoutSubviews()
{
    ZpButtonBarPagerTabStripViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    const double strip = showsTabStrip() ? kBarHeight : 0;
    const double button = isOwnAptitude() ? 0 : kOrderButtonHeight;
    buttonBarView()->setFrame({0, top, bounds.width(), strip});
    orderTAButton()->setFrame({0, bounds.height() - button, bounds.width(), button});
    // The pages get what the bars leave: 667 high with a top of 64, no strip and the 44-point
    // button gives 559. The lower limit of 0 prevents a negative height in a very short view.
    containerView()->setFrame({0, top + strip, bounds.width(), std::max(0.0, bounds.height() - top - strip - button)});
}

std::optional<ui::Size> GodAptitudeViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    return ui::Size{aptitudeTabWidth(ui::Screen::main().bounds().width(), userDetailViewModel_->godCategoryIconArray.size(),
                                     approvedCategories_.size()),
                    kBarHeight};
}

void GodAptitudeViewController::pagerTabStripViewController(ZpPagerTabStripViewController& pager, long fromIndex, long toIndex,
                                                            double progressPercentage, bool indexWasChanged)
{
    // The base call comes first, so the title below is chosen from the index it leaves behind.
    ZpButtonBarPagerTabStripViewController::pagerTabStripViewController(pager, fromIndex, toIndex, progressPercentage, indexWasChanged);
    updateOrderTAButtonTitle();
}

void GodAptitudeViewController::updateOrderTAButtonTitle()
{
    // A negative index would turn into a huge number in the cast, so it is raised to 0 first. With
    // no approved categories the lookup is skipped and the title is "Order TA".
    const auto index = static_cast<size_t>(std::max(0L, currentIndex()));
    const bool free = index < approvedCategories_.size() && approvedCategories_[index]->is_free == "1";
    orderTAButton()->setTitle(localizedString(free ? "Play Together" : "Order TA"));
}

void GodAptitudeViewController::clickOrderTAButton()
{
    if (MainTabBarController::showLoginForVisitor(*this))
        return;
    auto order = std::make_shared<InviteTAViewController>(userDetail_->token.value_or(""));
    order->setTitle(localizedString("Order TA"));
    if (auto* navigation = navigationController())
        navigation->pushViewController(order, true);
}

} // namespace kvr
