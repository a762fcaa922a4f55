#pragma once
// What alerts and action sheets share: a list of button titles numbered from 0 (the cancel button
// first, when there is one, then the others in the order given or added), a callback with the
// index of the pressed button, and a window of their own above the app's windows while they show.
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Window;

class MessageView : public View {
public:
    using ButtonBlock = std::function<void(long buttonIndex)>;

    /// Adds a button; returns its index.
    long addButton(std::string title);
    long numberOfButtons() const { return static_cast<long>(titles_.size()); }
    /// The title of a button; nothing for an index out of range.
    std::optional<std::string> buttonTitle(long index) const;
    /// The index of the first button with this title, or -1.
    long buttonIndex(const std::string& title) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    long firstOtherButtonIndex() const { return firstOther_; }
    bool isVisible() const { return visible_; }

    /// A tap on the button: the callbacks run, then the message closes. False for an index out of
    /// range or while the message is not showing.
    bool pressButton(long index);
    /// Closes as if `index` had been pressed, without reporting the press.
    void dismissWithClickedButtonIndex(long index, bool animated);

    void layoutSubviews() override;

protected:
    MessageView(std::optional<std::string> cancelTitle, const std::vector<std::string>& otherTitles);
    /// Opens the message's own window and lays out its panel.
    void present(ButtonBlock block);
    /// How the message is drawn coming in, its model in place already: an alert fades in and
    /// scales down to its size.
    virtual void moveIn();
    virtual void reportPress(long index) = 0;
    virtual void reportDismiss(long index) = 0;
    /// The panel's frame in the message's bounds.
    virtual Rect panelFrame(Size content) const = 0;
    /// Makes the panel's content: its texts, and one button per title in index order.
    virtual void buildPanel() = 0;
    /// The buttons from the top of the panel down.
    virtual std::vector<std::shared_ptr<Button>> buttonsInDisplayOrder() const { return buttons_; }

    std::shared_ptr<View> panel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<std::shared_ptr<Label>> texts_;
    std::vector<std::string> titles_;

private:
    void close(long index, bool report);

    long cancelIndex_ = -1;
    long firstOther_ = -1;
    bool visible_ = false;
    ButtonBlock block_;
};

/// The alerts and action sheets showing now, front first.
std::vector<std::shared_ptr<MessageView>> visibleMessages();

} // namespace ui
