#pragma once
// One sub-category on the map's category bar: its round 30 x 30 icon over its name (10 pt, dark
// grey, the theme colour when selected or highlighted). Selecting it loads the selected icon, and
// deselecting it the normal one.
#include "Models/CategoryModels.h"

#include "ui/Button.h"
#include "ui/ImageView.h"

#include <memory>

namespace kvr {

class MapCategoryButton : public ui::Button {
public:
    static constexpr double kIconSide = 30;
    static constexpr double kIconTop = 12;

    /// `initWithFrame:withCategory:`.
    MapCategoryButton(ui::Rect frame, std::shared_ptr<SubCityCategory> category);

    const std::shared_ptr<SubCityCategory>& category() const { return category_; }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }

    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    void loadIcon(const std::optional<std::string>& url);

    std::shared_ptr<SubCityCategory> category_;
    std::shared_ptr<ui::ImageView> icon_;
};

} // namespace kvr
