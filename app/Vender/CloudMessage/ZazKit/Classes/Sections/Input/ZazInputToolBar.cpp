/*
 * Builds the bar's controls once and arranges them again on every layout pass. The constructor
 * attaches only the hairline; the other controls become subviews during layout, as the item list
 * calls for them. A pass first works out the width left for the text slot, then places the items
 * from left to right, and finally fits the text view and the record button to the slot. That order
 * matters, since each step reads frames set by the one before.
 */
#include "ZazInputToolBar.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/CloudMessage/ZazKit/ZazUIConfig.h"

#include <algorithm>

namespace kvr {
namespace {

// The size fitted here stays: layout moves a button but never resizes it, and the slot's width is
// computed from these widths.
ui::ButtonPtr zazToolBarButton(const char* normal, const char* otherImage, unsigned otherState)
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    button->setImage(ui::Image::named(normal), ui::ControlState::Normal);
    button->setImage(ui::Image::named(otherImage), otherState);
    button->sizeToFit();
    return button;
}

} // namespace

ZazInputToolBar::ZazInputToolBar(ui::Rect frame)
    : ui::View(frame), voiceBtn_(zazToolBarButton("msg_chat_yuyin", "chatBar_keyboard", ui::ControlState::Highlighted)),
      emoticonBtn_(zazToolBarButton("chatBar_face", "chatBar_keyboard", ui::ControlState::Selected)),
      moreMediaBtn_(zazToolBarButton("chatBar_more", "chatBar_keyboard", ui::ControlState::Selected)),
      recordButton_(std::make_shared<ui::Button>(ui::Button::Type::Custom)),
      inputTextBkgImage_(std::make_shared<ui::ImageView>()), inputTextView_(std::make_shared<ZazInputTextView>()),
      sep_(std::make_shared<ui::View>())
{
    setBackgroundColor(ui::Color::whiteColor());
    voiceBtn_->setAccessibilityLabel("语音");
    emoticonBtn_->setAccessibilityLabel("表情");
    moreMediaBtn_->setAccessibilityLabel("更多");
    inputTextView_->setAccessibilityLabel("输入消息");
    recordButton_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::whiteColor()), ui::ControlState::Normal);
    recordButton_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::rgb(0, 185, 239)), ui::ControlState::Highlighted);
    recordButton_->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
    recordButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Highlighted);
    recordButton_->titleLabel()->setFont(ui::Font::systemFont(14));
    recordButton_->setCornerRadius(5);
    recordButton_->setBorderColor(ui::Color::white(0.898));
    recordButton_->setBorderWidth(0.5);
    recordButton_->setClipsToBounds(true);
    recordButton_->sizeToFit();
    sep_->setBackgroundColor(ui::Color::lightGrayColor());
    addSubview(sep_);
}

void ZazInputToolBar::setInputBarItemTypes(std::vector<int> types)
{
    types_ = std::move(types);
    setNeedsLayout();
}

// Ignores the proposed height, so a caller may pass infinity for it.
ui::Size ZazInputToolBar::sizeThatFits(ui::Size size) const { return {size.width, ZazUIConfig::topInputViewHeight()}; }

// Returns null for a number with no view; both loops over the item list rely on that to skip it
// without leaving a gap.
std::shared_ptr<ui::View> ZazInputToolBar::subViewForType(int type) const
{
    switch (type) {
    case 0:
        return voiceBtn_;
    case 1:
        return inputTextBkgImage_;
    case 2:
        return emoticonBtn_;
    case 3:
        return moreMediaBtn_;
    default:
        return nullptr;
    }
}

bool ZazInputToolBar::hasType(int type) const { return std::find(types_.begin(), types_.end(), type) != types_.end(); }

void ZazInputToolBar::layoutSubviews()
{
    ui::View::layoutSubviews();
    // Must run before the loop, which takes each view's width as it finds it and would otherwise
    // place the items after the slot by its old width.
    if (hasType(1))
        resetInputTextView();
    double right = 0;
    for (const int type : types_) {
        const auto view = subViewForType(type);
        if (!view)
            continue;
        addSubview(view);
        auto frame = view->frame();
        // The first item starts at x = 6, and each next one starts 6 points after the right edge
        // of the one before; all are centred vertically.
        frame.origin = {right + kSpacing, (bounds().height() - frame.height()) / 2};
        view->setFrame(frame);
        right = frame.maxX();
    }
    adjustTextAndRecordView();
    sep_->setFrame({0, bounds().height() - 0.5 - 0.5, bounds().width(), 0.5});
}

void ZazInputToolBar::resetInputTextView()
{
    auto frame = inputTextBkgImage_->frame();
    // The slot is itself one of the items summed below, so its old width is cleared first and only
    // the buttons count as taken.
    frame.size.width = 0;
    inputTextBkgImage_->setFrame(frame);
    double taken = 0;
    long items = 0;
    for (const int type : types_) {
        if (const auto view = subViewForType(type)) {
            taken += view->frame().width();
            ++items;
        }
    }
    // Four items have five gaps: in a bar 320 wide with three buttons of 30, the slot gets 320 -
    // 90 - 30 = 200. A bar too narrow for its buttons gives 0, not a negative width.
    frame.size = {std::max(0.0, bounds().width() - taken - kSpacing * static_cast<double>(items + 1)),
                  bounds().height() - 2 * kSpacing};
    inputTextBkgImage_->setFrame(frame);
}

void ZazInputToolBar::adjustTextAndRecordView()
{
    // Without item 1 in the list the slot is not in the bar, so the text view and the record
    // button are not added either.
    if (inputTextBkgImage_->superview() != this)
        return;
    const auto slot = inputTextBkgImage_->frame();
    inputTextView_->setFrame({slot.x() + 2, slot.y() + 2, slot.width() - 4, slot.height() - 4});
    recordButton_->setFrame(slot);
    addSubview(inputTextView_);
    addSubview(recordButton_);
}

} // namespace kvr
