#pragma once
// A user-card message: a white card titled "名片" with the shared user's avatar, nickname, a gender
// badge carrying the age, and a strip of the user's god-category icons. The card is laid over the
// message, without a bubble; a touch that ends on it sends "KvrUserCardTap".
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionMessageContentView.h"

#include "ui/ImageView.h"
#include "ui/Label.h"

namespace kvr {

class KvrUserCardContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    /// Shows the card of a user-card attachment; any other attachment leaves the card as it was.
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;

    const std::shared_ptr<ui::View>& mingpianView() const { return mingpianView_; }
    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }
    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& nicknameLabel() const { return nicknameLabel_; }
    const std::shared_ptr<ui::ImageView>& genderImageView() const { return genderImageView_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const std::shared_ptr<ui::View>& godGamesView() const { return godGamesView_; }
    double mingpianWidth() const { return mingpianWidth_; }

private:
    void showCategoryIcons(const nlohmann::json& icons);

    std::shared_ptr<ui::View> mingpianView_;
    ui::LabelPtr titleLabel_;
    std::shared_ptr<ui::View> lineView_;
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr nicknameLabel_;
    std::shared_ptr<ui::ImageView> genderImageView_;
    ui::LabelPtr ageLabel_;
    std::shared_ptr<ui::View> godGamesView_;
    double mingpianWidth_ = 0;
};

} // namespace kvr
