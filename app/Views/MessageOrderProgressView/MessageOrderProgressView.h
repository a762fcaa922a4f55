#pragma once
// The order between the user and the partner of a one-to-one chat, above the chat's messages:
// the category icon, the category with begin time and quantity, the play place, the order's
// progress as a row of steps, and buttons that complete, appeal, rate and call. A tap elsewhere on
// the panel opens the order. The layout is fixed when the panel is made: the buyer's (type 1) has
// four steps and an "已申诉" label, the seller's (type 0) three steps. The panel only shows the
// state it is given and reports taps to its blocks (nothing happens for a block not set).
//
// Steps keep their looks between configurings: a state names the looks of some steps only (by its
// step number), and a step number outside the tables changes none. A state of another order starts
// every step over as "future".
#include "Views/MessageOrderProgressView/MessageOrderStepView.h"

#include "Models/MessageOrderViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kvr {

class MessageOrderProgressView : public ui::View {
public:
    static constexpr double kHeight = 95;
    static constexpr uint64_t kBuyerType = 1;
    static constexpr uint64_t kSellerType = 0;

    MessageOrderProgressView(ui::Rect frame, uint64_t type);

    uint64_t currentType() const { return currentType_; }
    const std::shared_ptr<ui::ImageView>& catIconIamgeView() const { return catIconIamgeView_; }
    const ui::LabelPtr& createTimeLabel() const { return createTimeLabel_; }
    const ui::LabelPtr& storeLabel() const { return storeLabel_; }
    /// The buyer's first step; none in the seller's layout.
    const std::shared_ptr<MessageOrderStepView>& watingForConfirmView() const { return watingForConfirmView_; }
    const std::shared_ptr<MessageOrderStepView>& startView() const { return startView_; }
    const std::shared_ptr<MessageOrderStepView>& proceedView() const { return proceedView_; }
    const std::shared_ptr<MessageOrderStepView>& completeView() const { return completeView_; }
    const ui::ButtonPtr& completeButton() const { return completeButton_; }
    const ui::ButtonPtr& complainButton() const { return complainButton_; }
    const ui::ButtonPtr& rateButton() const { return rateButton_; }
    const ui::ButtonPtr& callButton() const { return callButton_; }
    /// The buyer's "已申诉"; none in the seller's layout.
    const ui::LabelPtr& haveComplainedLabel() const { return haveComplainedLabel_; }

    std::function<void()> callBlock;
    std::function<void()> completeBlock;
    std::function<void()> complainBlock;
    std::function<void()> rateBlock;
    std::function<void()> jumpBlock;

    /// Fills the panel from the chat's order state; called again after every change of it.
    void configWithViewModel(const MessageOrderViewModel& model);

    void completeAction() { run(completeBlock); }
    void complainButtonAction() { run(complainBlock); }
    void rateAction() { run(rateBlock); }
    void callAction() { run(callBlock); }
    void viewPressed() { run(jumpBlock); }

private:
    static void run(const std::function<void()>& block);
    void initUI();
    void placeFixedParts();
    void placeTexts(bool seller, bool hasStore);
    /// Sets the step looks for the step number; numbers outside the layout's table change nothing.
    void applyStep(int step);

    uint64_t currentType_;
    std::shared_ptr<ui::ImageView> catIconIamgeView_;
    ui::LabelPtr createTimeLabel_;
    ui::LabelPtr storeLabel_;
    std::shared_ptr<MessageOrderStepView> watingForConfirmView_;
    std::shared_ptr<MessageOrderStepView> startView_;
    std::shared_ptr<MessageOrderStepView> proceedView_;
    std::shared_ptr<MessageOrderStepView> completeView_;
    ui::ButtonPtr completeButton_;
    ui::ButtonPtr complainButton_;
    ui::ButtonPtr rateButton_;
    ui::ButtonPtr callButton_;
    ui::LabelPtr haveComplainedLabel_;
    std::optional<std::string> shownOrderId_;
};

} // namespace kvr
