#pragma once
// One published order in the god's grab list: a date line, and under it a white card with the
// buyer's avatar, the category, the place, the time and length of the play and the distance. The
// card's right column tells the god where he stands: an open order shows its fee above a pulsing
// ring marked "抢" (a tap on the ring grabs it), any other a state word. The list sets the height
// (120 pt, 105 pt under an empty date line), pulses the rings of open rows and supplies the grab.
//
// Every configuration sets every text, the state column, `isComplete` and the layout again, so a
// reused row keeps nothing of its previous order but the ring's pulse value.
#include "Models/CompeteOrder.h"

#include "ui/CircularProgressView.h"
#include "ui/Color.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

/// How a row shows an order's (`status`, `request_status`): the state word, its colour, and whether
/// the order is open for grabbing (ring and fee shown).
struct CompeteOrderRowState {
    std::string word;
    ui::Color colour;
    bool isComplete = false;

    static CompeteOrderRowState of(const CompeteOrder& order);
};

class CompeteOrderTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CompeteOrderCellID";
    static constexpr double kCardHeight = 90;
    /// The ring's full value.
    static constexpr double kProgressMaximum = 60;

    CompeteOrderTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// Fills the row; `lastDateString` is the `create_time` of the row above, "" for the first row.
    void configureWithCompeteOrder(const CompeteOrder& order, const std::string& lastDateString);
    /// Lays the row out for `order` (the state column already set).
    void setupConstrainWithCompeteOrder(const CompeteOrder& order);
    /// A tap on the ring: runs `competeProgressViewTapBlock` when set.
    void competeProgressViewTapAction();

    bool isComplete() const { return isComplete_; }
    std::function<void()> competeProgressViewTapBlock;

    const ui::LabelPtr& dateTimeLabel() const { return dateTimeLabel_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<ui::ImageView>& catImageView() const { return catImageView_; }
    const ui::LabelPtr& catLabel() const { return catLabel_; }
    const ui::LabelPtr& storeLabel() const { return storeLabel_; }
    const ui::LabelPtr& timeLabel() const { return timeLabel_; }
    const ui::LabelPtr& distanceLabel() const { return distanceLabel_; }
    const ui::LabelPtr& priceLabel() const { return priceLabel_; }
    const ui::LabelPtr& competeLabel() const { return competeLabel_; }
    const std::shared_ptr<ui::CircularProgressView>& competeProgressView() const { return competeProgressView_; }

    void layoutSubviews() override;

private:
    ui::LabelPtr dateTimeLabel_;
    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<ui::ImageView> avatarImageView_;
    std::shared_ptr<ui::ImageView> catImageView_;
    ui::LabelPtr catLabel_;
    ui::LabelPtr storeLabel_;
    ui::LabelPtr timeLabel_;
    ui::LabelPtr distanceLabel_;
    ui::LabelPtr priceLabel_;
    ui::LabelPtr competeLabel_;
    std::shared_ptr<ui::CircularProgressView> competeProgressView_;
    bool isComplete_ = false;
    bool distanceAfterPlace_ = false;
};

} // namespace kvr
