/*
 * Shows the gender choice as three buttons of which one is chosen. A button's position in looks()
 * is also its tag less kFirstTag and the number given to selectedTag. Taps and setSelectedGender
 * both end in choose, which repaints the whole row, but only a tap is reported.
 */
#include "ViewControllers/OrderViewController/OrderGenderCell.h"

#include "KvrNestUtility.h"
#include "Navigation/KvrNavigationController.h"

#include "ui/Screen.h"

#include <optional>

namespace kvr {
namespace {

struct GenderLook {
    const char* title;
    ui::Color colour; ///< the title when not chosen; the background when chosen ("全部" uses the theme)
    const char* image;
    const char* chosenImage;
};

// The order here is not that of genderType: "女" stands at index 1 while its type is "0".
const std::array<GenderLook, 3>& looks()
{
    static const std::array<GenderLook, 3> table{{
        {"全部", ui::Color::blackColor(), nullptr, nullptr},
        {"女", ui::Color{0.925, 0.635, 0.929, 1}, "nv1", "nv2"},
        {"男", ui::Color::rgb(148, 193, 255), "nan1", "nan_2"},
    }};
    return table;
}

double firstButtonX()
{
    const double height = ui::Screen::main().bounds().height();
    return height == 667 || height == 736 ? 150 : 100;
}

} // namespace

OrderGenderCell::OrderGenderCell(ui::TableViewCellStyle style, std::string reuseIdentifier, std::function<void(long)>)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    const double width = ui::Screen::main().bounds().width();
    const double x0 = firstButtonX();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // The 208 is three buttons of 60 and two margins of 14. At width 375 and x0 150 the step
        // is 17 / 2 + 60 = 68.5, so the buttons start at 164, 232.5 and 301, and the last ends 14
        // before the edge.
        const double x = x0 + 14 + static_cast<double>(i) * ((width - 208 - x0) / 2 + 60);
        auto button = std::make_shared<ui::Button>(ui::Rect{{x, 12}, {60, 30}});
        button->setCornerRadius(15);
        button->setBorderWidth(0.5);
        button->setImageEdgeInsets({0, -10, 0, 0});
        button->setTitle(looks()[i].title);
        button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        button->setTag(kFirstTag + static_cast<long>(i));
        // The cell owns its buttons, so a shared pointer to the cell in here would form a cycle.
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& tapped) { genderBtnClick(static_cast<ui::Button&>(tapped)); });
        contentView()->addSubview(button);
        buttons_[i] = std::move(button);
    }
    // Needs all the buttons in place, as choose touches each of them. The row starts on "全部"
    // without a report.
    choose(0);
}

void OrderGenderCell::choose(long index)
{
    chosen_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const auto& look = looks()[i];
        const bool chosen = static_cast<long>(i) == index;
        auto& button = *buttons_[i];
        button.setTitleColor(chosen ? ui::Color::whiteColor() : look.colour);
        // The first option's own colour is black, so it takes the theme colour as its background
        // instead.
        button.setBackgroundColor(chosen ? (i == 0 ? themeColor() : look.colour) : ui::Color::whiteColor());
        button.setBorderColor(chosen ? ui::Color::clearColor() : ui::Color::white(0.898));
        const char* image = chosen ? look.chosenImage : look.image;
        // Passing null also clears the picture left from the earlier state.
        button.setImage(image ? ui::Image::named(image) : nullptr);
    }
}

void OrderGenderCell::genderBtnClick(ui::Button& button)
{
    const long index = button.tag() - kFirstTag;
    if (index < 0 || index >= static_cast<long>(buttons_.size()))
        return;
    choose(index);
    if (selectedTag)
        selectedTag(index);
}

// An index out of range, such as -1, leaves the present choice as it is.
void OrderGenderCell::setSelectedGender(long index)
{
    if (index >= 0 && index < static_cast<long>(buttons_.size()))
        choose(index);
}

} // namespace kvr
