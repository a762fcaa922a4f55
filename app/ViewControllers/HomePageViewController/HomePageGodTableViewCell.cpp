/*
 * Passes a view model's texts and pictures to `GodRowViews`, which puts its views in the content
 * view and places them by the row's width.
 */
#include "ViewControllers/HomePageViewController/HomePageGodTableViewCell.h"

namespace kvr {

HomePageGodTableViewCell::HomePageGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), views_(*contentView())
{
}

void HomePageGodTableViewCell::configWithHomePageGodViewModel(const HomePageGodViewModel& model)
{
    // A model without a god, or a god without a gender, gives an empty gender instead of a null
    // access.
    const auto gender = model.homePageGod ? model.homePageGod->gender.value_or("") : std::string();
    views_.fill({model.avatarURL, model.nicknameText, model.distanceAndTimeText, model.ageAndConstellationText, gender,
                 model.commentRateText, model.orderCountText, model.godIconsArray});
    setNeedsLayout();
    layoutIfNeeded();
}

void HomePageGodTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    views_.layout(contentView()->bounds().width());
}

} // namespace kvr
