#include "ViewControllers/ModifyVipViewController/ModifyVipTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kInset = 15;
constexpr double kLabelTop = 16;
constexpr double kLabelWidth = 100;

} // namespace

ModifyVipTableViewCell::ModifyVipTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    setClipsToBounds(true);
    contentView()->setClipsToBounds(true);
}

const std::shared_ptr<ui::Label>& ModifyVipTableViewCell::staticLabel()
{
    if (!staticLabel_) {
        staticLabel_ = std::make_shared<ui::Label>();
        staticLabel_->setTextColor(ui::Color::white(0.29));
        staticLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
        contentView()->addSubview(staticLabel_);
    }
    return staticLabel_;
}

const std::shared_ptr<ui::TextField>& ModifyVipTableViewCell::textField()
{
    if (!textField_) {
        textField_ = std::make_shared<ui::TextField>();
        textField_->setFont(KvrNestUtility::getFontForDeviceSize());
        textField_->textAlignment = ui::TextAlignment::Right;
        contentView()->addSubview(textField_);
    }
    return textField_;
}

void ModifyVipTableViewCell::configWithModifyVipViewModel(const ModifyVipViewModel&, ui::IndexPath)
{
    staticLabel();
    textField();
    setNeedsLayout();
}

void ModifyVipTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double labelHeight = staticLabel()->sizeThatFits({kLabelWidth, content.height()}).height;
    staticLabel_->setFrame({kInset, kLabelTop, kLabelWidth, labelHeight});
    const double fieldWidth = ui::Screen::main().bounds().width() / 2;
    const double fieldHeight = textField()->sizeThatFits({fieldWidth, content.height()}).height;
    textField_->setFrame({content.width() - kInset - fieldWidth, kLabelTop + labelHeight / 2 - fieldHeight / 2, fieldWidth, fieldHeight});
}

} // namespace kvr
