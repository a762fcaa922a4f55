/*
 * Fills and places a row of two labels, a light grey caption and a school that may run over
 * several lines. showSchool sets texts and fonts and then only asks for a layout; layoutSubviews
 * measures both labels and centres each on the row. Both steps take the wrap width from the screen
 * and not from the row, so they agree even before the row has its final size.
 */
#include "ViewControllers/UserProfileDetailViewController/UserDetailSchoolCell.h"

#include "Resources/LocalizedString.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kSchoolCaptionLeft = 14;
constexpr double kSchoolValueLeft = 75;
// Taken off the screen width to get the width at which the school wraps: a 320-point screen leaves
// 212, so wrapped lines that start at 75 reach 287.
constexpr double kSchoolWrapMargin = 100 + 8;

} // namespace

UserDetailSchoolCell::UserDetailSchoolCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      staticLabel_(std::make_shared<ui::Label>()),
      schoolLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    // A left inset of a whole screen width moves the separator out of the row.
    separatorInset = {0, ui::Screen::main().bounds().width(), 0, 0};
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(schoolLabel_);
}

void UserDetailSchoolCell::showSchool(const std::string& school)
{
    staticLabel_->setFont(ui::Font::systemFont(15));
    staticLabel_->setTextColor(ui::Color::lightGrayColor());
    staticLabel_->setText(localizedString("School"));
    schoolLabel_->setFont(ui::Font::systemFont(15));
    schoolLabel_->setText(school);
    schoolLabel_->setNumberOfLines(0);
    schoolLabel_->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - kSchoolWrapMargin);
    setNeedsLayout();
}

void UserDetailSchoolCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double middle = contentView()->bounds().height() / 2;
    const auto caption = staticLabel_->sizeThatFits({0, 0});
    staticLabel_->setFrame({kSchoolCaptionLeft, middle - caption.height / 2, caption.width, caption.height});
    const double wrap = ui::Screen::main().bounds().width() - kSchoolWrapMargin;
    // The height has to be measured at the wrap width, or a long school would count as one line.
    // In a 60-point row the middle is 30, so a school 36 high starts at 12.
    const auto school = schoolLabel_->sizeThatFits({wrap, 0});
    schoolLabel_->setFrame({kSchoolValueLeft, middle - school.height / 2, school.width, school.height});
}

} // namespace kvr
