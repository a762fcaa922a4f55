/*
 * Builds and styles a grid of option buttons under a caption, for subclasses that supply the tap
 * handling and may override the looks. The button's tag is the link between the parts: tag minus
 * baseTag_ is the option's index, from which its frame and look are found. rebuildOptions creates
 * the buttons, setCaption moves them when the caption's height changes, and wear switches one
 * between its two looks. No list of buttons or chosen indexes is kept; both are read back from the
 * subviews.
 */
#include "Views/FilterOptionCell/FilterOptionCell.h"

#include "foundation/Utf16.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

const ui::Color kFilterOptionBorderGrey = ui::Color::rgb(229, 229, 229);

} // namespace

int FilterOptionCell::columnsForScreen()
{
    const auto size = ui::Screen::main().sizeClass();
    return size == ui::DeviceSizeClass::Inch4_7 || size == ui::DeviceSizeClass::Inch5_5 ? 5 : 4;
}

ui::Rect FilterOptionCell::optionFrame(size_t index, int rowLength, double captionBottom)
{
    const int columns = columnsForScreen();
    const double width = ui::Screen::main().bounds().width();
    // The space left over is shared among the gaps between columns: a width of 375 with 5 columns
    // gives (375 - 320 - 24) / 4 = 7.75.
    const double gap = (width - kOptionWidth * columns - 2 * kGridMargin) / (columns - 1);
    // rowLength must be positive, as it is the divisor below. It may differ from the screen's
    // column count, which sets only the gap. Option 5 in rows of 4 lands in the second column of
    // the second line, 14 + 44 = 58 below the caption.
    const auto row = static_cast<size_t>(rowLength);
    return {kGridMargin + (kOptionWidth + gap) * static_cast<double>(index % row),
            captionBottom + kFirstOptionTop + kOptionPitch * static_cast<double>(index / row), kOptionWidth, kOptionHeight};
}

double FilterOptionCell::gridHeight(size_t count, int rowLength)
{
    const auto row = static_cast<size_t>(rowLength);
    // Rounds up to whole lines, and no options still count as one line. Nine options in rows of 4
    // make (9 + 3) / 4 = 3 lines, hence a height of 30 + 88 = 118.
    const size_t lines = count == 0 ? 1 : (count + row - 1) / row;
    return kOptionHeight + kOptionPitch * static_cast<double>(lines - 1);
}

// baseTag must be greater than the caption label's tag, or rebuildOptions would remove the caption
// together with the buttons.
FilterOptionCell::FilterOptionCell(ui::TableViewCellStyle style, std::string reuseIdentifier, long baseTag)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), baseTag_(baseTag), titleLabel_(std::make_shared<ui::Label>())
{
    const auto grey = ui::Color::rgb(248, 248, 248);
    setBackgroundColor(grey);
    contentView()->setBackgroundColor(grey);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // An inset as wide as the screen pushes the separator line out of sight.
    separatorInset = ui::EdgeInsets{0, ui::Screen::main().bounds().width(), 0, 0};
    titleLabel_->setFont(ui::Font::systemFont(14));
    titleLabel_->setTextColor(ui::Color::rgb(123, 122, 124));
    titleLabel_->setFrame({14, 1, 0, 0});
    contentView()->addSubview(titleLabel_);
}

std::vector<std::shared_ptr<ui::Button>> FilterOptionCell::optionButtons() const
{
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (const auto& view : contentView()->subviews())
        if (view->tag() >= baseTag_)
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
                buttons.push_back(std::move(button));
    // Sorting by tag gives option order without relying on the order of the subviews.
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
    return buttons;
}

void FilterOptionCell::setCaption(const std::string& caption)
{
    titleLabel_->setText(caption);
    titleLabel_->sizeToFit();
    titleLabel_->setFrame({14, 1, titleLabel_->frame().width(), titleLabel_->frame().height()});
    const double captionBottom = titleLabel_->frame().maxY();
    // Buttons that already exist follow the new caption's bottom edge, so the caption may be set
    // before or after the options.
    for (const auto& button : optionButtons())
        button->setFrame(optionFrame(static_cast<size_t>(button->tag() - baseTag_), rowLength_, captionBottom));
}

void FilterOptionCell::rebuildOptions(const std::vector<std::string>& titles, int rowLength)
{
    // Walks a copy, because removing a view changes the list of subviews.
    for (const auto& view : std::vector(contentView()->subviews()))
        if (view->tag() >= baseTag_)
            view->removeFromSuperview();
    // Kept so that setCaption can later place the buttons in the same rows.
    rowLength_ = rowLength;
    const double captionBottom = titleLabel_->frame().maxY();
    for (size_t index = 0; index < titles.size(); ++index) {
        auto button = std::make_shared<ui::Button>();
        button->setTag(baseTag_ + static_cast<long>(index));
        button->setFrame(optionFrame(index, rowLength, captionBottom));
        button->setTitle(titles[index]);
        button->titleLabel()->setFont(ui::Font::systemFont(titleFontSize(titles[index])));
        button->setCornerRadius(kOptionHeight / 2);
        button->setBorderWidth(0.5);
        button->setImageEdgeInsets({0, -10, 0, 0});
        // The target is not retained, as with any control: the buttons live in this cell.
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this](ui::Control& tapped) { optionTapped(static_cast<ui::Button&>(tapped)); });
        // Has to come after setTag, since wear finds the option's look through the tag.
        wear(*button, false, Border::Kept);
        contentView()->addSubview(button);
    }
}

void FilterOptionCell::wear(ui::Button& button, bool chosen, Border border) const
{
    const auto look = lookOf(static_cast<size_t>(button.tag() - baseTag_));
    button.setSelected(chosen);
    button.setBackgroundColor(chosen ? look.chosenBackground : ui::Color::whiteColor());
    button.setBorderColor(chosen && border == Border::Cleared ? ui::Color::clearColor() : kFilterOptionBorderGrey);
    button.setTitleColor(chosen ? ui::Color::whiteColor() : look.plainTitleColor);
    // Title and image are set for both the normal and the selected state, so that setSelected
    // cannot bring back what an earlier call left for the other state.
    button.setTitleColor(chosen ? ui::Color::whiteColor() : look.plainTitleColor, ui::ControlState::Selected);
    const auto& icon = chosen ? look.chosenIcon : look.plainIcon;
    button.setImage(icon.empty() ? nullptr : ui::Image::named(icon));
    button.setImage(icon.empty() ? nullptr : ui::Image::named(icon), ui::ControlState::Selected);
}

void FilterOptionCell::clearChoice() const
{
    for (const auto& button : optionButtons())
        wear(*button, false, Border::Kept);
}

// The default look is the same for every option, and its empty icon names mean no image.
FilterOptionCell::OptionLook FilterOptionCell::lookOf(size_t) const
{
    return {ui::Color::rgb(0, 185, 239), ui::Color::rgb(74, 74, 74), "", ""};
}

// Counts UTF-16 units rather than bytes: a three-character Chinese title is nine bytes in UTF-8
// but has length 3 and keeps size 14. A fourth unit brings it down to 12.
double FilterOptionCell::titleFontSize(const std::string& title) const { return ns::utf16::length(title) > 3 ? 12 : 14; }

} // namespace kvr
