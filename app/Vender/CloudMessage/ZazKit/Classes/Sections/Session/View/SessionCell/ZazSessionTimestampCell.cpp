/*
 * Draws one short line of centred text over a background picture that is fitted to it. The two
 * refresh methods feed the same label from different models, and each only stores its model, sets
 * the text and asks for a new layout. Sizes are worked out in the layout pass, so a text change
 * needs that request for the background to follow.
 */
#include "ZazSessionTimestampCell.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"

namespace kvr {
namespace {

constexpr double kTimestampCellLabelCentreY = 20;

/// A notice row's text: the "msg" of a custom notice's data (empty without one), else the text.
std::string noticeRowText(const svc::im::Message& message)
{
    // Messages of other types show their own text; only custom ones keep it inside the
    // attachment's data.
    if (message.messageType != svc::im::MessageType::Custom)
        return message.text;
    const auto attachment = std::dynamic_pointer_cast<ZIZEDataAttachment>(message.attachment());
    // The data comes with the message, so its shape is checked step by step: a missing object, a
    // missing "msg" or one that is not a string, such as a number, gives an empty text.
    if (!attachment || !attachment->ext.is_object())
        return {};
    const auto msg = attachment->ext.find("msg");
    return msg != attachment->ext.end() && msg->is_string() ? msg->get<std::string>() : std::string();
}

} // namespace

ZazSessionTimestampCell::ZazSessionTimestampCell(ui::TableViewCellStyle /*style*/, std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
    setBackgroundColor(ui::Color::clearColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    timeBGView_ = std::make_shared<ui::ImageView>();
    // The insets keep the picture's edges unstretched while its middle grows with the text. It is
    // added before the label so that the text is drawn on top.
    if (const auto background = zazimage::zaz_imageInKit("icon_session_time_bg"))
        timeBGView_->setImage(background->resizable({8, 20, 8, 20}));
    contentView()->addSubview(timeBGView_);
    timeLabel_ = std::make_shared<ui::Label>();
    timeLabel_->setFont(ui::Font::boldSystemFont(10));
    timeLabel_->setTextColor(ui::Color::whiteColor());
    contentView()->addSubview(timeLabel_);
}

void ZazSessionTimestampCell::refreshData(const std::shared_ptr<ZazTimestampModel>& model)
{
    model_ = model;
    if (model_)
        timeLabel_->setText(ZazKitUtil::showTime(model_->messageTime, true));
    setNeedsLayout();
}

void ZazSessionTimestampCell::refreshKvrMessage(const std::shared_ptr<ZazMessageModel>& model)
{
    kvrMessageModel_ = model;
    if (kvrMessageModel_ && kvrMessageModel_->message())
        timeLabel_->setText(noticeRowText(*kvrMessageModel_->message()));
    setNeedsLayout();
}

void ZazSessionTimestampCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    timeLabel_->sizeToFit();
    timeLabel_->setCenter({bounds().width() / 2, kTimestampCellLabelCentreY});
    // Read after the label is sized and centred, since the background is derived from its final
    // frame: a 40 by 12 label gets a 54 by 16 background, 7 points wider on each side and 2 taller
    // above and below.
    const auto label = timeLabel_->frame();
    timeBGView_->setFrame({label.x() - 7, label.y() - 2, label.width() + 14, label.height() + 4});
}

} // namespace kvr
