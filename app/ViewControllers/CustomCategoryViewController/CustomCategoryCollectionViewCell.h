#pragma once
// One item of the category editor: a sub-category's name in a pill. Four looks: plain (not
// subscribed), subscribed (outside edit mode), edit (subscribed, in edit mode) and fixed (the two
// items that frame the subscribed ones). A long press on the pill reports the pill when it begins;
// the pan on the cell reports every event and runs together with the long press. A fixed item
// reports neither.
#include "Models/CategoryModels.h"

#include "ui/CollectionViewCell.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"

#include <functional>
#include <memory>

namespace kvr {

enum class CustomCategoryCellLook { Plain, Subscribed, Edit, Fixed };

class CustomCategoryCollectionViewCell : public ui::CollectionViewCell {
public:
    using LongPressBlock = std::function<void(ui::View& pressed)>;
    using PanBlock = std::function<void(ui::PanGestureRecognizer& pan)>;

    explicit CustomCategoryCollectionViewCell(std::string reuseIdentifier = {});
    ~CustomCategoryCollectionViewCell() override;

    /// The editor's pill: centred 14-point text in #787777 on one shrinking line, a thin light grey
    /// border, rounded ends, clipped.
    static ui::LabelPtr makeItemLabel();

    void configWithSubCityCategory(const SubCityCategory& subCityCategory, LongPressBlock categoryNameLabelLongPressActionBlock,
                                   PanBlock panActionBlock, bool isHideDeleteButton, bool isSubscribedSubCityCategory);
    /// A fixed item showing `text`; it answers no long press and no pan.
    void configWithUnchangeable(const std::string& text);

    void categoryNameLabelLongPressAction(ui::GestureRecognizer& recognizer);
    void panAction(ui::GestureRecognizer& recognizer);
    /// True when asked about the cell's own pan, so that it runs with the long press and scrolling.
    bool gestureRecognizer(const ui::GestureRecognizer& asked, const ui::GestureRecognizer& other) const;

    CustomCategoryCellLook look() const { return look_; }
    void layoutSubviews() override;

    const ui::LabelPtr categoryNameLabel;
    const std::shared_ptr<ui::PanGestureRecognizer> panGestureRecognizer;
    LongPressBlock categoryNameLabelLongPressActionBlock;
    PanBlock panActionBlock;

private:
    void setLook(CustomCategoryCellLook look);

    std::shared_ptr<ui::LongPressGestureRecognizer> longPressGestureRecognizer_;
    CustomCategoryCellLook look_ = CustomCategoryCellLook::Plain;
};

} // namespace kvr
