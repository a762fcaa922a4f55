#pragma once
// A search bar: a text field with a placeholder over an optional background image, and a cancel
// button it can show. Typing reports every change of the text; the keyboard's search key reports a
// search; beginning and ending the editing are asked of and told to the delegate.
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextField.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace ui {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual void textDidChange(SearchBar&, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

class SearchBar : public View {
public:
    static constexpr double kHeight = 44;

    explicit SearchBar(Rect frame = {});
    ~SearchBar() override;

    const std::string& text() const { return searchField_->text(); }
    /// Sets the text in code: no report.
    void setText(std::string text) { searchField_->setText(std::move(text)); }
    const std::string& placeholder() const { return searchField_->placeholder(); }
    void setPlaceholder(std::string placeholder) { searchField_->setPlaceholder(std::move(placeholder)); }
    const TextFieldPtr& searchField() const { return searchField_; }
    std::weak_ptr<SearchBarDelegate> delegate;

    const ImagePtr& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(ImagePtr image) { backgroundImage_ = std::move(image); }
    std::optional<Color> barTintColor;
    bool showsCancelButton() const { return !cancelButton_->isHidden(); }
    const ButtonPtr& cancelButton() const { return cancelButton_; }
    void setShowsCancelButton(bool shows);

    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override { return searchField_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return searchField_->resignFirstResponder(); }
    bool isEditing() const { return searchField_->isFirstResponder(); }

    Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : bounds().width(), kHeight}; }
    void layoutSubviews() override;
    void draw(cairo_t* cairo, Rect rect) const override;

private:
    class FieldDelegate;
    void textChanged();
    void searchPressed();

    TextFieldPtr searchField_;
    ButtonPtr cancelButton_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    ImagePtr backgroundImage_;
};

using SearchBarPtr = std::shared_ptr<SearchBar>;

} // namespace ui
