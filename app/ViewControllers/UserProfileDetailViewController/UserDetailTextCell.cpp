/*
 * Draws a family of rows that each pair a caption with one value, all driven by a Layout that the
 * subclass hands to the constructor. A subclass's config method passes its text to showValue,
 * which sets up both labels and asks for a layout. layoutSubviews then places the caption first,
 * because a centred value takes its position from the caption's middle. The layout never changes
 * after construction, so a reused cell keeps its caption and offsets and only its text is
 * replaced.
 */
#include "ViewControllers/UserProfileDetailViewController/UserDetailTextCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kUserDetailTextTop = 8;
constexpr double kUserDetailTextRight = 8;
constexpr double kUserDetailTextCaptionLeft = 14;
constexpr double kUserDetailTextValueLeft = 75;
constexpr double kUserDetailTextFontSize = 15;

/// Caption and value centred on the row, the separator out of sight.
UserDetailTextCell::Layout userDetailCentredLayout(const char* captionKey, double wrapWidth, bool hasRightEdge)
{
    // The values go in by position, so a field added to or moved within Layout shifts them here
    // and in the signature and city constructors too.
    return {captionKey, ui::Font::systemFont(kUserDetailTextFontSize), kUserDetailTextCaptionLeft, kUserDetailTextValueLeft,
            kUserDetailTextFontSize, true, wrapWidth, hasRightEdge, true};
}

} // namespace

UserDetailTextCell::UserDetailTextCell(ui::TableViewCellStyle style, std::string reuseIdentifier, Layout layout)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      layout_(std::move(layout)),
      staticLabel_(std::make_shared<ui::Label>()),
      valueLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    if (layout_.hidesSeparator)
        separatorInset = {0, ui::Screen::main().bounds().width(), 0, 0};
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(valueLabel_);
}

void UserDetailTextCell::showValue(const std::string& text)
{
    staticLabel_->setFont(layout_.captionFont);
    staticLabel_->setTextColor(ui::Color::lightGrayColor());
    staticLabel_->setText(localizedString(layout_.captionKey));
    valueLabel_->setFont(ui::Font::systemFont(layout_.valueFontSize));
    valueLabel_->setText(text);
    // One width decides two things: above 0 it is the wrapping width and lifts the line limit, at
    // 0 the value stays on one line.
    const bool wraps = layout_.wrapWidth > 0;
    valueLabel_->setNumberOfLines(wraps ? 0 : 1);
    if (wraps)
        valueLabel_->setPreferredMaxLayoutWidth(layout_.wrapWidth);
    setNeedsLayout();
}

void UserDetailTextCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double caption = KvrNestUtility::widthForString(staticLabel_->text(), layout_.captionFont);
    const double captionHeight = staticLabel_->sizeThatFits({caption, 0}).height;
    const double captionTop = layout_.centred ? (content.height() - captionHeight) / 2 : kUserDetailTextTop;
    staticLabel_->setFrame({layout_.captionLeft, captionTop, caption, captionHeight});

    // With a right edge the value fills what the row leaves: a 320-point row with the value at 75
    // gives 320 - 75 - 8 = 237. The lower bound of 0 keeps a row that is still narrower than its
    // margins from getting a negative width.
    const double width = layout_.hasRightEdge ? std::max(0.0, content.width() - layout_.valueLeft - kUserDetailTextRight)
                                              : valueLabel_->sizeThatFits({layout_.wrapWidth, 0}).width;
    // Measured only now, at the final width, because the number of wrapped lines depends on it.
    const double height = valueLabel_->sizeThatFits({width, 0}).height;
    // In a 60-point row a caption 18 high starts at 21 and has its middle at 30, so a value 36
    // high starts at 12.
    const double top = layout_.centred ? captionTop + captionHeight / 2 - height / 2 : kUserDetailTextTop;
    valueLabel_->setFrame({layout_.valueLeft, top, width, height});
}

// Written out in full because this row keeps its separator, which userDetailCentredLayout would
// hide. The wrap width of the screen less 83 equals the right-edge width in layoutSubviews as long
// as the content is as wide as the screen.
UserDetailSignatureCell::UserDetailSignatureCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : UserDetailTextCell(style, std::move(reuseIdentifier),
                         {"Signature", ui::Font::systemFont(kUserDetailTextFontSize), kUserDetailTextCaptionLeft,
                          kUserDetailTextValueLeft, kUserDetailTextFontSize, true,
                          ui::Screen::main().bounds().width() - kUserDetailTextRight - kUserDetailTextValueLeft, true, false})
{
}

void UserDetailSignatureCell::configWithUserDetailViewModel(const UserDetailViewModel& model)
{
    showValue(model.signatureText);
}

UserDetailHobbyCell::UserDetailHobbyCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : UserDetailTextCell(style, std::move(reuseIdentifier), userDetailCentredLayout("Hobby", 0, true))
{
}

UserDetailJobCell::UserDetailJobCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : UserDetailTextCell(style, std::move(reuseIdentifier), userDetailCentredLayout("Job", 0, false))
{
}

// Without a right edge the label is only as wide as its wrapped text; on a 320-point screen the
// lines wrap at 212.
UserDetailSchoolCell::UserDetailSchoolCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : UserDetailTextCell(style, std::move(reuseIdentifier),
                         userDetailCentredLayout("School", ui::Screen::main().bounds().width() - 100 - 8, false))
{
}

UserDetailCityCell::UserDetailCityCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : UserDetailTextCell(style, std::move(reuseIdentifier),
                         {"City", KvrNestUtility::getFontForDeviceSize(), 10, 100, 14, false, 0, true, true})
{
}

} // namespace kvr
