/*
 * Both labels share one column, and the address hangs from the name's bottom edge, so a name that
 * wraps pushes the address down instead of running into it.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventPOITableViewCell.h"

#include "ui/ConstraintMaker.h"

namespace kvr {
namespace {

constexpr double kEventPoiNameTop = 9;
constexpr double kEventPoiLeft = 53;
constexpr double kEventPoiRight = 40;
constexpr double kEventPoiLineGap = 5;

} // namespace

OrderKvrEventPOITableViewCell::OrderKvrEventPOITableViewCell()
    : playName_(std::make_shared<ui::Label>()), playAddress_(std::make_shared<ui::Label>())
{
    playName_->setTextAlignment(ui::TextAlignment::Right);
    // Zero means no line limit, so a long name wraps in full.
    playName_->setNumberOfLines(0);
    playAddress_->setTextAlignment(ui::TextAlignment::Right);
    playAddress_->setNumberOfLines(0);
    playAddress_->setTextColor(ui::Color::grayColor());
    contentView()->addSubview(playName_);
    contentView()->addSubview(playAddress_);
}

// Remaking replaces a label's earlier constraints, so a repeated call leaves no conflicting ones
// behind. In a content view 320 pt wide the labels span 320 - 53 - 40 = 227 pt.
void OrderKvrEventPOITableViewCell::setupUI()
{
    playName_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(kEventPoiNameTop);
        make.left().equalToSuperview().offset(kEventPoiLeft);
        make.right().equalToSuperview().offset(-kEventPoiRight);
    });
    playAddress_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(playName_, ui::LayoutAttribute::Bottom).offset(kEventPoiLineGap);
        make.left().equalToSuperview().offset(kEventPoiLeft);
        make.right().equalTo(playName_, ui::LayoutAttribute::Right);
    });
}

} // namespace kvr
