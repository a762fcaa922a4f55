/*
 * Combines a text field and a cancel button and passes their events to the bar's delegate. The
 * field's editing questions and its return key come through an inner delegate object, while text
 * changes and cancel taps come through control actions. The delegate is held weakly and looked up
 * for each event: without one, editing may begin and end freely and reports are dropped.
 */
#include "ui/SearchBar.h"

#include "ui/Painter.h"

namespace ui {

namespace {
constexpr double kMargin = 8;
constexpr double kCancelWidth = 52;
} // namespace

// Refers to its bar by plain reference, so it may only be called while that bar exists.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(SearchBar& owner) : owner_(owner) {}

    bool textFieldShouldBeginEditing(TextField&) override
    {
        const auto listener = owner_.delegate.lock();
        return !listener || listener->searchBarShouldBeginEditing(owner_);
    }
    void textFieldDidBeginEditing(TextField&) override
    {
        if (const auto listener = owner_.delegate.lock())
            listener->searchBarTextDidBeginEditing(owner_);
    }
    bool textFieldShouldEndEditing(TextField&) override
    {
        const auto listener = owner_.delegate.lock();
        return !listener || listener->searchBarShouldEndEditing(owner_);
    }
    void textFieldDidEndEditing(TextField&) override
    {
        if (const auto listener = owner_.delegate.lock())
            listener->searchBarTextDidEndEditing(owner_);
    }
    bool textFieldShouldReturn(TextField&) override
    {
        // The return key becomes a search report and the answer is false with or without a
        // listener; nothing here ends the editing.
        owner_.searchPressed();
        return false;
    }

private:
    SearchBar& owner_;
};

SearchBar::SearchBar(Rect frame)
    : View(frame),
      searchField_(std::make_shared<TextField>()),
      cancelButton_(std::make_shared<Button>(Button::Type::System)),
      fieldDelegate_(std::make_shared<FieldDelegate>(*this))
{
    searchField_->delegate = fieldDelegate_;
    searchField_->returnKeyType = ReturnKeyType::Search;
    searchField_->borderStyle = TextBorderStyle::RoundedRect;
    searchField_->setBackgroundColor(Color::white(0.93));
    searchField_->setCornerRadius(5);
    searchField_->setFont(Font::systemFont(14));
    searchField_->addAction(ControlEvent::EditingChanged, [this](Control&) { textChanged(); });
    addSubview(searchField_);
    cancelButton_->setTitle("取消");
    cancelButton_->setHidden(true);
    cancelButton_->addAction(ControlEvent::TouchUpInside, [this](Control&) {
        if (const auto listener = this->delegate.lock())
            listener->searchBarCancelButtonClicked(*this);
    });
    addSubview(cancelButton_);
}

SearchBar::~SearchBar() = default;

void SearchBar::setShowsCancelButton(bool shows)
{
    // The button's hidden state is the only record of this setting; showsCancelButton reads it
    // back for the layout.
    cancelButton_->setHidden(!shows);
    setNeedsLayout();
}

void SearchBar::textChanged()
{
    if (const auto listener = this->delegate.lock())
        listener->textDidChange(*this, text());
}

void SearchBar::searchPressed()
{
    if (const auto listener = this->delegate.lock())
        listener->searchBarSearchButtonClicked(*this);
}

void SearchBar::layoutSubviews()
{
    View::layoutSubviews();
    const double cancel = showsCancelButton() ? kCancelWidth : 0;
    const auto size = bounds().size;
    // A bar of 320 by 44 with the cancel button gives a field of 252 by 28 (320 - 16 - 52) and
    // puts the button at x 268; without it the field is 304 wide. The max calls keep a very small
    // bar from producing negative sizes.
    searchField_->setFrame({{kMargin, kMargin}, {std::max(0.0, size.width - 2 * kMargin - cancel), std::max(0.0, size.height - 2 * kMargin)}});
    cancelButton_->setFrame({{size.width - cancel, 0}, {cancel, size.height}});
}

void SearchBar::draw(cairo_t* cairo, Rect rect) const
{
    // The image takes precedence over the tint colour; with neither, nothing is painted here.
    if (backgroundImage_)
        paint::image(cairo, *backgroundImage_, rect, ContentMode::ScaleToFill);
    else if (barTintColor) {
        paint::setColor(cairo, *barTintColor);
        cairo_rectangle(cairo, 0, 0, rect.size.width, rect.size.height);
        cairo_fill(cairo);
    }
}

} // namespace ui
