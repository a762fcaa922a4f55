/*
 * Builds three image buttons and two thin separator lines once, then arranges them as two or three
 * equal tabs. Both a tap and configSwitchButtonImage go through select, which sets all three
 * images afresh, but only a tap calls changeCategoryBlock. The tab count given to
 * configSwitchButtonImage is stored for layoutSubviews; until it is set it is 0, which lays out
 * two tabs.
 */
#include "Views/UserProfileSwitchTabView/UserProfileSwitchTabView.h"

#include "ui/Image.h"
#include "ui/Screen.h"

#include <array>
#include <string>

namespace kvr {
namespace {

constexpr double kTabSeparatorWidth = 0.5;
constexpr double kTabSeparatorHeight = 38;

struct TabImages {
    long tag;
    const char* normal;
};
// Base image names: select appends "_highlight" for the chosen tab, so each entry needs both
// images.
constexpr std::array<TabImages, 3> kTabImages{{{UserProfileSwitchTabView::kCategoryTag, "userdeatil_category"},
                                               {UserProfileSwitchTabView::kFeedTag, "userdeatil_feed"},
                                               {UserProfileSwitchTabView::kDetailTag, "userdeatil_detail"}}};

ui::ButtonPtr tabButton(long tag)
{
    auto button = std::make_shared<ui::Button>();
    button->setTag(tag);
    button->setBackgroundColor(ui::Color::clearColor());
    return button;
}

std::shared_ptr<ui::View> tabSeparator()
{
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::white(0.898));
    return line;
}

} // namespace

UserProfileSwitchTabView::UserProfileSwitchTabView(ui::Rect frame)
    : ui::View(frame),
      categoryButton_(tabButton(kCategoryTag)),
      timeListButton_(tabButton(kFeedTag)),
      firstLineView_(tabSeparator()),
      secondLineView_(tabSeparator()),
      userDetailButton_(tabButton(kDetailTag))
{
    setBackgroundColor(ui::Color::whiteColor());
    // The views must be added before the loop below, because viewWithTag searches this view's tree
    // and its result is used there without a null check.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{firstLineView_, secondLineView_, categoryButton_,
                                                                             timeListButton_, userDetailButton_})
        addSubview(view);
    for (const auto& [tag, normal] : kTabImages)
        viewWithTag(tag)->setAccessibilityLabel(normal);
    for (const auto& button : {categoryButton_, timeListButton_, userDetailButton_})
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this](ui::Control& control) { changeCategoryAction(static_cast<ui::Button&>(control)); });
    // 0 is no tab's tag, so all three start with their normal image.
    select(0);
}

void UserProfileSwitchTabView::select(long tag)
{
    for (const auto& [tabTag, normal] : kTabImages)
        if (const auto button = std::dynamic_pointer_cast<ui::Button>(viewWithTag(tabTag)))
            button->setImage(ui::Image::named(tabTag == tag ? std::string(normal) + "_highlight" : std::string(normal)));
}

// Sets the state from code without calling changeCategoryBlock. The number is stored first because
// the layoutIfNeeded at the end runs layoutSubviews, which reads it; the frames are therefore up
// to date on return.
void UserProfileSwitchTabView::configSwitchButtonImage(long tag, unsigned number)
{
    numberOfCategory_ = number;
    select(tag);
    const bool threeTabs = number == 3;
    categoryButton_->setHidden(!threeTabs);
    categoryButton_->setUserInteractionEnabled(threeTabs);
    secondLineView_->setHidden(!threeTabs);
    setNeedsLayout();
    layoutIfNeeded();
}

// The images change before the block runs, so a block that calls configSwitchButtonImage has the
// last word on what shows.
void UserProfileSwitchTabView::changeCategoryAction(const ui::Button& button)
{
    select(button.tag());
    if (changeCategoryBlock)
        changeCategoryBlock(button.tag());
}

void UserProfileSwitchTabView::layoutSubviews()
{
    ui::View::layoutSubviews();
    // Tab widths come from the screen, not from this view's bounds, so the strip has to span the
    // screen for the tabs to fit it. Only the height is its own.
    const double width = ui::Screen::main().bounds().width();
    const double height = bounds().height();
    const double middle = height / 2;
    const auto separatorAt = [&](ui::View& line, double centreX) {
        line.setFrame({centreX - kTabSeparatorWidth / 2, middle - kTabSeparatorHeight / 2, kTabSeparatorWidth, kTabSeparatorHeight});
    };
    // On a screen 375 wide with a strip 48 high, each tab is 125 wide and the first line sits at x
    // 124.75, y 5.
    if (numberOfCategory_ == 3) {
        const double tab = width / 3;
        categoryButton_->setFrame({0, 0, tab, height});
        timeListButton_->setFrame({tab, 0, tab, height});
        userDetailButton_->setFrame({2 * tab, 0, tab, height});
        separatorAt(*firstLineView_, tab);
        separatorAt(*secondLineView_, 2 * tab);
        return;
    }
    // With two tabs at width 375 each gets 187.5; the category button and second line shrink to
    // empty frames.
    const double tab = width / 2;
    categoryButton_->setFrame({});
    secondLineView_->setFrame({});
    timeListButton_->setFrame({0, 0, tab, height});
    userDetailButton_->setFrame({tab, 0, tab, height});
    separatorAt(*firstLineView_, tab);
}

} // namespace kvr
