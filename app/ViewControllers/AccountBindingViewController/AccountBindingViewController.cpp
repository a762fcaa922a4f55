/*
 * Shows a table of two rows, phone and member card, and opens the matching screen on a tap. Each
 * cell is built on first request and then kept in a member instead of going through the table's
 * reuse queue. The phone row is filled once, while the card row is filled again from the session
 * whenever the table asks for it. Taps are told apart by comparing the tapped cell with the kept
 * ones, so those pointers must stay the ones the table shows. The card's view model is likewise
 * made once and shared with the card screen.
 */
#include "ViewControllers/AccountBindingViewController/AccountBindingViewController.h"

#include "KvrNestCacheManager.h"
#include "MySelfSingleton.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/IphoneBindViewController/IphoneBindViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "ViewControllers/VipCardViewController/VipCardViewController.h"

#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kRightInset = 10;
constexpr ui::Size kBadgeSize{100, 15};

/// Pins `view` against the right of its row's content, centred vertically.
void pinRight(ui::View& view)
{
    // The constraints refer to the superview, so the view must already have been added to its row.
    // The negative offset moves it inwards from the right edge.
    view.makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-kRightInset);
        make.centerY().equalToSuperview();
    });
}

} // namespace

AccountBindingViewController::AccountBindingViewController() { setTitle(localizedString("Account binding")); }

void AccountBindingViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = settingslook::table(*this);
    view()->addSubview(tableView_);
}

void AccountBindingViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    // Placed on each layout pass and not once at load, so the table follows changes of the
    // screen's size. It relies on viewDidLoad having made the table.
    settingslook::placeBelowBars(*this, *tableView_);
}

// Made on first need, with the phone number and bound flag the session holds at that moment. Later
// calls return the same object.
const std::shared_ptr<ModifyVipViewModel>& AccountBindingViewController::modifyVipViewModel()
{
    if (!modifyVipViewModel_) {
        auto& session = MySelfSingleton::sharedInstance();
        modifyVipViewModel_ = std::make_shared<ModifyVipViewModel>(session.mobile(), session.isbind() == "1");
    }
    return modifyVipViewModel_;
}

// phoneDetailLabel_ stays null until the first call, which builds the row and its label together.
const std::shared_ptr<ui::TableViewCell>& AccountBindingViewController::iphoneNumberCell()
{
    if (!iphoneNumberCell_) {
        iphoneNumberCell_ = settingslook::row(localizedString("Phone number"), "", true);
        phoneDetailLabel_ = settingslook::detailLabel();
        phoneDetailLabel_->setText(maskedPhoneNumber(MySelfSingleton::sharedInstance().mobile()));
        iphoneNumberCell_->contentView()->addSubview(phoneDetailLabel_);
        pinRight(*phoneDetailLabel_);
    }
    return iphoneNumberCell_;
}

// Builds the card row's parts without deciding which are visible. Only the detail label is placed
// here: the badge gets its constraints in setUpVipCell, when it is needed.
const std::shared_ptr<ui::TableViewCell>& AccountBindingViewController::vipCell()
{
    if (!vipCell_) {
        vipCell_ = settingslook::row(localizedString("VipCard"), "", true);
        redImg_ = std::make_shared<ui::ImageView>();
        cardLabel_ = std::make_shared<ui::Label>();
        cardLabel_->setTextColor(ui::Color::whiteColor());
        cardLabel_->setFont(ui::Font::systemFont(10));
        cardLabel_->setTextAlignment(ui::TextAlignment::Center);
        vipDetailLabel_ = settingslook::detailLabel();
        // The image goes in before the text so that the text lies on top of it. The element type
        // is spelled out because the pointers differ in type and could not be deduced as one list.
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{redImg_, cardLabel_, vipDetailLabel_})
            vipCell_->contentView()->addSubview(part);
        pinRight(*vipDetailLabel_);
    }
    return vipCell_;
}

// Needs vipCell() to have run, since it uses the views made there. Both branches set the hidden
// flags of all three views, because the kept cell may change from unbound to bound.
void AccountBindingViewController::setUpVipCell()
{
    auto& session = MySelfSingleton::sharedInstance();
    const auto& isbind = session.isbind();
    if (isbind == "0") {
        vipDetailLabel_->setHidden(true);
        redImg_->setImage(ui::Image::named("Rectangle 163"));
        // Remade, not added to, because this runs each time the row is requested and the
        // constraints would otherwise pile up.
        redImg_->remakeConstraints([](ui::ConstraintMaker& make) {
            make.size().equalTo(kBadgeSize);
            make.right().equalToSuperview().offset(-kRightInset);
            make.centerY().equalToSuperview();
        });
        cardLabel_->remakeConstraints([this](ui::ConstraintMaker& make) { make.edges().equalTo(redImg_); });
        const auto amount = KvrNestCacheManager::defaultManager().getApplicationSettings().bind_give_money.value_or("");
        // An amount of "20" reads "绑定会员卡送20元". With no amount the text is built with 0, but badge
        // and text are both hidden just below.
        cardLabel_->setText(fmt::format("绑定会员卡送{}元", amount.empty() ? "0" : amount));
        redImg_->setHidden(amount.empty());
        cardLabel_->setHidden(amount.empty());
    } else if (isbind == "1") {
        redImg_->setHidden(true);
        cardLabel_->setHidden(true);
        vipDetailLabel_->setHidden(false);
        vipDetailLabel_->setText(maskedCardNumber(modifyVipViewModel()->vipCardNumberText()));
    }
}

std::shared_ptr<ui::TableViewCell> AccountBindingViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.row == 0)
        return iphoneNumberCell();
    // Called for its effect: the views must exist before setUpVipCell touches them.
    vipCell();
    setUpVipCell();
    return vipCell_;
}

void AccountBindingViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto tapped = table.cellForRow(path);
    auto* navigation = navigationController();
    // With no cell at that path or no navigation controller there is nothing to compare or push
    // onto.
    if (!tapped || !navigation)
        return;
    if (tapped == iphoneNumberCell_) {
        navigation->pushViewController(std::make_shared<IphoneBindViewController>(), true);
        return;
    }
    if (tapped != vipCell_)
        return;
    // Read again at the tap, so the choice follows the session's present state and not what the
    // row last displayed.
    const auto& isbind = MySelfSingleton::sharedInstance().isbind();
    if (isbind == "0")
        navigation->pushViewController(std::make_shared<ModifyVipViewController>(), true);
    else if (isbind == "1")
        navigation->pushViewController(std::make_shared<VipCardViewController>(modifyVipViewModel()), true);
}

} // namespace kvr
