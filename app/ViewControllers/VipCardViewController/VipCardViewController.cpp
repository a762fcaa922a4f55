/*
 * Shows the bound card in a one-row table whose header carries the picture and whose footer
 * carries the note. The controller answers the table's questions itself and reads the number from
 * the model when a row is requested. A tap leads to the binding form, and nothing is changed here.
 */
#include "ViewControllers/VipCardViewController/VipCardViewController.h"

#include "KvrNestUtility.h"
#include "PhoneNumber.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kVipCardHeaderHeight = 315;
constexpr double kVipCardImageTop = 60;
constexpr ui::Size kVipCardImageSize{190, 110};
constexpr ui::Size kVipCardNoteSize{250, 60};
constexpr double kVipCardNoteTop = 6;
// This English sentence is the lookup key for the translated note, so rewording it here alone
// would break the lookup.
constexpr char kVipCardNoteKey[] =
    "Note: only supports some stores membership card binding, the subsequent will support all store membership card binding";

} // namespace

void VipCardViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("VipBinding"));
    tableView_ = settingslook::table(*this);
    tableView_->setTableHeaderView(makeHeaderView());
    tableView_->setTableFooterView(makeFootView());
    view()->addSubview(tableView_);
}

// The table is placed again on each layout pass, so it follows changes in the bars. It must
// already exist, which viewDidLoad ensures.
void VipCardViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    settingslook::placeBelowBars(*this, *tableView_);
}

std::shared_ptr<ui::View> VipCardViewController::makeHeaderView()
{
    const double width = ui::Screen::main().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kVipCardHeaderHeight});
    auto imageView = std::make_shared<ui::ImageView>(ui::Image::named("bind_card"));
    // On a 375-point screen the picture starts at x 92.5 and covers y 60 to 170; the rest of the
    // 315-point header stays empty.
    imageView->setFrame({(width - kVipCardImageSize.width) / 2, kVipCardImageTop, kVipCardImageSize.width, kVipCardImageSize.height});
    header->addSubview(imageView);
    return header;
}

std::shared_ptr<ui::View> VipCardViewController::makeFootView()
{
    const double width = ui::Screen::main().bounds().width();
    // The height is the 6-point gap plus the 60-point label, so the label ends exactly at the
    // footer's edge.
    auto foot = std::make_shared<ui::View>(ui::Rect{0, 0, width, kVipCardNoteTop + kVipCardNoteSize.height});
    auto wainLabel = std::make_shared<ui::Label>();
    wainLabel->setText(localizedString(kVipCardNoteKey));
    wainLabel->setFont(ui::Font::systemFont(12));
    wainLabel->setTextAlignment(ui::TextAlignment::Center);
    // Zero lifts the line limit, letting the note wrap within its 250 points.
    wainLabel->setNumberOfLines(0);
    wainLabel->setTextColor(ui::Color::rgb(118, 118, 118));
    wainLabel->setFrame({(width - kVipCardNoteSize.width) / 2, kVipCardNoteTop, kVipCardNoteSize.width, kVipCardNoteSize.height});
    foot->addSubview(wainLabel);
    return foot;
}

std::shared_ptr<ui::TableViewCell> VipCardViewController::cellForRow(ui::TableView& table, ui::IndexPath)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    // Style, arrow and fonts are set only on a new cell; the texts are set on each call because a
    // reused cell still holds its old ones.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
        cell->setAccessoryView(settingslook::arrowView());
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        cell->detailTextLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    }
    cell->textLabel()->setText(localizedString("Binding membership number"));
    // The session keeps a missing card number as empty text: it shows no number.
    const std::string number = model_ ? model_->vipCardNumberText() : "";
    // An empty number bypasses the mask, which would otherwise leave a lone "*". A number such as
    // 12345678 shows as "*5678".
    cell->detailTextLabel()->setText(number.empty() ? "" : maskedCardNumber(number));
    return cell;
}

void VipCardViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Without a navigation controller the tap only clears the selection. The form is created
    // without this screen's model.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<ModifyVipViewController>(), true);
}

} // namespace kvr
