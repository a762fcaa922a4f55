#pragma once
// An alert: a title, a message and buttons in a panel in the middle of the screen. The pressed
// button's index goes to the delegate and to the block given to show.
#include "ui/MessageView.h"

#include <memory>

namespace ui {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView&, long /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(AlertView&, long /*buttonIndex*/) {}
};

class AlertView : public MessageView {
public:
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    std::weak_ptr<AlertViewDelegate> delegate;

    void show() { present(nullptr); }
    /// Shows the alert and reports the pressed button's index to `block`.
    void showWithBlock(ButtonBlock block) { present(std::move(block)); }

protected:
    void reportPress(long index) override;
    void reportDismiss(long index) override;
    Rect panelFrame(Size content) const override;
    void buildPanel() override;

private:
    std::string title_;
    std::string message_;
};

using AlertViewPtr = std::shared_ptr<AlertView>;

} // namespace ui
