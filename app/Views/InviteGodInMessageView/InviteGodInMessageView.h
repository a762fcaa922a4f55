#pragma once
// The "order TA" bar above a one-to-one chat's messages: the partner's offer as a god in one
// category (icon, name, level in a thin frame, price per unit) and an order button, "立即下单" for a
// partner the user never ordered (state kind 1) and "再次下单" otherwise. The bar shows the offer of
// the state it is given; the button runs `inviteGodBolck` (nothing when it is not set), and shows
// only when the offer names a god to order from.
#include "Models/MessageOrderViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class InviteGodInMessageView : public ui::View {
public:
    static constexpr double kHeight = 60;

    explicit InviteGodInMessageView(ui::Rect frame = {});

    const ui::ButtonPtr& inviteButton() const { return inviteButton_; }
    const std::shared_ptr<ui::ImageView>& categoryIconImageView() const { return categoryIconImageView_; }
    const ui::LabelPtr& categoryNameLabel() const { return categoryNameLabel_; }
    const ui::LabelPtr& priceLabel() const { return priceLabel_; }
    const ui::LabelPtr& unitLabel() const { return unitLabel_; }
    const ui::LabelPtr& categoryLevelLabel() const { return categoryLevelLabel_; }
    void setInviteGodBolck(std::function<void()> block) { inviteGodBolck_ = std::move(block); }

    /// Fills the bar from the chat's order state: the offer is its identity's `down_order` (a
    /// missing one or missing fields show empty texts).
    void configWithViewModel(const MessageOrderViewModel& model);
    void inviteButtonAction();
    void layoutSubviews() override;

private:
    ui::ButtonPtr inviteButton_;
    std::shared_ptr<ui::ImageView> categoryIconImageView_;
    ui::LabelPtr categoryNameLabel_;
    ui::LabelPtr priceLabel_;
    ui::LabelPtr unitLabel_;
    ui::LabelPtr categoryLevelLabel_;
    std::function<void()> inviteGodBolck_;
};

} // namespace kvr
