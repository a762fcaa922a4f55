#pragma once
// The one-field editor of a group's description. The opener gives the current description, sets
// `done` and pushes the editor. Submit refuses a blank text; otherwise it pops the editor and then
// hands `done` the text exactly as typed (untrimmed, no limit). Back pops at once when nothing
// changed, else asks whether to save. The editor sends nothing itself: saving is the opener's.
#include "ui/TextView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class EditGroupDescriptionViewController : public ui::ViewController {
public:
    explicit EditGroupDescriptionViewController(std::optional<std::string> groupDescription)
        : groupDescription_(std::move(groupDescription))
    {
    }

    /// Called once with the accepted text, after the editor has been popped; never on leaving unsaved.
    std::function<void(const std::string& text)> done;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    void submitBarButtonAction();
    void backBarButtonItemAction();

    const std::optional<std::string>& groupDescription() const { return groupDescription_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }

private:
    void saveLoad();

    std::optional<std::string> groupDescription_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextView> textView_;
};

} // namespace kvr
