#pragma once
// A small warning card over the dimmed screen: the mark "gantanhao.png", an optional title, two
// description lines each led by a grey dot, and one or two buttons. Every tap closes it: a button
// runs its own callback first; a tap anywhere else (backdrop or card) runs the cancel callback.
// Made anew for each showing and added to the frontmost normal-level window by its caller
// (`KvrNestUtility::showKvrActionSheet`).
//
// Two forms: with title, "cancel" and "confirm" buttons (the card grows with its texts), and the
// one-button form (no title, no cancel button, a card of 236 x 200).
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextStyle.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class CancelOrderConfirmView final : public ui::View {
public:
    using ButtonBlock = std::function<void(ui::Button&)>;
    static constexpr double kCardWidth = 236;
    static constexpr double kOneButtonCardHeight = 200;
    static constexpr double kWrapWidth = 186;

    /// The two-button form.
    static std::shared_ptr<CancelOrderConfirmView> initWithTitle(const std::string& title, ui::AttributedString description0,
                                                                 ui::AttributedString description1,
                                                                 const std::string& cancelButtonTitle,
                                                                 const std::string& confirmButtonTitle,
                                                                 ButtonBlock confirmButtonActionBlock,
                                                                 ButtonBlock cancelButtonActionBlock);
    /// The one-button form.
    static std::shared_ptr<CancelOrderConfirmView> initWithDescription0(ui::AttributedString description0,
                                                                        ui::AttributedString description1,
                                                                        const std::string& confirmButtonTitle,
                                                                        ButtonBlock confirmButtonActionBlock);

    /// `first` in grey and `second` in the theme colour, joined without a separator: the parts are
    /// coloured by their place in the joined text.
    static ui::AttributedString greyThenTheme(const std::string& first, const std::string& second);

    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& descriptionLabel0() const { return descriptionLabel0_; }
    const std::shared_ptr<ui::Label>& descriptionLabel1() const { return descriptionLabel1_; }
    const ui::ButtonPtr& cancelButton() const { return cancelButton_; }
    const ui::ButtonPtr& confirmButton() const { return confirmButton_; }
    bool hasCancelButton() const { return !cancelButton_->isHidden(); }

    void confirmButtonAction();
    void cancelButtonAction();
    void backgroundTapAction();

    void layoutSubviews() override;

    explicit CancelOrderConfirmView(bool twoButtons);

private:
    void close(const ButtonBlock& block, ui::Button& button);

    bool twoButtons_;
    ButtonBlock confirmButtonActionBlock_;
    ButtonBlock cancelButtonActionBlock_;
    std::shared_ptr<ui::View> containerView_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::View> dotView0_;
    std::shared_ptr<ui::View> dotView1_;
    std::shared_ptr<ui::Label> descriptionLabel0_;
    std::shared_ptr<ui::Label> descriptionLabel1_;
    ui::ButtonPtr cancelButton_;
    ui::ButtonPtr confirmButton_;
};

} // namespace kvr
