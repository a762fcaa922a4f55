/*
 * Lays out buttons and captions in a scroll view as a chain of constraints, each button hanging on
 * the one added before it and the first on the strip's own edge. The vertical place is passed down
 * the chain too, so firstTop_ matters only for an item tied to the strip's start. Later calls
 * address an item by the index that add returned, and an index out of range throws.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreButtonStrip.h"

#include "Resources/LocalizedString.h"

#include "ui/ConstraintMaker.h"
#include "ui/Control.h"
#include "ui/Image.h"

namespace kvr {

KvrMoreButtonStrip::KvrMoreButtonStrip(double firstTop, double captionGap)
    : firstTop_(firstTop), captionGap_(captionGap), scrollView_(std::make_shared<ui::ScrollView>())
{
    scrollView_->showsHorizontalScrollIndicator = false;
}

size_t KvrMoreButtonStrip::add(const std::string& imageName, const std::string& captionKey, std::function<void()> tap)
{
    Item item{std::make_shared<ui::Button>(), std::make_shared<ui::Label>()};
    showImage(*item.button, imageName);
    // tap is called without a test, so it must not be empty.
    item.button->addAction(ui::ControlEvent::TouchUpInside, [tap = std::move(tap)](ui::Control&) { tap(); });
    item.caption->setFont(ui::Font::systemFont(12));
    item.caption->setTextAlignment(ui::TextAlignment::Center);
    item.caption->setText(localizedString(captionKey));
    scrollView_->addSubview(item.button);
    scrollView_->addSubview(item.caption);

    // This points at the view, not into the vector, so it stays valid when items_ grows.
    const ui::View* previous = items_.empty() ? nullptr : items_.back().button.get();
    const double firstTop = firstTop_;
    item.button->makeConstraints([previous, firstTop](ui::ConstraintMaker& make) {
        if (previous) {
            make.left().equalTo(previous, ui::LayoutAttribute::Right).offset(kGap);
            make.centerY().equalTo(previous);
        } else {
            make.left().equalToSuperview().offset(kGap);
            make.top().equalToSuperview().offset(firstTop);
        }
        make.width().height().equalTo(kButtonSide);
    });
    placeCaption(item, -1);
    items_.push_back(std::move(item));
    return items_.size() - 1;
}

// A negative width adds no width constraint, while 0 squeezes the caption to nothing. Remaking
// drops the earlier constraints, so an old width cannot linger.
void KvrMoreButtonStrip::placeCaption(const Item& item, double width)
{
    const auto* button = item.button.get();
    const double gap = captionGap_;
    item.caption->remakeConstraints([button, gap, width](ui::ConstraintMaker& make) {
        make.top().equalTo(button, ui::LayoutAttribute::Bottom).offset(gap);
        make.centerX().equalTo(button);
        if (width >= 0)
            make.width().equalTo(width);
    });
}

void KvrMoreButtonStrip::showImage(ui::Button& button, const std::string& imageName)
{
    auto image = ui::Image::named(imageName);
    // Named by its picture, as the outline shows it: the caption is a separate view.
    button.setAccessibilityLabel(image->name().value_or(imageName));
    // The move comes last because the label above still reads the image's name.
    button.setImage(std::move(image));
}

void KvrMoreButtonStrip::setImage(size_t index, const std::string& imageName) { showImage(*items_.at(index).button, imageName); }

void KvrMoreButtonStrip::setVisible(size_t index, bool visible)
{
    const auto& item = items_.at(index);
    item.button->setHidden(!visible);
    item.caption->setHidden(!visible);
}

// Against an anchor ending at x = 76 the item sits at 76 with width 0, and the item chained after
// it starts at 76 + 16 = 92. The anchor must not itself depend on this item. setVisible does not
// bring the old constraints back, so a collapsed item stays zero wide.
void KvrMoreButtonStrip::collapse(size_t index, std::optional<size_t> anchor)
{
    const auto& item = items_.at(index);
    setVisible(index, false);
    const ui::View* anchorButton = anchor ? items_.at(*anchor).button.get() : nullptr;
    const double firstTop = firstTop_;
    item.button->remakeConstraints([anchorButton, firstTop](ui::ConstraintMaker& make) {
        if (anchorButton) {
            make.left().equalTo(anchorButton, ui::LayoutAttribute::Right);
            make.centerY().equalTo(anchorButton);
        } else {
            make.left().equalToSuperview();
            make.top().equalToSuperview().offset(firstTop);
        }
        make.height().equalTo(kButtonSide);
        make.width().equalTo(0.0);
    });
    placeCaption(item, 0);
}

void KvrMoreButtonStrip::setContentWidth(double width)
{
    // The height is read at the time of the call, so a later change in the strip's height is not
    // followed.
    scrollView_->setContentSize({width, width > 0 ? scrollView_->bounds().size.height : 0});
}

} // namespace kvr
