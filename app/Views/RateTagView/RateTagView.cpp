/*
 * Lays out rating tags for choosing or for display, with one shared placement rule. Choosing
 * buttons carry their index into tagList as their tag, which is how a tap finds its text and
 * updates selectArr. Display buttons are remembered in shownButtons_, so that the next display can
 * replace them.
 */
#include "Views/RateTagView/RateTagView.h"

#include "foundation/Log.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr size_t kRateTagsPerRow = 3;
constexpr double kRateTagRowLeft = 25;
constexpr double kRateTagGap = 20;
constexpr double kRateTagSecondRowTop = 31;

} // namespace

RateTagView::RateTagView(ui::Rect frame) : ui::View(frame) {}

std::vector<std::string> RateTagView::placeableTags(const std::vector<std::string>& tags)
{
    if (tags.size() <= kMaxTags)
        return tags;
    KVR_LOGW("rating tags: {} given, the last {} dropped", tags.size(), tags.size() - kMaxTags);
    return {tags.begin(), tags.begin() + kMaxTags};
}

void RateTagView::place(ui::Button& button, size_t index, const ui::Button* previous)
{
    auto frame = button.frame();
    const bool firstOfRow = index % kRateTagsPerRow == 0;
    // Reads the neighbour's frame, so buttons must be placed in index order. With widths 60 and 50
    // the first row starts at 25, 105 and 175; index 3 returns to 25 on the second row.
    frame.origin.x = firstOfRow || !previous ? kRateTagRowLeft : previous->frame().maxX() + kRateTagGap;
    frame.origin.y = index < kRateTagsPerRow ? 0 : kRateTagSecondRowTop;
    button.setFrame(frame);
}

void RateTagView::tellOwner() const
{
    if (chooseTagBlock)
        chooseTagBlock();
}

void RateTagView::configWithTags(const std::vector<std::string>& tags)
{
    tagList = placeableTags(tags);
    // The list is held separately because the loop removes views from the parent.
    const auto earlier = subviews();
    for (const auto& subview : earlier)
        subview->removeFromSuperview();
    shownButtons_.clear();
    selectArr.clear();
    // Comes after the clearing, so an owner that reads selectArr here sees the empty choice.
    tellOwner();
    const RateTagButton* previous = nullptr;
    for (size_t index = 0; index < tagList.size(); ++index) {
        auto button = std::make_shared<RateTagButton>(tagList[index]);
        button->setTag(static_cast<long>(index));
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& control) {
            tagChoose(static_cast<RateTagButton&>(control));
        });
        place(*button, index, previous);
        addSubview(button);
        previous = button.get();
    }
}

void RateTagView::tagChoose(RateTagButton& button)
{
    // Flipped first: the new state then decides between adding and removing the text.
    button.setSelected(!button.isSelected());
    const auto index = static_cast<size_t>(button.tag());
    // An index outside tagList leaves the choice as it was, though the owner is still told.
    if (index < tagList.size()) {
        const auto& tag = tagList[index];
        if (button.isSelected())
            selectArr.push_back(tag);
        else
            std::erase(selectArr, tag);
    }
    tellOwner();
}

void RateTagView::configUIShow(const std::vector<std::string>& tags)
{
    // Removes the earlier display's buttons; tagList and selectArr stay untouched and the owner is
    // not called.
    for (const auto& button : shownButtons_)
        button->removeFromSuperview();
    shownButtons_.clear();
    const auto shown = placeableTags(tags);
    for (size_t index = 0; index < shown.size(); ++index) {
        auto button = std::make_shared<RateTagButton>(shown[index]);
        button->setSelected(true);
        button->setUserInteractionEnabled(false);
        // The neighbour is the last stored button, so this must run before the new one is pushed.
        place(*button, index, shownButtons_.empty() ? nullptr : shownButtons_.back().get());
        addSubview(button);
        shownButtons_.push_back(std::move(button));
    }
}

} // namespace kvr
