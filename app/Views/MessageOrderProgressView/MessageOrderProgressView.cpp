/*
 * Draws a chat order's state and passes taps on to the owner's blocks. The constructor builds the
 * parts for the buyer's or the seller's layout and places those whose frames don't depend on the
 * order. Each configWithViewModel then fills the texts, measures and places them, loads the icon,
 * sets the step looks and shows or hides the buttons. The step row keeps its looks between calls,
 * so the id of the order shown last is remembered to tell an update from a change of order.
 */
#include "Views/MessageOrderProgressView/MessageOrderProgressView.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/TextValue.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <array>

namespace kvr {
namespace {

constexpr double kOrderPanelIconLeft = 14;
constexpr double kOrderPanelIconTop = 10;
constexpr double kOrderPanelIconSide = 40;
constexpr double kOrderPanelTextGap = 13;
constexpr double kOrderPanelSellerTimeRight = 80;
constexpr double kOrderPanelBuyerTimeTop = 14;
constexpr double kOrderPanelBuyerTimeRight = 116;
constexpr double kOrderPanelStoreGap = 2;
constexpr double kOrderPanelStoreRight = 134;
constexpr double kOrderPanelButtonRight = 18;
constexpr double kOrderPanelButtonTop = 24;
constexpr double kOrderPanelButtonHeight = 22;
constexpr double kOrderPanelCompleteWidth = 40;
constexpr double kOrderPanelRateWidth = 58;
constexpr double kOrderPanelAppealGap = 10;
constexpr double kOrderPanelCallRight = 45;
constexpr double kOrderPanelCallTop = 15;
constexpr double kOrderPanelCallSide = 33;
constexpr double kOrderPanelStepsTop = 60;

ui::Color orderPanelThemeColour() { return ui::Color::rgb(0, 185, 239); }

ui::LabelPtr orderPanelTextLabel() { return ui::Label::make(ui::Font::systemFont(13), zv::toColor("4a4a4a")); }

/// A hidden button with a theme-coloured title and outline.
ui::ButtonPtr orderPanelOutlineButton(const char* titleKey, std::function<void()> action)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(localizedString(titleKey));
    button->setTitleColor(orderPanelThemeColour());
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    button->setBorderColor(orderPanelThemeColour());
    button->setBorderWidth(0.5);
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    // Stays hidden until configWithViewModel learns from the order state whether the button
    // applies.
    button->setHidden(true);
    // The action is called without a check, so it must not be empty; the lambdas from initUI meet
    // this, and run() tests the owner's block behind them.
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return button;
}

// Future and Current correspond to configWithOrderStatus(false) and (true) of a step view, Passed
// to its arriveMe().
enum class OrderStepLook { Future, Current, Passed };

/// The looks of the buyer's four steps for a step number (the seller's row drops the first);
/// none for a number outside the table.
std::optional<std::array<OrderStepLook, 4>> orderPanelStepLooks(int step)
{
    using enum OrderStepLook;
    // The columns are waiting for confirmation, start, proceed and complete, in the order of the
    // array in applyStep. Each row has one Current step, with Passed before it and Future after
    // it.
    switch (step) {
    case 1: return std::array{Current, Future, Future, Future};
    // A taken order (the service's step 3) waits for its service, as step 2 does.
    case 2:
    case 3: return std::array{Passed, Current, Future, Future};
    case 4:
    case 5: return std::array{Passed, Passed, Current, Future};
    case 6: return std::array{Passed, Passed, Passed, Current};
    // No looks, rather than four Future ones, lets applyStep leave the row as it stands for an
    // unknown number.
    default: return std::nullopt;
    }
}

std::shared_ptr<MessageOrderStepView> orderPanelStep(const char* nameKey, bool godShow)
{
    // The flag must match the layout, because the step derives its half line from a third or a
    // quarter of the screen by it.
    auto step = std::make_shared<MessageOrderStepView>(ui::Rect{}, godShow);
    step->statusLabel()->setText(localizedString(nameKey));
    return step;
}

} // namespace

MessageOrderProgressView::MessageOrderProgressView(ui::Rect frame, uint64_t type) : ui::View(frame), currentType_(type)
{
    initUI();
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { viewPressed(); }));
}

void MessageOrderProgressView::run(const std::function<void()>& block)
{
    // The block is tested at the tap, not when the panel is built, so the owner may set or replace
    // it at any time after construction.
    if (block)
        block();
}

void MessageOrderProgressView::initUI()
{
    const bool buyer = currentType_ == kBuyerType;
    setBackgroundColor(ui::Color::whiteColor());
    catIconIamgeView_ = std::make_shared<ui::ImageView>(ui::Image::named("touxiang_moren.png"));
    createTimeLabel_ = orderPanelTextLabel();
    storeLabel_ = orderPanelTextLabel();
    startView_ = orderPanelStep("待服务", !buyer);
    proceedView_ = orderPanelStep("进行中", !buyer);
    completeView_ = orderPanelStep("已完成", !buyer);
    completeButton_ = orderPanelOutlineButton("完成", [this] { completeAction(); });
    complainButton_ = orderPanelOutlineButton("申诉", [this] { complainButtonAction(); });
    rateButton_ = orderPanelOutlineButton("Evaluate", [this] { rateAction(); });
    callButton_ = std::make_shared<ui::Button>();
    callButton_->setImage(ui::Image::named("message_order_call.png"));
    callButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { callAction(); });
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             catIconIamgeView_, createTimeLabel_, storeLabel_, startView_, proceedView_, completeView_, completeButton_,
             complainButton_, rateButton_, callButton_})
        addSubview(part);
    // In the seller's layout these two pointers stay null, so code that walks the steps or touches
    // the label has to allow for that.
    if (buyer) {
        watingForConfirmView_ = orderPanelStep("待确定", false);
        haveComplainedLabel_ = std::make_shared<ui::Label>();
        haveComplainedLabel_->setText("已申诉");
        haveComplainedLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
        haveComplainedLabel_->setTextColor(ui::Color::white(0.776));
        addSubview(watingForConfirmView_);
        addSubview(haveComplainedLabel_);
    }
    // Must come last, since it dereferences the parts made above and tells the layouts apart by
    // which of them exist.
    placeFixedParts();
}

// Places the parts once, from the bounds the panel has at construction; a later change of size
// does not move them.
void MessageOrderProgressView::placeFixedParts()
{
    const double width = bounds().width();
    catIconIamgeView_->setFrame({kOrderPanelIconLeft, kOrderPanelIconTop, kOrderPanelIconSide, kOrderPanelIconSide});
    // With a panel 375 wide, complete starts at 317 and appeal at 267. Rate (299) and call (297)
    // reach into the same area, so the model's show flags decide what is seen there.
    const double completeX = width - kOrderPanelButtonRight - kOrderPanelCompleteWidth;
    completeButton_->setFrame({completeX, kOrderPanelButtonTop, kOrderPanelCompleteWidth, kOrderPanelButtonHeight});
    complainButton_->setFrame({completeX - kOrderPanelAppealGap - kOrderPanelCompleteWidth, kOrderPanelButtonTop,
                               kOrderPanelCompleteWidth, kOrderPanelButtonHeight});
    rateButton_->setFrame({width - kOrderPanelButtonRight - kOrderPanelRateWidth, kOrderPanelButtonTop, kOrderPanelRateWidth,
                           kOrderPanelButtonHeight});
    callButton_->setFrame({width - kOrderPanelCallRight - kOrderPanelCallSide, kOrderPanelCallTop, kOrderPanelCallSide,
                           kOrderPanelCallSide});
    if (haveComplainedLabel_) {
        // The text was set in initUI, so its size can be taken here once; the width found puts the
        // label's right edge 18 pt from the panel's.
        const auto size = haveComplainedLabel_->sizeThatFits({0, 0});
        haveComplainedLabel_->setFrame({width - kOrderPanelButtonRight - size.width, kOrderPanelButtonTop, size.width, size.height});
    }
    const bool buyer = currentType_ == kBuyerType;
    // Taken from the screen, not from the panel, because the step views compute their half lines
    // from the screen too. A 375 pt screen gives 93.75 for the buyer and 125 for the seller.
    const double stepWidth = ui::Screen::main().bounds().width() / (buyer ? 4 : 3);
    const double stepHeight = std::max(0.0, bounds().height() - kOrderPanelStepsTop);
    double x = 0;
    for (const auto& step : {watingForConfirmView_, startView_, proceedView_, completeView_}) {
        // A missing step takes no room: x is not advanced, so the seller's row begins at 0 with
        // startView_.
        if (!step)
            continue;
        step->setFrame({x, kOrderPanelStepsTop, stepWidth, stepHeight});
        x += stepWidth;
    }
}

// Needs the label texts to be set already, since both heights are measured from them.
void MessageOrderProgressView::placeTexts(bool seller, bool hasStore)
{
    const double width = bounds().width();
    const double left = catIconIamgeView_->frame().maxX() + kOrderPanelTextGap;
    // The icon ends at 54, so the text begins at 67. A panel 375 wide leaves 228 for the seller
    // and 192 for the buyer; the floor of 0 covers panels too narrow for any text.
    const double timeWidth = std::max(0.0, width - (seller ? kOrderPanelSellerTimeRight : kOrderPanelBuyerTimeRight) - left);
    const double timeHeight = createTimeLabel_->sizeThatFits({timeWidth, 0}).height;
    // The seller's text is centred on the icon's middle, while the buyer's starts at a fixed top
    // with the store line under it.
    const double timeTop = seller ? catIconIamgeView_->frame().midY() - timeHeight / 2 : kOrderPanelBuyerTimeTop;
    createTimeLabel_->setFrame({left, timeTop, timeWidth, timeHeight});
    const double storeWidth = std::max(0.0, width - kOrderPanelStoreRight - left);
    // Without a store name the label gets height 0 and takes no space.
    const double storeHeight = hasStore ? storeLabel_->sizeThatFits({storeWidth, 0}).height : 0;
    storeLabel_->setFrame({left, createTimeLabel_->frame().maxY() + kOrderPanelStoreGap, storeWidth, storeHeight});
}

void MessageOrderProgressView::configWithViewModel(const MessageOrderViewModel& model)
{
    createTimeLabel_->setText(model.cateNameAndTimeDurationText());
    storeLabel_->setText(model.storeName());
    placeTexts(model.isSeller(), !model.storeName().empty());
    ui::WebImage::shared().setImage(*catIconIamgeView_, model.catIconUrl(), ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.retryFailed = true, .progressive = true, .fadeIn = true});
    if (haveComplainedLabel_)
        haveComplainedLabel_->setHidden(!model.isShenSu());
    // Has to run before applyStep, which may change nothing for the new order's step number and
    // would then leave the previous order's progress on show. The first call needs no reset, as
    // new steps start out as future.
    if (shownOrderId_ && *shownOrderId_ != model.orderId())
        for (const auto& step : {watingForConfirmView_, startView_, proceedView_, completeView_})
            if (step)
                step->configWithOrderStatus(false);
    shownOrderId_ = model.orderId();
    applyStep(ns::TextValue::intValue(model.step()));
    callButton_->setHidden(!model.showCallButton());
    rateButton_->setHidden(!model.showRateButton());
    completeButton_->setHidden(!model.showCompeleteButton());
    complainButton_->setHidden(!model.showComplainButton());
}

void MessageOrderProgressView::applyStep(int step)
{
    const bool buyer = currentType_ == kBuyerType;
    const auto looks = orderPanelStepLooks(step);
    // The seller's row has no step for waiting on confirmation, so number 1 is treated there like
    // an unknown one.
    if (!looks || (!buyer && step == 1))
        return;
    const std::array<std::shared_ptr<MessageOrderStepView>, 4> steps{watingForConfirmView_, startView_, proceedView_, completeView_};
    // Starting at 1 skips the seller's null first entry while keeping both arrays on the same
    // index. Step 4 for a seller gives start passed, proceed current and complete future.
    for (size_t index = buyer ? 0 : 1; index < steps.size(); ++index) {
        if ((*looks)[index] == OrderStepLook::Passed)
            steps[index]->arriveMe();
        else
            steps[index]->configWithOrderStatus((*looks)[index] == OrderStepLook::Current);
    }
}

} // namespace kvr
