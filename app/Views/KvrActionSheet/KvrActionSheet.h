#pragma once
// The app's bottom sheet of choices: a dimmed full-screen view with a white panel at the bottom
// holding an optional grey title (or a title image), one 50-pt row per action and a cancel row.
//
// The sheet shows itself as it is made (a 0.3-s spring); callers hand it to
// KvrNestUtility::showKvrActionSheet in the same turn and set the blocks at once. A row tap hides
// the sheet (0.4 s) and then reports the row: 0 for cancel, 1 for the first action, and so on,
// after the hide and before the sheet leaves the view tree. A tap above the panel (recognised only
// once the show has finished) closes the sheet and runs tapBackgroundDismissBlock instead.
//
// Panel height h = 50n + 58 for n actions, + t + 50 for a title that is not blank (t: its height in
// 12 pt within W - 20 by 100), + the image's height + 16 with a title image.
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
struct Font;
}

namespace kvr {

class KvrActionSheet : public ui::View {
    struct Passkey {};

public:
    static constexpr long kCancelTag = 100;
    static constexpr double kRowHeight = 50;

    static std::shared_ptr<KvrActionSheet> initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                     std::vector<std::string> otherButtonTitles,
                                                                     std::optional<std::string> attachTitle);
    static std::shared_ptr<KvrActionSheet> initWithCancelButtonTitle(std::string cancelButtonTitle,
                                                                     std::vector<std::string> otherButtonTitles,
                                                                     ui::ImagePtr titleImage);
    KvrActionSheet(Passkey, std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles,
                   std::optional<std::string> attachTitle, ui::ImagePtr titleImage);

    const std::string& cancelButtonTitle() const { return cancelButtonTitle_; }
    const std::vector<std::string>& otherButtonTitles() const { return otherButtonTitles_; }
    const std::optional<std::string>& attachTitle() const { return attachTitle_; }
    const ui::ImagePtr& titleImage() const { return titleImage_; }
    const ui::ImageViewPtr& titleImageView() const { return titleImageView_; }
    std::shared_ptr<ui::View> bottomView() const { return bottomView_.lock(); }

    /// Called with the chosen row's index (0 cancel, 1 the first action row, ...).
    std::function<void(long)> selectedButtonIndex;
    void setSelectedButtonIndex(std::function<void(long)> block) { selectedButtonIndex = std::move(block); }
    /// Called when a tap above the panel closed the sheet.
    std::function<void()> tapBackgroundDismissBlock;
    void setTapBackgroundDismissBlock(std::function<void()> block) { tapBackgroundDismissBlock = std::move(block); }

    /// The normal title colour of the row with tag index + 100 (0: the cancel row).
    void changeTitleColor(const ui::Color& color, long withIndex);
    /// Hides the sheet, then calls `block`, then leaves the view tree.
    void DismissBlock(std::function<void()> block);
    void selectedButtons(ui::Button& button);
    void dismiss(ui::GestureRecognizer& recognizer);

    static ui::Size markGetAuthenticSize(const std::string& text, const ui::Font& font, ui::Size maxSize);
    /// Nothing, or only spaces and tabs.
    static bool isBlankString(const std::optional<std::string>& text);

private:
    void loadUI();
    std::shared_ptr<ui::View> makePanel(double height);
    void addImageContainer(ui::View& panel);
    void addTitleHeader(ui::View& panel, double titleHeight);
    std::shared_ptr<ui::Button> makeRow(ui::Rect frame, long tag, const std::string& title, bool cancel);
    void show(double panelHeight);
    double panelHeight(double titleHeight) const;
    std::weak_ptr<KvrActionSheet> weakSelf();

    std::string cancelButtonTitle_;
    std::vector<std::string> otherButtonTitles_;
    std::optional<std::string> attachTitle_;
    ui::ImagePtr titleImage_;
    ui::ImageViewPtr titleImageView_;
    std::weak_ptr<ui::View> bottomView_;
};

} // namespace kvr
