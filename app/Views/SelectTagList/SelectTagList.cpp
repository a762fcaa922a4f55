/*
 * Lays out text tags inside a scroll view and rebuilds them whenever something changes. The
 * setters store a value and call display(), which takes the old tag views out, refills them from
 * the new texts, places them one after another and records the fitted size. A tap runs from the
 * tag's button through touchUpInside to the delegate and, if wanted, the edit menu. A delete
 * chosen there comes back through tagViewWantsToBeDeleted, which filters the texts and goes
 * through setTags again.
 */
#include "Views/SelectTagList/SelectTagList.h"

#include "ui/MenuController.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

// Drops the styling, so a plain and a styled tag with the same characters compare equal when tags
// are deleted by text.
std::string plainText(const TagText& text)
{
    if (const auto* styled = std::get_if<ui::AttributedString>(&text))
        return styled->string();
    return std::get<std::string>(text);
}

} // namespace

SelectTagList::SelectTagList(ui::Rect frame) : ScrollView(frame) { setClipsToBounds(true); }

void SelectTagList::setTags(std::vector<TagText> tags)
{
    textArray_ = std::move(tags);
    fittedSize_ = {};
    display();
    // Has to follow display(), which computes fittedSize_. The fitted width is the bounds width
    // display() worked with, so the resize is about the height.
    if (automaticResize)
        setFrame({frame().x(), frame().y(), fittedSize_.width, fittedSize_.height});
}

void SelectTagList::setTags(const std::vector<std::string>& tags) { setTags(std::vector<TagText>(tags.begin(), tags.end())); }

void SelectTagList::updateSelectedTags(std::optional<std::map<std::string, std::string>> tags)
{
    selectedTags_ = std::move(tags);
    display();
}

void SelectTagList::updateViewAverage(bool average, long count)
{
    needAverage = average;
    averageCount = count;
    display();
}

void SelectTagList::setTagBackgroundColor(const ui::Color& color)
{
    tagBackgroundColor_ = color;
    display();
}

void SelectTagList::setTagHighlightColor(const ui::Color& color)
{
    highlightedBackgroundColor = color;
    display();
}

void SelectTagList::setViewOnly(bool value)
{
    // Spares a full rebuild of the tags when nothing changes.
    if (value == viewOnly_)
        return;
    viewOnly_ = value;
    display();
}

void SelectTagList::setTagCornerRadius(double radius)
{
    cornerRadius_ = radius;
    display();
}

void SelectTagList::setTagBorderColor(const ui::Color& color)
{
    borderColor_ = color;
    display();
}

void SelectTagList::setTagBorderWidth(double width)
{
    borderWidth_ = width;
    display();
}

void SelectTagList::setHorizontalPadding(double padding)
{
    horizontalPadding_ = padding;
    display();
}

void SelectTagList::setTextColor(const ui::Color& color)
{
    textColor_ = color;
    display();
}

void SelectTagList::setTextShadowColor(const ui::Color& color)
{
    textShadowColor_ = color;
    display();
}

void SelectTagList::setTextShadowOffset(ui::Size offset)
{
    textShadowOffset_ = offset;
    display();
}

bool SelectTagList::fitsOnLine(double previousRight, double margin, double width, double lineWidth)
{
    // Equal widths come from a division, so a full row may add up to slightly more than the line.
    // With 3 tags of 101.33 and 2 margins of 8 the sum is 320 on a line of 320; without the
    // tolerance a rounding error could push the third tag down.
    constexpr double kTolerance = 0.01;
    return previousRight + margin + width <= lineWidth + kTolerance;
}

// A spare view still carries the text, looks and tag number of its former use, so the caller must
// set all of them again. A new view is made once the spares run out.
std::shared_ptr<SelectTagView> SelectTagList::takeTagView(std::vector<std::shared_ptr<SelectTagView>>& spare) const
{
    if (spare.empty())
        return std::make_shared<SelectTagView>();
    auto tagView = std::move(spare.back());
    spare.pop_back();
    return tagView;
}

void SelectTagList::style(SelectTagView& tagView, size_t index) const
{
    tagView.setBackgroundColor(tagBackgroundColor_.value_or(ui::Color::whiteColor()));
    tagView.setCornerRadius(cornerRadius_);
    tagView.setBorderColor(borderColor_);
    tagView.setBorderWidth(borderWidth_);
    tagView.setTextColor(textColor_);
    tagView.setTextShadowColor(textShadowColor_);
    tagView.setTextShadowOffset(textShadowOffset_);
    tagView.setTag(static_cast<long>(index));
    // Comes after the normal colours because it overrides them. Only the key is looked up, as the
    // decimal index ("2" for the third tag); the mapped value is not read. No map and an empty map
    // both select nothing.
    if (selectedTags_ && !selectedTags_->empty() && selectedTags_->contains(std::to_string(index))) {
        tagView.setBackgroundColor(themeColor());
        tagView.setTextColor(ui::Color::whiteColor());
    }
}

void SelectTagList::display()
{
    std::vector<std::shared_ptr<SelectTagView>> spare;
    // Walks a copy of the list because removeFromSuperview changes the original, and the copied
    // pointers keep each view alive meanwhile.
    for (const auto& subview : std::vector<ui::ViewPtr>(subviews())) {
        // The refresh controls are subviews too and must stay. Other subviews are removed, and
        // those that are not tags are not put back.
        const ui::View* control = subview.get();
        if (control == refreshHeader().get() || control == refreshFooter().get())
            continue;
        subview->removeFromSuperview();
        if (auto tagView = std::dynamic_pointer_cast<SelectTagView>(subview)) {
            // A reused tag must lose its old handlers; otherwise each layout would add one more
            // action to the button and a single tap would be reported several times.
            for (const auto& recognizer : std::vector(tagView->gestureRecognizers()))
                tagView->removeGestureRecognizer(recognizer.get());
            tagView->button()->removeActions(ui::ControlEvent::AllEvents);
            spare.push_back(std::move(tagView));
        }
    }

    const double width = bounds().width();
    // Keeps the divisor below at 1 or more.
    const long perRow = std::max(averageCount, 1L);
    const ui::Size padding{horizontalPadding_, verticalPadding};
    ui::Rect previous;
    for (size_t i = 0; i < textArray_.size(); ++i) {
        const auto tagView = takeTagView(spare);
        if (needAverage) {
            const auto count = static_cast<double>(perRow);
            // On a list 320 wide with 3 to a row, margin 8 and padding 15 this gives (320 - 16 -
            // 90) / 3 = 71.33, and the tag with its padding is 101.33 wide. The result replaces
            // the stored minimumWidth.
            minimumWidth = (width - labelMargin * (count - 1) - 2 * horizontalPadding_ * count) / count;
            tagView->updateWithString(textArray_[i], font, minimumWidth, padding, minimumWidth, true);
        } else {
            tagView->updateWithString(textArray_[i], font, width - 2 * horizontalPadding_, padding, minimumWidth, false);
        }
        ui::Rect frame = tagView->frame();
        // The first tag keeps the origin (0, 0) that updateWithString gave it; later ones are
        // placed relative to the tag before.
        if (i > 0) {
            if (fitsOnLine(previous.maxX(), labelMargin, frame.width(), width)) {
                frame.origin = {previous.maxX() + labelMargin, previous.y()};
            } else {
                frame.origin = {0, previous.y() + frame.height() + bottomMargin};
            }
        }
        tagView->setFrame(frame);
        style(*tagView, i);
        tagView->delegate = this;
        addSubview(tagView);
        if (!viewOnly_) {
            // The button belongs to the tag and stores this action, so a strong pointer here would
            // form a cycle and the tag would never be freed.
            const std::weak_ptr<SelectTagView> weakTag = tagView;
            tagView->button()->addAction(ui::ControlEvent::TouchUpInside,
                                         [tap = ui::weakCall(this, &SelectTagList::touchUpInside), weakTag](ui::Control&) {
                                             if (const auto tapped = weakTag.lock())
                                                 tap(*tapped);
                                         });
        }
        tagView->button()->setUserInteractionEnabled(!viewOnly_);
        previous = frame;
    }
    // Without tags there is no last bottom edge, so the height is bottomMargin alone.
    fittedSize_ = {width, textArray_.empty() ? bottomMargin : previous.maxY() + bottomMargin};
    setContentSize(fittedSize_);
}

void SelectTagList::scrollToBottomAnimated(bool animated)
{
    // Brings the end of the content, plus the bottom inset, to the lower edge: content 500 high in
    // a view of 300 with an inset of 20 scrolls to 220.
    setContentOffset({0, contentSize().height - bounds().height() + contentInset().bottom}, animated);
}

void SelectTagList::touchUpInside(SelectTagView& tagView)
{
    // Copied first, because a listener may lay the list out again and this view may then hold
    // another tag's text.
    const std::string text = tagView.label()->text();
    // Both overloads are called, the one with the index first, so a listener that overrides both
    // hears one tap twice.
    if (const auto listener = tagDelegate.lock()) {
        listener->selectedTag(text, tagView.tag());
        listener->selectedTag(text);
    }
    if (!showTagMenu)
        return;
    auto& menu = ui::MenuController::sharedMenuController();
    // The tag must be first responder before the menu shows, since the menu's copy and delete are
    // answered by it. Its frame is in the list's coordinates, hence the list as the target view.
    tagView.becomeFirstResponder();
    menu.setTargetRect(tagView.frame(), this);
    menu.setMenuVisible(true, true);
}

void SelectTagList::tagViewWantsToBeDeleted(SelectTagView& tagView)
{
    // The copy is needed because setTags refills the tag views, possibly this one. From "a", "b",
    // "a", deleting either "a" leaves "b".
    const std::string text = tagView.label()->text();
    std::vector<TagText> rest;
    std::copy_if(textArray_.begin(), textArray_.end(), std::back_inserter(rest),
                 [&text](const TagText& tag) { return plainText(tag) != text; });
    setTags(std::move(rest));
    // Told last, so the listener finds the new texts and fittedSize in place.
    if (const auto listener = tagDelegate.lock())
        listener->tagListTagsChanged(*this);
}

} // namespace kvr
