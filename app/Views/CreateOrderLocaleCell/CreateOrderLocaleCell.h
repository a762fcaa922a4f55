#pragma once
// The place row of the order screens: a title on the left, the chosen place's name on the right,
// and either the screen's accessory arrow or, when the screen offers favourite places, a separator
// and the favourite button ("favourite_order") at the right edge. The screen fills the texts and
// colours and calls configUIShouldUseFavoriteButton each time it fills the row; the button runs
// `selectFavoriteBlock`.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class CreateOrderLocaleCell final : public ui::TableViewCell {
public:
    static constexpr double kFavoriteButtonWidth = 50;

    CreateOrderLocaleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const ui::LabelPtr& subTitle() const { return subTitle_; }
    const ui::ButtonPtr& favouriteButton() const { return favouriteButton_; }
    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }
    std::function<void()> selectFavoriteBlock;
    void setSelectFavoriteBlock(std::function<void()> block) { selectFavoriteBlock = std::move(block); }

    /// Lays the row out with or without the favourite button; the constraints are made anew.
    void configUIShouldUseFavoriteButton(bool useFavoriteButton);
    void favouriteButtonAction();

private:
    ui::LabelPtr titleLabel_;
    ui::LabelPtr subTitle_;
    ui::ButtonPtr favouriteButton_;
    std::shared_ptr<ui::View> lineView_;
};

} // namespace kvr
