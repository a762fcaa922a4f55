/*
 * Builds a settings table with one row under a picture and refreshes it at each appearance. The
 * table and its header are made once in viewDidLoad, and the layout pass places the table below
 * the bars. The row's text is taken from the shared session whenever the cell is asked for, so the
 * screen holds no copy of the number.
 */
#include "ViewControllers/IphoneBindViewController/IphoneBindViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ModifyBindingIphoneViewController/ModifyBindingIphoneViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/ImageView.h"
#include "ui/NavigationController.h"

namespace kvr {
namespace {

constexpr char kCellIdentifier[] = "iphoneBind";
constexpr double kHeaderHeight = 315;
constexpr double kPictureTop = 45;

} // namespace

IphoneBindViewController::IphoneBindViewController() { setTitle(localizedString("IphoneBind")); }

void IphoneBindViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = settingslook::table(*this);
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, view()->bounds().width(), kHeaderHeight});
    auto picture = std::make_shared<ui::ImageView>(ui::Image::named("bind_phone"));
    // The picture must take its own size first, because the centring below reads its width: in a
    // header 375 wide, a picture 125 wide starts at 125.
    picture->sizeToFit();
    picture->setFrame({(header->bounds().width() - picture->frame().width()) / 2, kPictureTop, picture->frame().width(),
                       picture->frame().height()});
    header->addSubview(picture);
    tableView_->setTableHeaderView(header);
    view()->addSubview(tableView_);
}

void IphoneBindViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    tableView_->reloadData();
}

void IphoneBindViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    settingslook::placeBelowBars(*this, *tableView_);
}

std::shared_ptr<ui::TableViewCell> IphoneBindViewController::cellForRow(ui::TableView& table, ui::IndexPath)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        // The title and the look are set only when a cell is made. The number is set after this
        // block, so a reused cell gets the current one too.
        cell = settingslook::row(localizedString("ModifyBindingIphone"), "", true);
        cell->textLabel()->setTextColor(ui::Color::white(0.29));
        cell->detailTextLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        cell->detailTextLabel()->setTextColor(ui::Color::blackColor());
    }
    cell->detailTextLabel()->setText(maskedPhoneNumber(MySelfSingleton::sharedInstance().mobile()));
    return cell;
}

void IphoneBindViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Without a navigation controller the tap only clears the row's highlight.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<ModifyBindingIphoneViewController>(), true);
}

} // namespace kvr
