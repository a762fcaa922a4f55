#pragma once
// The top of a user's profile: the cover across the full width with dark shades along its top and
// bottom edges, the avatar at the lower left and beside it the name with the verification mark, a
// badge in the gender's colour with zodiac sign and age, the distance and last-seen line and the
// signature. The cover is 243 points high on the header's bottom edge, so on a lower header it
// reaches up behind the navigation bar. Taps on the avatar and the cover go to the owner with the
// tapped view.
#include "Models/UserProfileViewModel.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class UserProfileHeaderView : public ui::View {
public:
    using TapBlock = std::function<void(const ui::ImageViewPtr& tapped)>;

    static constexpr double kCoverHeight = 243;

    explicit UserProfileHeaderView(ui::Rect frame);

    const ui::ImageViewPtr& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<ui::View>& topShadowLayerView() const { return topShadowLayerView_; }
    const std::shared_ptr<ui::View>& bottomShadowLayerView() const { return bottomShadowLayerView_; }
    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& nickNameLabel() const { return nickNameLabel_; }
    const ui::LabelPtr& ageLabel() const { return ageLabel_; }
    const ui::LabelPtr& signatureLabel() const { return signatureLabel_; }
    const ui::LabelPtr& distanceAndTimeLabel() const { return distanceAndTimeLabel_; }
    const ui::ImageViewPtr& authImageView() const { return authImageView_; }
    const ui::ImageViewPtr& placeholderTextImageView() const { return placeholderTextImageView_; }

    TapBlock photoImageViewTapActionBlock;
    TapBlock backgroundImageViewTapActionBlock;
    /// The page's love-the-god action; the header holds it but shows no control for it.
    std::function<void()> loveGodBlock;

    void configWithUserProfileViewModel(const UserProfileViewModel& model);
    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);
    /// A black cover, the placeholder avatar and the placeholder text; texts stay as they are.
    void configWithPlaceholder();

    void avatarImageViewTapAction();
    void viewTouchAction();

    /// The name's font: 18 points for short names, smaller for long ones on small screens.
    static ui::Font nickNameFont(const std::string& name);
    /// The name label's width: the name's width + 1, at most the screen width − 160.
    static double nickNameWidth(const std::string& name, const ui::Font& font);

    void layoutSubviews() override;

private:
    struct Fill {
        bool isAuth;
        const std::string& coverURL;
        const std::string& avatarURL;
        const std::string& name;
        const std::string& sign;
        std::string badge;
        ui::Color badgeColour;
        const std::string& distanceAndTime;
    };
    void fill(const Fill& content);

    ui::ImageViewPtr backgroundImageView_;
    std::shared_ptr<ui::View> topShadowLayerView_;
    std::shared_ptr<ui::View> bottomShadowLayerView_;
    ui::ImageViewPtr avatarImageView_;
    ui::LabelPtr nickNameLabel_;
    ui::LabelPtr ageLabel_;
    ui::LabelPtr signatureLabel_;
    ui::LabelPtr distanceAndTimeLabel_;
    ui::ImageViewPtr authImageView_;
    ui::ImageViewPtr placeholderTextImageView_;
    double nickNameWidth_ = 0;
    double badgeWidth_ = 0;
};

} // namespace kvr
