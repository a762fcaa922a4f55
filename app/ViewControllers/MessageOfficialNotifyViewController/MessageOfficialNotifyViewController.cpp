/*
 * Connects the official channel's cards to the table on screen. The base class receives the
 * settings that set this channel apart, and viewDidLoad starts it with the cell type and
 * background. The table then asks for a height and a cell by index path, both taken from the card
 * that rowAt gives. A tap travels from the cell's block through openPage to a pushed web page.
 */
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewController.h"

#include "MainTabBarController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "ViewControllers/MessageOfficialNotifyViewController/OfficialNotifyTableViewCell.h"
#include "ViewControllers/MessageOfficialWebViewController/MessageOfficialWebViewController.h"

#include "ui/NavigationController.h"

#include <cmath>

namespace kvr {

MessageOfficialNotifyViewController::MessageOfficialNotifyViewController()
    : NoticeChannelViewController({kArchivePrefix, "official", KvrSystemAccount::OfficialNotice, KvrOfficialNoticeAttachment::kType,
                                   MainTabBarController::kOfficialNotice, "Message.Official Notify"})
{
}

void MessageOfficialNotifyViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    loadChannel<OfficialNotifyTableViewCell>(ui::Color::white(0.973));
}

std::shared_ptr<ui::TableViewCell> MessageOfficialNotifyViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<OfficialNotifyTableViewCell>(
        table.dequeueReusableCell(OfficialNotifyTableViewCell::kReuseIdentifier, path));
    if (!cell)
        cell = std::make_shared<OfficialNotifyTableViewCell>();
    const auto& card = rowAt(path);
    cell->configWithMessageOfficialNotifyViewModel(*card);
    // The block holds the screen weakly, as the screen's own table holds the cell. The card is
    // captured as a shared pointer, so a tap opens the card this cell was set up with.
    cell->selectJumpToNotifyDetailsActionBlock = [weak = weak_from_this(), card] {
        if (auto self = std::static_pointer_cast<MessageOfficialNotifyViewController>(weak.lock()))
            self->openPage(card);
    };
    return cell;
}

void MessageOfficialNotifyViewController::openPage(const std::shared_ptr<MessageOfficialNotifyViewModel>& card)
{
    // Without a navigation controller the tap does nothing. The page takes its own copy of the
    // card.
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<MessageOfficialWebViewController>(*card), true);
}

std::optional<double> MessageOfficialNotifyViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // A height read back from a damaged archive is measured anew.
    const auto& card = *rowAt(path);
    // Zero, negative, NaN and infinite heights all fail this test. The newly measured value is not
    // stored in the card, so such a card is measured on every request.
    if (std::isfinite(card.officialNotifyCellHeight) && card.officialNotifyCellHeight > 0)
        return card.officialNotifyCellHeight;
    return MessageOfficialNotifyViewModel::cellHeight(card.msg.value_or(""), card.link_url.value_or(""));
}

} // namespace kvr
