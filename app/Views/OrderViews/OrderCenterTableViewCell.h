#pragma once
// One order in either order list: a status line (with the rating stars of a rated order), the other
// party's avatar, the begin time with the duration, the place, the category icon and, for an order
// with an amount, a fee line with up to two action buttons.
//
// The buyer list fills the row from a `PlayOrderViewModel`, the god list from a
// `GodPlayOrderViewModel`; each side turns the order's status and server flags into its own texts,
// colours and buttons. A button tap is reported through the callback its current title names; the
// row does no work of its own. Every configuration sets every text, colour, star and button again,
// so a reused row keeps nothing of its previous order. Row heights come from the view models.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class OrderCenterTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "cell";
    static constexpr char kAppealTitle[] = "申诉订单";
    static constexpr char kOrderAgainTitle[] = "再次下单";
    static constexpr char kCompleteTitle[] = "完成订单";
    static constexpr char kRateGodTitle[] = "评价大神";
    static constexpr char kRefuseTitle[] = "拒绝订单";
    static constexpr char kConfirmTitle[] = "确定订单";
    static constexpr char kRateBuyerTitle[] = "评价用户";
    /// Width and height of one rating star.
    static constexpr double kStarSide = 20;

    explicit OrderCenterTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                      std::string reuseIdentifier = kReuseIdentifier);

    /// The buyer list's row.
    void configWithPlayOrderViewModel(std::shared_ptr<PlayOrderViewModel> model);
    /// The god list's row.
    void configWithGodPlayOrderViewModel(std::shared_ptr<GodPlayOrderViewModel> model);

    std::shared_ptr<PlayOrderViewModel> playOrderViewModel;
    std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel;

    // The buyer's callbacks.
    std::function<void()> shensuOrderActionBlock;
    std::function<void()> againOrderActionBlock;
    std::function<void()> finishOrderActionBlock;
    std::function<void()> rateOrderActionBlock;
    void setShensuOrderActionBlock(std::function<void()> block) { shensuOrderActionBlock = std::move(block); }
    void setAgainOrderActionBlock(std::function<void()> block) { againOrderActionBlock = std::move(block); }
    void setFinishOrderActionBlock(std::function<void()> block) { finishOrderActionBlock = std::move(block); }
    void setRateOrderActionBlock(std::function<void()> block) { rateOrderActionBlock = std::move(block); }
    // The god's callbacks, given the tapped button.
    using ButtonAction = std::function<void(ui::Button&)>;
    ButtonAction rejectOrderActionBlock;
    ButtonAction confirmOrderActionBlock;
    ButtonAction godRateBuyerActionBlock;
    void setRejectOrderActionBlock(ButtonAction block) { rejectOrderActionBlock = std::move(block); }
    void setConfirmOrderActionBlock(ButtonAction block) { confirmOrderActionBlock = std::move(block); }
    void setGodRateBuyerActionBlock(ButtonAction block) { godRateBuyerActionBlock = std::move(block); }

    void shensuOrAgainOrderButtonAction();
    void finishOrderOrRateButtonAction();

    const ui::LabelPtr statusLabel;
    const std::shared_ptr<RtStarRating> rtStarRating;
    const std::shared_ptr<ui::View> topLine;
    const std::shared_ptr<ui::View> bottomLine;
    const ui::ImageViewPtr avatarImageView;
    const ui::LabelPtr timeLabel;
    const ui::LabelPtr addressLabel;
    const ui::ImageViewPtr modeImg;
    const ui::LabelPtr feiyong;
    const ui::LabelPtr fee;
    const ui::ButtonPtr shensuOrAgainOrderButton;
    const ui::ButtonPtr finishOrderOrRateButton;

private:
    void buildLayout();
    /// The texts and colours both sides start from.
    void resetLook();
    void showStatus(const std::string& text, const ui::Color& colour);
    /// Shows `score` rounded up as whole stars.
    void showStars(const std::string& score);
    void applyBuyerButtonRule(const PlayOrderViewModel& model);
    /// "再次下单" alone stands at the right edge, else the left button sits beside the right one.
    void placeLeftButton();
};

} // namespace kvr
