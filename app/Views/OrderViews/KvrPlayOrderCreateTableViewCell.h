#pragma once
// The row of an order notice in the order-status channel: the notice's time above a white card with
// a one-word title and the notice's text (two lines at most), the other party's avatar, the order's
// category, begin time with duration, place and distance, and on the right either the round
// take-order image with its pulsing ring and the price, or a status stamp.
//
// Four layouts: a new order for the god (`configWithViewModel`), a later move seen by the god
// (`godOrderConfigWithViewModel`), one seen by the buyer (`buyerOrderConfigWithViewModel`) and an
// ended published order (`orderAutoCancelConfigWithViewModel`). Every configuration lays the views
// out again and leaves at most one tap action on the ring (take the order) and one on the stamp
// (complete or rate), those of the layout now shown; a notice kind a layout does not list hides the
// stamp. `isComplete` is false only while the ring waits for the god's tap: the channel's pulse
// drives only those rows.
#include "Views/OrderViews/KvrMessagePlayOrderViewModel.h"

#include "ui/CircularProgressView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class KvrPlayOrderCreateTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "PlayOrderCellId";
    /// The ring's full value.
    static constexpr double kRingMaximum = 60;

    explicit KvrPlayOrderCreateTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                             std::string reuseIdentifier = kReuseIdentifier);

    /// The height of a notice row with `context`: the text's height in the 13-pt system font at
    /// the screen width − 88 (one line of "哈哈" for an empty text), plus 142.5.
    static double rowHeight(const std::string& context);

    /// Lays every view out again; `detailText` decides where the rule under the text sits.
    void configUIConstrainWithDetailText(const std::string& detailText);
    void configWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model);
    void godOrderConfigWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model);
    void buyerOrderConfigWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model);
    void orderAutoCancelConfigWithViewModel(const std::shared_ptr<KvrMessagePlayOrderViewModel>& model);

    void takeOrderAction();
    void completeOrderAction();
    void evaluateOrderAction();

    std::function<void()> takeOrderBlock;
    std::function<void()> completeOrderBlock;
    std::function<void()> evaluateOrderBlock;
    void setTakeOrderBlock(std::function<void()> block) { takeOrderBlock = std::move(block); }
    void setCompleteOrderBlock(std::function<void()> block) { completeOrderBlock = std::move(block); }
    void setEvaluateOrderBlock(std::function<void()> block) { evaluateOrderBlock = std::move(block); }

    bool isComplete() const { return isComplete_; }
    /// The stamp image shown, none while the stamp is hidden.
    std::string stampName() const;

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const ui::LabelPtr playOrderTitleLabel;
    const ui::LabelPtr playOrderDetailLabel;
    const std::shared_ptr<ui::View> horizantalLine;
    const ui::ImageViewPtr playOrderAvatarIamgeView;
    const ui::ImageViewPtr catImageView;
    const ui::LabelPtr categoryNameLabel;
    const ui::LabelPtr createTimeLabel;
    const ui::LabelPtr storeLabel;
    const ui::LabelPtr distanceLabel;
    const ui::LabelPtr priceLabel;
    const ui::ImageViewPtr competeImageView;
    const std::shared_ptr<ui::CircularProgressView> mbCircularProgressBarView;
    const ui::ImageViewPtr statusImageView;

private:
    enum class StampAction { none, complete, evaluate };

    /// The god's and the buyer's layouts alike: no ring, the stamp shown, the notice's text.
    void partyLayout(const KvrMessagePlayOrderViewModel& model, const std::string& avatar, const std::string& title);
    void fillCommon(const KvrMessagePlayOrderViewModel& model);
    void showRing(bool shown);
    void showStamp(const std::string& name, StampAction action = StampAction::none);
    void placeDistance();

    bool isComplete_ = false;
    bool ringTakesOrder_ = false;
    StampAction stampAction_ = StampAction::none;
};

} // namespace kvr
