/*
 * Creates the icon and title of a menu row on first request, which the constructor triggers by
 * adding both to the content view. The constructor sets no constraints, so a row needs a call to
 * config before its parts have a place.
 */
#include "Views/MnpMenuPopover/PopOverCell.h"

namespace kvr {

PopOverCell::PopOverCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
    contentView()->addSubview(menuIconImg());
    contentView()->addSubview(menuName());
}

const std::shared_ptr<ui::ImageView>& PopOverCell::menuIconImg()
{
    if (!menuIconImg_) {
        menuIconImg_ = std::make_shared<ui::ImageView>();
        menuIconImg_->setContentMode(ui::ContentMode::ScaleAspectFit);
    }
    return menuIconImg_;
}

const std::shared_ptr<ui::Label>& PopOverCell::menuName()
{
    if (!menuName_) {
        menuName_ = std::make_shared<ui::Label>();
        menuName_->setFont(ui::Font::systemFont(15));
    }
    return menuName_;
}

void PopOverCell::config()
{
    menuIconImg()->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.top().equalToSuperview().offset(9);
        make.size().equalTo(ui::Size{32, 32});
    });
    // The title hangs on the icon: it starts at 20 + 32 + 7 = 59 pt and shares the icon's centre
    // at 9 + 16 = 25 pt, the middle of a 50-pt menu row.
    const auto& icon = menuIconImg();
    menuName()->remakeConstraints([&icon](ui::ConstraintMaker& make) {
        make.left().equalTo(icon, ui::LayoutAttribute::Right).offset(7);
        make.right().equalToSuperview().offset(-14);
        make.centerY().equalTo(icon);
    });
}

} // namespace kvr
