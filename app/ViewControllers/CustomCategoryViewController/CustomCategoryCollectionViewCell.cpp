/*
 * Shows one sub-category as a pill and passes its gestures on to blocks given by the editor. Each
 * configuration replaces the text, both blocks and the look together, so a reused cell keeps
 * nothing of its former item. The long press sits on the label and the pan on the cell itself; the
 * editor depends on this, as it climbs from the pressed label to its cell and takes the pan's view
 * as the cell.
 */
#include "ViewControllers/CustomCategoryViewController/CustomCategoryCollectionViewCell.h"

#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

namespace kvr {
namespace {

ui::Color customCategoryTextColor() { return zv::toColor("787777"); }
ui::Color customCategoryBorderColor() { return ui::Color::white(0.898); }

} // namespace

// Also used for the dragged pill and for the label that flies to the subscribed section, so a
// change here shows in all of them. The background is left to the caller.
ui::LabelPtr CustomCategoryCollectionViewCell::makeItemLabel()
{
    auto label = std::make_shared<ui::Label>();
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFont(14));
    label->setTextColor(customCategoryTextColor());
    label->setNumberOfLines(1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBorderWidth(0.5);
    label->setBorderColor(customCategoryBorderColor());
    // Half of the editor's item height of 30, so the ends are half circles.
    label->setCornerRadius(15);
    label->setClipsToBounds(true);
    return label;
}

CustomCategoryCollectionViewCell::CustomCategoryCollectionViewCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier)),
      categoryNameLabel(makeItemLabel()),
      panGestureRecognizer(std::make_shared<ui::PanGestureRecognizer>())
{
    categoryNameLabel->setUserInteractionEnabled(true);
    contentView()->addSubview(categoryNameLabel);
    // The cell owns its recognisers, so they reach it through a plain pointer.
    longPressGestureRecognizer_ = std::make_shared<ui::LongPressGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { categoryNameLabelLongPressAction(recognizer); });
    panGestureRecognizer->addTarget([this](ui::GestureRecognizer& recognizer) { panAction(recognizer); });
    const auto simultaneous = [this](ui::GestureRecognizer& asked, ui::GestureRecognizer& other) { return gestureRecognizer(asked, other); };
    longPressGestureRecognizer_->shouldRecognizeSimultaneously = simultaneous;
    panGestureRecognizer->shouldRecognizeSimultaneously = simultaneous;
    categoryNameLabel->addGestureRecognizer(longPressGestureRecognizer_);
    addGestureRecognizer(panGestureRecognizer);
}

// The recognisers' closures hold a plain pointer to this cell, while the recognisers and the label
// are shared objects that another owner may keep longer. Detaching them ends their link to the
// views.
CustomCategoryCollectionViewCell::~CustomCategoryCollectionViewCell()
{
    categoryNameLabel->removeGestureRecognizer(longPressGestureRecognizer_.get());
    removeGestureRecognizer(panGestureRecognizer.get());
}

// `isHideDeleteButton` matters just for a subscribed item: true gives the Subscribed look, false
// the Edit look. The editor passes the opposite of its edit mode.
void CustomCategoryCollectionViewCell::configWithSubCityCategory(const SubCityCategory& subCityCategory,
                                                                 LongPressBlock longPressBlock, PanBlock panBlock,
                                                                 bool isHideDeleteButton, bool isSubscribedSubCityCategory)
{
    categoryNameLabel->setText(subCityCategory.cat_name.value_or(""));
    categoryNameLabelLongPressActionBlock = std::move(longPressBlock);
    panActionBlock = std::move(panBlock);
    if (!isSubscribedSubCityCategory)
        setLook(CustomCategoryCellLook::Plain);
    else
        setLook(isHideDeleteButton ? CustomCategoryCellLook::Subscribed : CustomCategoryCellLook::Edit);
}

void CustomCategoryCollectionViewCell::configWithUnchangeable(const std::string& text)
{
    categoryNameLabel->setText(text);
    // The cell may have shown a movable item before, so the old blocks must go or the fixed item
    // would still answer gestures.
    categoryNameLabelLongPressActionBlock = nullptr;
    panActionBlock = nullptr;
    setLook(CustomCategoryCellLook::Fixed);
}

// Every case sets all three colours, because the cell may come from any other look. Plain and Edit
// are painted alike; look() still tells them apart.
void CustomCategoryCollectionViewCell::setLook(CustomCategoryCellLook look)
{
    look_ = look;
    switch (look) {
    case CustomCategoryCellLook::Plain:
    case CustomCategoryCellLook::Edit:
        categoryNameLabel->setBackgroundColor(ui::Color::whiteColor());
        categoryNameLabel->setTextColor(customCategoryTextColor());
        categoryNameLabel->setBorderColor(customCategoryBorderColor());
        break;
    case CustomCategoryCellLook::Subscribed:
        categoryNameLabel->setBackgroundColor(ui::Color::rgb(0, 185, 239));
        categoryNameLabel->setTextColor(ui::Color::whiteColor());
        categoryNameLabel->setBorderColor(ui::Color::clearColor());
        break;
    case CustomCategoryCellLook::Fixed:
        categoryNameLabel->setBackgroundColor(ui::Color::clearColor());
        categoryNameLabel->setTextColor(customCategoryTextColor());
        categoryNameLabel->setBorderColor(ui::Color::clearColor());
        break;
    }
}

void CustomCategoryCollectionViewCell::categoryNameLabelLongPressAction(ui::GestureRecognizer& recognizer)
{
    // A long press reports several states; acting on Began alone enters edit mode once, while the
    // finger is still down and can go on to drag.
    if (recognizer.state() == ui::GestureRecognizer::State::Began && categoryNameLabelLongPressActionBlock)
        categoryNameLabelLongPressActionBlock(*categoryNameLabel);
}

void CustomCategoryCollectionViewCell::panAction(ui::GestureRecognizer& recognizer)
{
    // All states are passed on, since the editor needs the start, the moves and the end. The cast
    // requires a pan recogniser, which is what the constructor connects here.
    if (panActionBlock)
        panActionBlock(static_cast<ui::PanGestureRecognizer&>(recognizer));
}

bool CustomCategoryCollectionViewCell::gestureRecognizer(const ui::GestureRecognizer& asked, const ui::GestureRecognizer&) const
{
    // Both recognisers ask through this method. The pan gets true whatever the other one is, the
    // long press gets false.
    return &asked == panGestureRecognizer.get();
}

void CustomCategoryCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    categoryNameLabel->setFrame(contentView()->bounds());
}

} // namespace kvr
