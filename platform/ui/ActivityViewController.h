#pragma once
// The system share sheet: presented over a screen with the items to share (pictures and texts).
// The device offers no other apps here, so the sheet lists only "取消" (cancel); whoever ends it (the
// user's cancel or finish from a test) closes it and the completion hears the activity chosen
// (empty when none) and whether it completed.
#include "ui/Image.h"
#include "ui/ViewController.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

class ActivityViewController : public ViewController {
public:
    using Item = std::variant<ImagePtr, std::string>;
    using Completion = std::function<void(const std::string& activityType, bool completed)>;

    /// A sheet over the screen: the screen under it stays shown.
    explicit ActivityViewController(std::vector<Item> activityItems) : items_(std::move(activityItems))
    {
        modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    }

    const std::vector<Item>& activityItems() const { return items_; }
    Completion completionHandler;

    /// Closes the sheet and reports `activityType` (empty: cancelled).
    void finish(const std::string& activityType, bool completed);

    void loadView() override;

private:
    std::vector<Item> items_;
};

} // namespace ui
