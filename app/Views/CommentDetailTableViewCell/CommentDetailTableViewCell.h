#pragma once
// The rating row of a play order, in one of three layouts.
//
// Entry (the rating screens, origin 0): five stars with the word of the chosen level under them, a
// text box ("评价已匿名,请放心填写") and a submit button that stays grey until the first star (a tap
// before it says "请先选择评分星级" and sends nothing). Every star choice reports the whole-star
// score to the owner; submit hands it the text.
// Display (the order details: origin 1 for the buyer's rating, 2 for the god's): the stars of the
// rating given and its text 20 under them; the tag view lies hidden under the stars and no tag is
// shown. Complete-order: only a "完成订单" button.
//
// Filling sets the stars to a stored score above 0 without telling anyone; a score that is empty or
// not a number leaves them as they are. Each side's filling ignores the other side's origin.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"
#include "Views/RateTagView/RateTagView.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"
#include "ui/TextView.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class CommentDetailTableViewCell : public ui::TableViewCell {
public:
    static constexpr unsigned kEntryOrigin = 0;
    static constexpr unsigned kBuyerDisplayOrigin = 1;
    static constexpr unsigned kGodDisplayOrigin = 2;
    static constexpr char kPlaceholder[] = "评价已匿名,请放心填写";
    static constexpr char kFinishOrderTitle[] = "完成订单";

    explicit CommentDetailTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                        std::string reuseIdentifier = {});

    /// The buyer's rating of the god (`rate_content`, `rate_score`); origin 1 shows it read-only.
    void configWithPlayOrderViewModel(const std::shared_ptr<PlayOrderViewModel>& model, unsigned origin);
    /// The god's rating of the buyer (`god_rate_content`, `god_rate_score`); origin 2 shows it read-only.
    void configWithGodPlayOrderViewModel(const std::shared_ptr<GodPlayOrderViewModel>& model, unsigned origin);
    /// Only the "完成订单" button: at the bottom while the order's begin time lies ahead, else 20
    /// above the middle.
    void configCanFinishOrderStatusWithPlayOrderViewModel(const std::shared_ptr<PlayOrderViewModel>& model);
    void hiddenCommentStarRatingWith(bool hidden);
    void hiddenCommentConfirmButtonAndShensuButtonWith(bool hidden);
    void textViewResignFirstResponder();

    /// What the stars report on every touch: a choice (`rating` > 0 turns the submit button on),
    /// handed on to the owner as whole stars.
    void starsSelectionChanged(RtStarRating& control, float rating);
    void submitButtonAction();
    /// The level word of `totalScore`; kept as it is for 0.
    void calculateGameRating();
    /// With `mustChooseTag` the submit button works only while a tag is chosen.
    void changeSubmitButtonState();

    std::function<void(unsigned score)> commentLevelChangeActionBlock;
    std::function<void(const std::string& text)> submitButtonActionBlock;
    void setCommentLevelChangeActionBlock(std::function<void(unsigned)> block) { commentLevelChangeActionBlock = std::move(block); }
    void setSubmitButtonActionBlock(std::function<void(const std::string&)> block) { submitButtonActionBlock = std::move(block); }

    const std::shared_ptr<RtStarRating> commentStarRating;
    const ui::LabelPtr commentLevelLabel;
    const std::array<const char*, 5> commentLevelArray;
    const std::shared_ptr<RateTagView> rateTagView;
    const std::shared_ptr<ui::TextView> commentContentTextView;
    const ui::LabelPtr ratingContentLabel;
    const ui::ButtonPtr submitButton;
    unsigned totalScore = 0;
    bool mustChooseTag = false;
    std::shared_ptr<PlayOrderViewModel> playOrderViewModel;
    std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel;

private:
    void buildEntryLayout();
    /// Shows the rating's text and, for a score above 0, its stars.
    void showRating(const std::optional<std::string>& content, const std::optional<std::string>& score);
    /// The read-only layout of a rating with `tags`.
    void switchToDisplayLayout(const std::vector<std::string>& tags);
    /// The tag view under the stars, `height` high, its centre `leftShift` left of the cell's.
    void placeTagViewUnderStars(double leftShift, double height);
    void enableSubmit(bool enabled);
};

} // namespace kvr
