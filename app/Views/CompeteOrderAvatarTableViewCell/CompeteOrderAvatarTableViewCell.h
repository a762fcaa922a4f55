#pragma once
// The customer row at the top of an order's grab detail: the buyer's avatar, zodiac sign and age
// (blue for a man, pink otherwise), and a white strip "评论" with the buyer's average score that
// leads to the ratings the buyer has received (its arrow shows only when there are any).
#include "Models/CompeteOrder.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class CompeteOrderAvatarTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kAvatarSide = 70;
    static constexpr double kRateViewHeight = 50;

    CompeteOrderAvatarTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configureWithCompeteOrder(const CompeteOrder& order);
    void avatarImageViewTapAction();
    void rateViewTapAction();

    std::function<void(const std::shared_ptr<ui::ImageView>& avatar)> photoImageViewTapActionBlock;
    std::function<void()> rateViewTapActionBlock;

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const std::shared_ptr<ui::View>& rateView() const { return rateView_; }
    const ui::LabelPtr& rateStaticLabel() const { return rateStaticLabel_; }
    const ui::ButtonPtr& rateButton() const { return rateButton_; }
    const std::shared_ptr<ui::ImageView>& accessoryImageView() const { return accessoryImageView_; }

    void layoutSubviews() override;

private:
    /// Lays the row out, ending with the rating strip.
    void addConstraints();
    /// Places the score next to the arrow, or at the right edge without ratings.
    void layoutRateView();

    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr ageLabel_;
    std::shared_ptr<ui::View> rateView_;
    ui::LabelPtr rateStaticLabel_;
    ui::ButtonPtr rateButton_;
    std::shared_ptr<ui::ImageView> accessoryImageView_;
};

} // namespace kvr
