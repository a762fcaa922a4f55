#pragma once
// A full-screen editor for the description of an aptitude: the opener gives the current text,
// sets `done` and pushes it. Submit pops the screen, then hands `done` the text exactly as typed
// (no limit, no trimming); the back button closes it without calling anything.
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class MyselfGodCategoryDetailDescriptionInputViewController : public ui::ViewController {
public:
    explicit MyselfGodCategoryDetailDescriptionInputViewController(std::optional<std::string> currentDescription)
        : currentDescription_(std::move(currentDescription))
    {
    }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    void setDone(std::function<void(const std::string& text)> done) { done_ = std::move(done); }
    void submitBarButtonItemAction();

    const std::optional<std::string>& currentDescription() const { return currentDescription_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }

private:
    std::optional<std::string> currentDescription_;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::View> contentView_;
    std::function<void(const std::string& text)> done_;
};

} // namespace kvr
