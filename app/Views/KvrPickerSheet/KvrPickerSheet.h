#pragma once
// The bottom-sheet form the order screens' pickers share. The sheet covers the whole screen: a clear
// mask over the part above the panel (a tap there closes the sheet) and a white panel of fixed
// height resting on the bottom edge, with "取消" on the left, "确定" on the right and the wheels
// below them. The mask lies only above the panel, so a tap on the panel never closes the sheet.
//
// The opener gives the sheet a black background at 50 % opacity, adds it to the main window and
// calls `show`, which slides the panel up from below the bottom edge in 0.3 s. Cancel, the mask and
// confirm take the whole sheet off the window at once. The sheet is "on screen" while it has a
// superview; openers open it only when it is not.
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PickerView.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class KvrPickerSheet : public ui::View {
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kButtonHeight = 44;
    static constexpr double kButtonInset = 15;
    static constexpr double kWheelHeight = 150;

    const ui::ButtonPtr& maskView() const { return maskView_; }
    const std::shared_ptr<ui::View>& containView() const { return containView_; }
    const ui::ButtonPtr& cancelButton() const { return cancelButton_; }
    const ui::ButtonPtr& confirmButton() const { return confirmButton_; }
    double panelHeight() const { return panelHeight_; }
    bool isOnScreen() const { return superview() != nullptr; }

    /// Places the panel just below the bottom edge and slides it up to rest on it.
    virtual void show();
    /// Takes the sheet off the screen at once; no callback.
    void dismissPickerView();
    void layoutSubviews() override;

    /// A wheel row: one label of the given size with centred text.
    static std::shared_ptr<ui::Label> rowLabel(const std::string& text, const ui::Font& font, ui::Size size);

protected:
    /// `buttonsTop`: the buttons' distance from the panel's top.
    KvrPickerSheet(ui::Rect frame, double panelHeight, double buttonsTop);

    /// The confirm button ("确定"): hands the choice over and dismisses.
    virtual void clickSureButton() = 0;
    /// Lays out what sits in the panel under the buttons.
    virtual void layoutPanel(ui::Rect panel) = 0;
    /// A full-width wheel of the standard height, with this sheet as its data source and delegate.
    std::shared_ptr<ui::PickerView> makeWheel();

private:
    ui::Rect restingPanelFrame() const;

    double panelHeight_;
    double buttonsTop_;
    ui::ButtonPtr maskView_;
    std::shared_ptr<ui::View> containView_;
    ui::ButtonPtr cancelButton_;
    ui::ButtonPtr confirmButton_;
};

} // namespace kvr
