/*
 * Leaves the name to the base button's title and shows the icon in a separate image view; a null
 * category leaves the title unset and the icon loaded from an empty address.
 */
#include "ViewControllers/IWantMapViewController/MapCategoryButton.h"

#include "Navigation/KvrNavigationController.h"

#include "ui/WebImage.h"

namespace kvr {

MapCategoryButton::MapCategoryButton(ui::Rect frame, std::shared_ptr<SubCityCategory> category)
    : ui::Button(frame), category_(std::move(category)), icon_(std::make_shared<ui::ImageView>())
{
    titleLabel()->setFont(ui::Font::systemFont(10));
    setTitle(category_ ? category_->cat_name : std::nullopt);
    setTitleColor(ui::Color::hex(0x282828));
    setTitleColor(themeColor(), ui::ControlState::Highlighted);
    // The opposite insets move the title 18 down and 1 right without shrinking its area.
    setTitleColor(themeColor(), ui::ControlState::Selected);
    // The name sits under the icon.
    setTitleEdgeInsets({18, 1, -18, -1});
    icon_->setCornerRadius(kIconSide / 2);
    icon_->setClipsToBounds(true);
    addSubview(icon_);
    loadIcon(category_ ? category_->yue_cat_logo_normal : std::nullopt);
}

void MapCategoryButton::setSelected(bool selected)
{
    ui::Button::setSelected(selected);
    if (category_)
        loadIcon(selected ? category_->yue_cat_logo_selected : category_->yue_cat_logo_normal);
}

void MapCategoryButton::loadIcon(const std::optional<std::string>& url)
{
    ui::WebImage::Options fade;
    fade.fadeIn = true;
    ui::WebImage::shared().setImage(*icon_, url.value_or(""), nullptr, nullptr, fade);
}

void MapCategoryButton::layoutSubviews()
{
    // The base class lays out first, then the icon is centred across the width: at width 60, x is
    // (60 - 30) / 2 = 15.
    ui::Button::layoutSubviews();
    icon_->setFrame({{(bounds().width() - kIconSide) / 2, kIconTop}, {kIconSide, kIconSide}});
}

} // namespace kvr
