#pragma once
// One coupon drawn as a ticket: a white card with the kind image on the left, the name, description,
// validity and exchange code in the middle, a dashed divider, the amount on a stub at the right, and a
// stamp turned 45 degrees for used and expired coupons.
//
// Two configurations: the chooser at payment shows a coupon as usable (coloured) or not (grey); the
// coupon lists show it as current (coloured) or history (grey). Each sets anew everything that
// depends on the coupon, so a reused cell carries nothing over. The category icon is loaded from
// "cat_icon"; in a grey look it is turned to greyscale off the main queue and set only while the cell
// still shows the same coupon.
#include "Views/CouponTableViewCell/CouponViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class CouponTableViewCell : public ui::TableViewCell {
public:
    CouponTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The chooser's look: usable (coloured) or not (grey).
    void configWithCouponViewModel(const CouponViewModelPtr& model, bool canUseCoupon);
    /// The lists' look: current (coloured) or history (grey).
    void configWithCouponViewModelIsHistoryCoupon(const CouponViewModelPtr& model, bool isHistoryCoupon);
    /// The variable arrangement of the middle column, by kind and by whether the description
    /// takes two lines at the width W - 184.5.
    void setupConstrainWithCouponViewModel(const CouponViewModel& model);

    /// The kind image of a look (none for kinds without one; kind "4" has one on the lists only).
    static std::string kindImageName(const CouponViewModel& model, bool coloured, bool onList);

    const std::shared_ptr<ui::View> containerView;
    const ui::LabelPtr numberLabel;
    const ui::LabelPtr detailLabel;
    const ui::LabelPtr expiredTimeLabel;
    const ui::LabelPtr useLimitLabel;
    const ui::LabelPtr categoryLabel;
    const ui::ImageViewPtr categoryImageView;
    const ui::ImageViewPtr iconImageView;
    const ui::LabelPtr convertCodeLabel;
    const ui::LabelPtr usedOrExpiredLabel;
    const ui::ImageViewPtr dashLineImageView;
    const std::shared_ptr<ui::View> deleteLineView;

private:
    enum class Look { Coloured, ChooserGrey, ListGrey };

    void buildFixedLayout();
    void applyColours(Look look, bool onList);
    void fillCommonTexts(const CouponViewModel& model, Look look);
    void fillExchangeCode(const CouponViewModel& model, bool coloured);
    void fillAmount(const ui::AttributedString& amount, const std::string& money);
    void loadCategoryIcon(const CouponViewModel& model, bool grey);
    void showCategoryIcon(const CouponViewModelPtr& model, ui::ImagePtr image);

    CouponViewModelPtr shown_;
};

} // namespace kvr
