#pragma once
// The row of a received-coupon notice ("coupon_user_receive"): the notice time above a white card
// with the notice text and a coupon ticket: the kind icon, the coupon's name (with its city) and
// category icon, the description, the validity, the redeem code of a drink coupon, and on the right
// the amount with its use condition. The list gives the row 147 points. Each configuration sets
// every text and colour anew, so a reused row keeps nothing of its last coupon. History mode (a
// used or expired coupon: the strike line, the stamp and a grey category icon) has no host yet.
#include "Views/CouponTableViewCell/CouponViewModel.h"
#include "Views/KvrCommonTableViewCell/KvrMessageViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class KvrCouponTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "couponCellId";
    static constexpr double kRowHeight = 147;

    explicit KvrCouponTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                    std::string reuseIdentifier = kReuseIdentifier);

    /// The kind icon's picture for `model`: "" when the kind shows none.
    static std::string kindImageName(const CouponViewModel& model);
    /// Whether the use-condition line shows, which raises the amount by 10 points.
    static bool showsUseLimit(const CouponViewModel& model);

    void configWithCouponViewModel(const CouponViewModelPtr& model, bool isHistoryCoupon,
                                   const std::shared_ptr<KvrMessageViewModel>& kvrMessage);
    void setupConstrainWithCouponViewModel(const CouponViewModel& model);

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const ui::LabelPtr playOrderTitleLabel;
    const std::shared_ptr<ui::View> horizontalLine;
    const std::shared_ptr<ui::ImageView> iconImageView;
    const std::shared_ptr<ui::ImageView> categoryImageView;
    const ui::LabelPtr categoryLabel;
    const ui::LabelPtr detailLabel;
    const ui::LabelPtr expiredTimeLabel;
    const ui::LabelPtr convertCodeLabel;
    const ui::LabelPtr numberLabel;
    const ui::LabelPtr useLimitLabel;
    const std::shared_ptr<ui::ImageView> dashLineImageView;
    const std::shared_ptr<ui::View> deleteLineView;
    const ui::LabelPtr userdOrExpiredLabel;

private:
    void installFixedConstraints();
    void loadCategoryIcon(const std::string& url, bool mono);

    CouponViewModelPtr shown_;
};

} // namespace kvr
