/*
 * Builds the grid of hot-city buttons from scratch at each configuration, with positions computed
 * from the screen's width. A button's tag carries its position in the list, and that tag is how
 * the delegate learns which city was tapped.
 */
#include "ViewControllers/SelectCityViewController/HotCityTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/Image.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

/// The width of a button by the screen's size class.
double buttonWidth()
{
    const auto& screen = ui::Screen::main();
    switch (screen.sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: return 106;
    // A screen 414 points wide gives (414 - 95) / 3, about 106.3.
    case ui::DeviceSizeClass::Inch5_5: return (screen.bounds().width() - 95) / 3;
    default: return 85;
    }
}

} // namespace

HotCityTableViewCell::HotCityTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(ui::Color::white(0.973));
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    selectionStyle = ui::TableViewCellSelectionStyle::None;
}

void HotCityTableViewCell::configureWithHotCitys(std::vector<std::shared_ptr<City>> hotCitys)
{
    hotCitys_ = std::move(hotCitys);
    // The loop walks a copy, because removing a button changes the content view's own list.
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(contentView()->subviews()))
        if (dynamic_cast<ui::Button*>(subview.get()))
            subview->removeFromSuperview();

    const double width = ui::Screen::main().bounds().width();
    const double a = buttonWidth();
    for (std::size_t i = 0; i < hotCitys_.size(); ++i) {
        const double column = static_cast<double>(i % 3);
        const double line = static_cast<double>(i / 3);
        // The two gaps share what three buttons and 42 points leave over. At width 375 and a = 106
        // the gap is 7.5, so the columns start at 15, 128.5 and 242.
        auto button = std::make_shared<ui::Button>(
            ui::Rect{{15 + column * (a + (width - 3 * a - 42) / 2), kLineHeight * line}, {a, 40}});
        button->setBackgroundImage(ui::Image::named("chargeIconDefault"));
        // A null city still gets a button, with an empty title, so that tags and list positions
        // keep matching.
        button->setTitle(hotCitys_[i] ? hotCitys_[i]->name.value_or("") : "");
        button->setTitleColor(ui::Color::blackColor());
        button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        button->setTag(kFirstButtonTag + static_cast<long>(i));
        button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control& tapped) {
            selectHotCityAction(static_cast<ui::Button&>(tapped));
        });
        contentView()->addSubview(button);
    }
}

void HotCityTableViewCell::selectHotCityAction(ui::Button& button)
{
    if (delegate)
        delegate->popViewController(button);
}

} // namespace kvr
