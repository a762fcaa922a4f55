#pragma once
// The rating row of an order: the buyer's rating of the god (origin 1) or the god's rating of the
// buyer (origin 2) with its stars and text, or
// the entry of a new rating with a submit button. The owner can hide the star row and the submit
// button; the submit button and a change of the stars run their blocks only when set.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/OrderViews/PlayOrderViewModel.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class CommentDetailTableViewCell : public ui::TableViewCell {
public:
    explicit CommentDetailTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                        std::string reuseIdentifier = {});

    /// Shows the buyer's rating of the god; `origin` 1 is the buyer's view of it.
    void configWithPlayOrderViewModel(const PlayOrderViewModel& model, int origin);
    /// Shows the god's rating of the buyer; `origin` 2 is the god's view of it.
    void configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model, int origin);
    void hiddenCommentStarRatingWith(bool hidden);
    void hiddenCommentConfirmButtonAndShensuButtonWith(bool hidden);

    std::function<void(const std::string& text)> submitButtonActionBlock;
    std::function<void(float rating)> commentLevelChangeActionBlock;

    const std::shared_ptr<RtStarRating> starRating;
    const ui::LabelPtr contentLabel;
    const ui::ButtonPtr submitButton;
};

} // namespace kvr
