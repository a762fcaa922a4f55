/*
 * Builds the card's views once, fills them for each notice and places them by hand. The
 * constructor sets up everything that does not depend on the notice, so a reused cell needs only
 * the configure call. That call sets the texts, hides or shows the entry and asks for a new
 * layout. layoutSubviews then works from top to bottom, because the entry's position follows from
 * the measured text height.
 */
#include "ViewControllers/MessageOfficialNotifyViewController/OfficialNotifyTableViewCell.h"

#include "Models/Caches/NoticeChannelArchive.h"
#include "Resources/LocalizedString.h"

#include "ui/GestureRecognizer.h"
#include "ui/Image.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kOfficialCardInset = 12;

} // namespace

OfficialNotifyTableViewCell::OfficialNotifyTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel_(std::make_shared<ui::Label>()),
      announcementDetailView_(std::make_shared<ui::View>()),
      announcementLabel_(std::make_shared<ui::Label>()),
      entranceView_(std::make_shared<ui::View>()),
      separateLineView_(std::make_shared<ui::View>()),
      entranceLabel_(std::make_shared<ui::Label>()),
      entranceImageView_(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::white(0.973));

    timeLabel_->setFont(ui::Font::systemFont(12));
    timeLabel_->setTextColor(ui::Color::grayColor());
    timeLabel_->setTextAlignment(ui::TextAlignment::Center);
    timeLabel_->setBackgroundColor(ui::Color::white(0.973));

    announcementDetailView_->setBackgroundColor(ui::Color::whiteColor());
    announcementDetailView_->setBorderWidth(0.5);
    announcementDetailView_->setBorderColor(ui::Color::white(0.898));
    announcementDetailView_->setCornerRadius(5);
    // Clipping keeps the entry's square white corners inside the card's rounded ones.
    announcementDetailView_->setClipsToBounds(true);

    announcementLabel_->setFont(ui::Font::systemFont(14));
    announcementLabel_->setTextColor(ui::Color::grayColor());
    // Zero lifts the line limit, so a long text wraps and the row grows with it.
    announcementLabel_->setNumberOfLines(0);

    entranceView_->setBackgroundColor(ui::Color::whiteColor());
    // The recognizer belongs to a view the cell itself holds, so a shared pointer to the cell here
    // would keep the cell alive for good.
    entranceView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { selectJumpToNotifyDetailsAction(); }));
    separateLineView_->setBackgroundColor(ui::Color::white(0.898));
    entranceLabel_->setFont(ui::Font::systemFont(14));
    entranceLabel_->setTextColor(ui::Color::grayColor());

    contentView()->addSubview(timeLabel_);
    contentView()->addSubview(announcementDetailView_);
    announcementDetailView_->addSubview(announcementLabel_);
    announcementDetailView_->addSubview(entranceView_);
    entranceView_->addSubview(separateLineView_);
    entranceView_->addSubview(entranceLabel_);
    entranceView_->addSubview(entranceImageView_);
}

void OfficialNotifyTableViewCell::configWithMessageOfficialNotifyViewModel(const MessageOfficialNotifyViewModel& card)
{
    // The card's stored create_time dates from the day the card was built, so the text is asked
    // for anew here.
    timeLabel_->setText(shownNoticeTime(card));
    announcementLabel_->setText(card.msg.value_or(""));
    entranceLabel_->setText(localizedString("Check Now"));
    // Set on every call, both ways, because a reused cell may have shown a notice of the other
    // kind. A missing link counts as an empty one.
    entranceView_->setHidden(card.link_url.value_or("").empty());
    setNeedsLayout();
}

void OfficialNotifyTableViewCell::selectJumpToNotifyDetailsAction()
{
    if (selectJumpToNotifyDetailsActionBlock)
        selectJumpToNotifyDetailsActionBlock();
}

void OfficialNotifyTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    timeLabel_->setFrame({{0, 0}, {bounds.width(), kTimeHeight}});
    const double cardWidth = std::max(0.0, bounds.width() - 2 * kOfficialCardInset);
    // The limits at zero keep sizes from turning negative while the cell is still smaller than its
    // insets. At 375 by 143 points the card is 351 wide and 103 high.
    announcementDetailView_->setFrame({{kOfficialCardInset, kTimeHeight}, {cardWidth, std::max(0.0, bounds.height() - kTimeHeight)}});
    const double textWidth = std::max(0.0, cardWidth - 2 * kOfficialCardInset);
    const double textHeight = announcementLabel_->sizeThatFits({textWidth, 0}).height;
    announcementLabel_->setFrame({{kOfficialCardInset, kOfficialCardInset}, {textWidth, textHeight}});
    const double entranceHeight = MessageOfficialNotifyViewModel::kEntranceHeight;
    // With a text 34 points high the entry starts at 12 + 34 + 12 = 58 and ends at 58 + 45 = 103,
    // the bottom of that card. The frame is set for a hidden entry too.
    entranceView_->setFrame({{0, kOfficialCardInset + textHeight + kOfficialCardInset}, {cardWidth, entranceHeight}});
    separateLineView_->setFrame({{0, 0}, {cardWidth, 0.5}});
    const double labelHeight = entranceLabel_->sizeThatFits({0, 0}).height;
    entranceLabel_->setFrame({{kOfficialCardInset, (entranceHeight - labelHeight) / 2}, {textWidth, labelHeight}});
    // The arrow ends 24 points before the card's right edge and is centred in height: in a card
    // 351 wide it sits at x 318, y 14.5.
    entranceImageView_->setFrame({{cardWidth - 24 - 9, (entranceHeight - 16) / 2}, {9, 16}});
}

} // namespace kvr
