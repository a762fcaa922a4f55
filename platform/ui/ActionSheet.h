#pragma once
// An action sheet: an optional title and a column of buttons rising from the bottom of the screen,
// the cancel button apart at the bottom. The pressed button's index (the cancel button is 0 when
// there is one) goes to the delegate and to the block given to show.
#include "ui/MessageView.h"

#include <map>

#include <memory>

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet&, long /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(ActionSheet&, long /*buttonIndex*/) {}
};

class ActionSheet : public MessageView {
public:
    ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate, std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles = {});

    const std::optional<std::string>& title() const { return title_; }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    std::weak_ptr<ActionSheetDelegate> delegate;

    /// The look of one button (by index), for sheets whose buttons differ: its title colour, its
    /// background colour and the size of its system font. Set before the sheet shows.
    void setButtonTitleColor(long index, Color color) { looks_[index].titleColor = color; }
    void setButtonBackgroundColor(long index, Color color) { looks_[index].backgroundColor = color; }
    void setButtonFontSize(long index, double size) { looks_[index].fontSize = size; }

    void showInView(const View&) { present(nullptr); }
    void showInView(const View&, ButtonBlock block) { present(std::move(block)); }

protected:
    void reportPress(long index) override;
    void reportDismiss(long index) override;
    Rect panelFrame(Size content) const override;
    void buildPanel() override;
    std::vector<std::shared_ptr<Button>> buttonsInDisplayOrder() const override;
    /// A sheet rises from the bottom of the screen.
    void moveIn() override;

private:
    struct ButtonLook {
        std::optional<Color> titleColor;
        std::optional<Color> backgroundColor;
        std::optional<double> fontSize;
    };

    std::optional<std::string> title_;
    std::map<long, ButtonLook> looks_;
    long destructiveIndex_ = -1;
};

using ActionSheetPtr = std::shared_ptr<ActionSheet>;

} // namespace ui
