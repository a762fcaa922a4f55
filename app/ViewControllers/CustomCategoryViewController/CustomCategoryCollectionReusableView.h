#pragma once
// The header of a section of the category editor, in one of three configurations: the subscribed
// section (title, the hint or the "Finish" button), the first category section (the unsubscribed
// title, the "Click to Add" hint, the category's name and a line above) and every later category
// section (only the category's name).
#include "Models/UnsubscribedCityCategory.h"

#include "ui/Button.h"
#include "ui/CollectionViewCell.h"
#include "ui/Label.h"

#include <functional>

namespace kvr {

class CustomCategoryCollectionReusableView : public ui::CollectionReusableView {
public:
    using ConfirmBlock = std::function<void(ui::Button&)>;

    explicit CustomCategoryCollectionReusableView(std::string reuseIdentifier = {});

    void configWithConfirmButtonActionBlock(ConfirmBlock block, bool shouldShowConfirmButton);
    void configWithUnsubscribedCityCategory(const UnsubscribedCityCategory& category, bool isShowTitle);
    void confirmButtonAction(ui::Button& button);
    void layoutSubviews() override;

    const ui::LabelPtr titleLabel;
    const ui::LabelPtr detailLabel;
    const std::shared_ptr<ui::Button> confirmButton;
    const ui::LabelPtr cityCategoryNameLabel;
    const std::shared_ptr<ui::View> lineView;
    ConfirmBlock confirmButtonActionBlock;

private:
    /// Whether the title row is collapsed (a later category section).
    bool titleCollapsed_ = false;
};

} // namespace kvr
