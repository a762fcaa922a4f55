#pragma once
// The amount card for a tip on a feed or a red envelope in a one-to-one chat: six preset amounts
// (1, 5, 10, 20, 50 and 99 yuan) and a box for a typed amount of whole yuan. A valid confirm hands
// (feedId, money) to the opener's block; the card sends nothing and never closes itself (its
// opener presents it as a pop-up and dismisses it in the block).
//
// `money` is the chosen preset's value, "其它" while the typed box is active, and after a confirm
// of a typed amount the trimmed text as typed ("0050" stays "0050"). A typed amount must be
// greater than 0 and at most 2500; the box takes digits only, at most 4 of them.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/Toolbar.h"
#include "ui/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace kvr {

class RewardViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    /// The marker a chat opens the card with: the card then speaks of a red envelope.
    static constexpr const char* kChatMarker = "chat_dashang";
    /// `money` while the typed-amount box is active.
    static constexpr const char* kOtherMoney = "其它";
    static constexpr double kCardHeight = 227;
    static constexpr double kCardSideInset = 57;

    explicit RewardViewController(std::string feedId);
    static std::shared_ptr<RewardViewController> initWithFeedId(std::string feedId)
    {
        return std::make_shared<RewardViewController>(std::move(feedId));
    }

    std::string feedId;
    std::string money;
    std::function<void(const std::string& feedId, const std::string& money)> confirmButtonActionBlock;
    void setConfirmButtonActionBlock(std::function<void(const std::string&, const std::string&)> block)
    {
        confirmButtonActionBlock = std::move(block);
    }

    const std::shared_ptr<ui::Toolbar>& myToolBar();
    const std::shared_ptr<ui::Label>& titleLabel();
    const std::shared_ptr<ui::View>& moneyView_1() { return presetBox(0); }
    const std::shared_ptr<ui::View>& moneyView_5() { return presetBox(1); }
    const std::shared_ptr<ui::View>& moneyView_10() { return presetBox(2); }
    const std::shared_ptr<ui::View>& moneyView_20() { return presetBox(3); }
    const std::shared_ptr<ui::View>& moneyView_50() { return presetBox(4); }
    const std::shared_ptr<ui::View>& moneyView_99() { return presetBox(5); }
    const std::shared_ptr<ui::Label>& moneyLabel_1() { return presetLabel(0); }
    const std::shared_ptr<ui::Label>& moneyLabel_5() { return presetLabel(1); }
    const std::shared_ptr<ui::Label>& moneyLabel_10() { return presetLabel(2); }
    const std::shared_ptr<ui::Label>& moneyLabel_20() { return presetLabel(3); }
    const std::shared_ptr<ui::Label>& moneyLabel_50() { return presetLabel(4); }
    const std::shared_ptr<ui::Label>& moneyLabel_99() { return presetLabel(5); }
    const std::shared_ptr<ui::View>& moneyView_200();
    const std::shared_ptr<ui::TextField>& moneyText_200();
    const std::shared_ptr<ui::Label>& unitLab();
    const std::shared_ptr<ui::Button>& confirmButton();

    /// The preset boxes in order (1, 5, 10, 20, 50, 99), made on first use.
    static constexpr size_t kPresetCount = 6;
    const std::shared_ptr<ui::View>& presetBox(size_t index);
    const std::shared_ptr<ui::Label>& presetLabel(size_t index);

    void moneyView_1_Tap() { choosePreset(0); }
    void moneyView_5_Tap() { choosePreset(1); }
    void moneyView_10_Tap() { choosePreset(2); }
    void moneyView_20_Tap() { choosePreset(3); }
    void moneyView_50_Tap() { choosePreset(4); }
    void moneyView_99_Tap() { choosePreset(5); }
    /// Activates the typed-amount box (run as its field is about to begin editing).
    void moneyView_200_Tap();
    void confirmButtonAction();

    /// Whether `text` holds only the digits 0-9; the empty text counts.
    static bool validateNumber(const std::string& text);
    /// The width of a preset box on the main screen's size class.
    static double presetWidth();
    /// The card's top in the view it is shown in, by the main screen's size class.
    static double cardTop();

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldEndEditing(ui::TextField& field) override;
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void choosePreset(size_t index);
    void clearPresets();
    void setConfirmEnabled(bool enabled);
    /// The card's own parts, placed by constraints once.
    void layoutCard();
    void layoutPresets();
    /// Tells the user why a typed amount was refused; `money` goes back to "其它".
    void refuseTypedAmount(const std::string& message, bool smallFontOnSmallScreens);

    std::shared_ptr<ui::Toolbar> myToolBar_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::array<std::shared_ptr<ui::View>, kPresetCount> presetBoxes_;
    std::array<std::shared_ptr<ui::Label>, kPresetCount> presetLabels_;
    std::shared_ptr<ui::View> moneyView_200_;
    std::shared_ptr<ui::TextField> moneyText_200_;
    std::shared_ptr<ui::Label> unitLab_;
    std::shared_ptr<ui::Button> confirmButton_;
    ui::View* placedIn_ = nullptr;
};

} // namespace kvr
