/*
 * Shows a PageForm as rows of option buttons under their legends, with a submit button below.
 * build creates the subviews once, with one entry of rows_ for each choice at the same index. A
 * touch changes form_ first and showChoice then recolours the buttons from it, so the form stays
 * the one record of what is chosen. Measuring and placing share arrange, which keeps the height
 * reported and the layout in step.
 */
#include "ui/PageFormView.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double kFormLegendFontSize = 15;
constexpr double kFormOptionFontSize = 15;
constexpr double kFormLegendHeight = 22;
constexpr double kFormOptionHeight = 34;
constexpr double kFormOptionPadding = 14;
constexpr double kFormSpacing = 8;
constexpr double kFormRowGap = 14;
constexpr double kFormSubmitHeight = 44;
constexpr Color kFormChosenColor = Color::rgb(0, 122, 255);

std::shared_ptr<Button> formOptionButton(const std::string& title)
{
    auto button = std::make_shared<Button>();
    button->setTitle(title);
    button->titleLabel()->setFont(Font::systemFont(kFormOptionFontSize));
    button->setTitleColor(Color::white(0.2));
    // White is readable because showChoice fills a selected button with the chosen colour.
    button->setTitleColor(Color::whiteColor(), ControlState::Selected);
    button->setCornerRadius(4);
    button->setBorderWidth(1);
    return button;
}

} // namespace

std::shared_ptr<PageFormView> PageFormView::withForm(PageForm form)
{
    std::shared_ptr<PageFormView> view(new PageFormView(std::move(form)));
    // Must follow the creation of the shared_ptr: weak_from_this() is still empty inside a
    // constructor, and the button actions would then find no view.
    view->build();
    return view;
}

void PageFormView::build()
{
    // The actions are held by buttons that this view holds, so a strong pointer in them would keep
    // the view alive forever.
    const std::weak_ptr<View> weak = weak_from_this();
    const auto& choices = form_.choices();
    for (std::size_t choice = 0; choice < choices.size(); ++choice) {
        Row row;
        row.legend = std::make_shared<Label>();
        row.legend->setFont(Font::boldSystemFont(kFormLegendFontSize));
        row.legend->setText(choices[choice].legend);
        addSubview(row.legend);
        for (std::size_t option = 0; option < choices[choice].options.size(); ++option) {
            auto button = formOptionButton(choices[choice].options[option].label);
            button->addAction(ControlEvent::TouchUpInside, [weak, choice, option](Control&) {
                if (auto self = std::static_pointer_cast<PageFormView>(weak.lock()))
                    self->choose(choice, option);
            });
            addSubview(button);
            row.options.push_back(std::move(button));
        }
        rows_.push_back(std::move(row));
        // Only after the row has been added, since showChoice looks it up in rows_. It also shows
        // an option the page had checked.
        showChoice(choice);
    }
    submit_ = std::make_shared<Button>();
    submit_->setTitle(form_.submitTitle());
    submit_->titleLabel()->setFont(Font::boldSystemFont(kFormOptionFontSize + 1));
    submit_->setTitleColor(Color::whiteColor());
    submit_->setBackgroundColor(kFormChosenColor);
    submit_->setCornerRadius(4);
    submit_->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
        auto self = std::static_pointer_cast<PageFormView>(weak.lock());
        // The address is made at the touch and so carries the latest choices; without a handler
        // nothing happens.
        if (self && self->onSubmit)
            self->onSubmit(self->form_.submissionURL());
    });
    addSubview(submit_);
}

double PageFormView::heightForWidth(double width) const { return arrange(width, false); }

void PageFormView::layoutSubviews()
{
    View::layoutSubviews();
    arrange(bounds().width(), true);
}

// Walks the rows from the top and returns the total height, setting frames only if place is true.
// One row with three 80 wide buttons in a width of 200: the third would end at 176 + 80 = 256, so
// it wraps, y goes from 30 to 72, the row ends at 120 and the form at 164.
double PageFormView::arrange(double width, bool place) const
{
    double y = 0;
    for (const auto& row : rows_) {
        if (place)
            row.legend->setFrame({0, y, width, kFormLegendHeight});
        y += kFormLegendHeight + kFormSpacing;
        double x = 0;
        for (const auto& button : row.options) {
            // A long label is limited to the full width, so a button does not stick out of the
            // view.
            const double buttonWidth = std::min(width, button->titleLabel()->sizeThatFits({}).width + 2 * kFormOptionPadding);
            // The first button of a line never wraps, which would only leave an empty line above
            // it.
            if (x > 0 && x + buttonWidth > width) {
                x = 0;
                y += kFormOptionHeight + kFormSpacing;
            }
            if (place)
                button->setFrame({x, y, buttonWidth, kFormOptionHeight});
            x += buttonWidth + kFormSpacing;
        }
        // Adds the last line of options, which the wrapping above has not counted.
        y += kFormOptionHeight + kFormRowGap;
    }
    if (place)
        submit_->setFrame({0, y, width, kFormSubmitHeight});
    return y + kFormSubmitHeight;
}

void PageFormView::choose(std::size_t choice, std::size_t option)
{
    // A refused choice leaves the buttons as they are.
    if (form_.choose(choice, option))
        showChoice(choice);
}

void PageFormView::showChoice(std::size_t choice)
{
    const auto chosen = form_.choices()[choice].chosen;
    const auto& options = rows_[choice].options;
    for (std::size_t option = 0; option < options.size(); ++option) {
        // chosen is optional, and an empty one equals no index, so all buttons of an open choice
        // are drawn unselected.
        const bool selected = chosen == option;
        options[option]->setSelected(selected);
        options[option]->setBackgroundColor(selected ? kFormChosenColor : Color::whiteColor());
        options[option]->setBorderColor(selected ? kFormChosenColor : Color::white(0.8));
    }
}

} // namespace ui
