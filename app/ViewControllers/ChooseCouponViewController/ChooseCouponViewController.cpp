/*
 * Lets the user pick one coupon from a two-section table, or drop the coupon picked earlier. The
 * lists, titles and flags are set at construction, and viewDidLoad builds the bar and the table
 * from them. The row methods read their coupons through listOf, so counts, cells and heights
 * agree. A tap on a usable row or on the bar runs the matching callback, then both paths end in
 * close().
 */
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"

#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Views/CouponTableViewCell/CouponTableViewCell.h"

#include "ui/ConstraintMaker.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kButtonHeight = 44;
constexpr double kSectionHeaderHeight = 20;
constexpr double kDrinkRowHeight = 128;
constexpr double kCouponRowHeight = 108;
// The smallest positive normal double (about 2.2e-308), not a negative number: the height is
// practically nothing yet still greater than zero.
const double kNoHeight = std::numeric_limits<double>::min();

} // namespace

// The two flags test the member dataSource_, because the parameter has already been moved from.
// Members initialise in declaration order, so dataSource_ must stay declared before the flags.
ChooseCouponViewController::ChooseCouponViewController(CouponEligibility dataSource,
                                                       std::array<std::string, 2> sectionTitleArray,
                                                       bool hasSelectedCoupon)
    : dataSource_(std::move(dataSource)),
      sectionTitleArray_(std::move(sectionTitleArray)),
      hasSelectedCoupon_(hasSelectedCoupon),
      isShowUsableCouponList_(!dataSource_.usable.empty()),
      isShowUnusableCouponList_(!dataSource_.unusable.empty())
{
}

void ChooseCouponViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Choose Coupon"));
    edgesForExtendedLayout = ui::RectEdge::None;

    cancelSelectedCouponButton_ = std::make_shared<ui::Button>();
    cancelSelectedCouponButton_->setBackgroundColor(ui::Color::whiteColor());
    cancelSelectedCouponButton_->setTitle(localizedString("Cancel Selected Coupon"));
    cancelSelectedCouponButton_->setTitleColor(themeColor());
    cancelSelectedCouponButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { cancelSelected(); });
    view()->addSubview(cancelSelectedCouponButton_);
    // With no coupon selected the bar gets height 0, and the table, whose bottom is tied to the
    // bar's top, reaches the bottom of the view. The bar must therefore exist before the table's
    // constraints are made.
    cancelSelectedCouponButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(hasSelectedCoupon_ ? kButtonHeight : 0);
    });

    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->registerCellClass<CouponTableViewCell>(kCellIdentifier);
    view()->addSubview(tableView_);
    tableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalTo(cancelSelectedCouponButton_, ui::LayoutAttribute::Top);
    });
    // shared_from_this needs a shared_ptr that already owns the controller, so this wiring cannot
    // move into the constructor.
    auto self = shared_from_this();
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));
}

const std::vector<CouponViewModelPtr>& ChooseCouponViewController::listOf(long section) const
{
    // Section 0 holds the usable coupons; any other section number reads the unusable ones.
    return section == 0 ? dataSource_.usable : dataSource_.unusable;
}

long ChooseCouponViewController::numberOfRows(ui::TableView&, long section)
{
    return static_cast<long>(listOf(section).size());
}

std::shared_ptr<ui::TableViewCell> ChooseCouponViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<CouponTableViewCell>(table.dequeueReusableCell(kCellIdentifier, path));
    cell->configWithCouponViewModel(listOf(path.section)[static_cast<size_t>(path.row)], path.section == 0);
    cell->setBackgroundColor(ui::Color::clearColor());
    return cell;
}

std::optional<double> ChooseCouponViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& coupon = listOf(path.section)[static_cast<size_t>(path.row)];
    return coupon->couponType == CouponType::kDrink ? kDrinkRowHeight : kCouponRowHeight;
}

std::optional<double> ChooseCouponViewController::heightForHeader(ui::TableView&, long section)
{
    // With three usable coupons and no unusable ones, section 0 gets a 20-point header and section
    // 1 practically none.
    const bool shown = section == 0 ? isShowUsableCouponList_ : isShowUnusableCouponList_;
    return shown ? kSectionHeaderHeight : kNoHeight;
}

std::optional<double> ChooseCouponViewController::heightForFooter(ui::TableView&, long) { return kNoHeight; }

std::shared_ptr<ui::View> ChooseCouponViewController::viewForHeader(ui::TableView&, long section)
{
    auto header = std::make_shared<ui::Label>();
    header->setFont(ui::Font::systemFont(12));
    header->setTextColor(ui::Color::white(0.608));
    // Uses the same test as heightForHeader, so a header without height also carries no text. The
    // section indexes a two-element array and must be 0 or 1.
    const bool shown = section == 0 ? isShowUsableCouponList_ : isShowUnusableCouponList_;
    if (shown)
        header->setText("  " + sectionTitleArray_[static_cast<size_t>(section)]);
    return header;
}

void ChooseCouponViewController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    // Unusable coupons are listed but a tap on one does nothing, and the screen stays open.
    if (path.section != 0)
        return;
    // The callback runs before the screen is popped; if none is set, the tap just closes the
    // screen.
    if (selectedCoupon_)
        selectedCoupon_(dataSource_.usable[static_cast<size_t>(path.row)]->coupon);
    close();
}

void ChooseCouponViewController::cancelSelected()
{
    if (cancelSelectedCoupon_)
        cancelSelectedCoupon_();
    close();
}

void ChooseCouponViewController::close()
{
    // Without a navigation controller nothing happens.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
