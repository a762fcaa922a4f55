/*
 * Creates each part of the card on the first call of its accessor and returns the same object
 * afterwards, so a caller can restyle a part before the card loads. viewDidLoad puts the parts
 * into the view, and viewWillLayoutSubviews constrains them once the card has a superview. A tap
 * reaches the public block through a weak call to the matching action method, so the blocks can be
 * set or replaced after the buttons exist.
 */
#include "ViewControllers/KvrAlertViewController/KvrAlertViewController.h"

#include "Resources/LocalizedString.h"

#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Used for the card's sides and again in the button width; the two must change together or the
// buttons no longer meet in the middle.
constexpr double kSideInset = 54;
// Also the distance of the horizontal line from the bottom and the height of the vertical one,
// which keeps the lines on the buttons' edges.
constexpr double kAlertButtonHeight = 32;

ui::Color lineColor() { return ui::Color::rgb(162, 162, 162); }

} // namespace

KvrAlertViewController::KvrAlertViewController(std::string titleString, std::string messageString)
    : titleString_(std::move(titleString)), messageString_(std::move(messageString))
{
}

// The text is copied from titleString_ when the label is made; later calls leave changes made by a
// caller alone.
const std::shared_ptr<ui::Label>& KvrAlertViewController::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<ui::Label>();
        titleLabel_->setFont(ui::Font::systemFont(14));
        titleLabel_->setTextAlignment(ui::TextAlignment::Center);
        titleLabel_->setTextColor(ui::Color::darkGrayColor());
        titleLabel_->setText(titleString_);
    }
    return titleLabel_;
}

const std::shared_ptr<ui::Label>& KvrAlertViewController::messageLabel()
{
    if (!messageLabel_) {
        messageLabel_ = std::make_shared<ui::Label>();
        messageLabel_->setFont(ui::Font::systemFont(12));
        messageLabel_->setTextAlignment(ui::TextAlignment::Center);
        messageLabel_->setTextColor(ui::Color::white(0.5));
        messageLabel_->setText(messageString_);
    }
    return messageLabel_;
}

const std::shared_ptr<ui::View>& KvrAlertViewController::line()
{
    if (!line_) {
        line_ = std::make_shared<ui::View>();
        line_->setBackgroundColor(lineColor());
    }
    return line_;
}

const std::shared_ptr<ui::View>& KvrAlertViewController::line2()
{
    if (!line2_) {
        line2_ = std::make_shared<ui::View>();
        line2_->setBackgroundColor(lineColor());
    }
    return line2_;
}

// Holds the look both buttons share; each accessor adds its own action. The title passed in is the
// key given to localizedString.
std::shared_ptr<ui::Button> KvrAlertViewController::makeButton(const char* title)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(localizedString(title));
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    button->setTitleColor(ui::Color::rgb(0, 185, 239));
    return button;
}

const std::shared_ptr<ui::Button>& KvrAlertViewController::confirmButton()
{
    if (!confirmButton_) {
        confirmButton_ = makeButton("确定");
        // The event hands over a ui::Control, while the action takes a ui::Button. The cast holds
        // because this handler is added to a button only.
        confirmButton_->addAction(ui::ControlEvent::TouchUpInside,
                                  [action = ui::weakCall(this, &KvrAlertViewController::confirmButtonAction)](
                                      ui::Control& control) { action(static_cast<ui::Button&>(control)); });
    }
    return confirmButton_;
}

const std::shared_ptr<ui::Button>& KvrAlertViewController::cancelButton()
{
    if (!cancelButton_) {
        cancelButton_ = makeButton("取消");
        cancelButton_->addAction(ui::ControlEvent::TouchUpInside,
                                 [action = ui::weakCall(this, &KvrAlertViewController::cancelButtonAction)](
                                     ui::Control& control) { action(static_cast<ui::Button&>(control)); });
    }
    return cancelButton_;
}

void KvrAlertViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    // Calling the accessors here creates the parts nobody has asked for yet.
    for (const ui::ViewPtr& part : {ui::ViewPtr(titleLabel()), ui::ViewPtr(messageLabel()), line(), line2(),
                                    ui::ViewPtr(confirmButton()), ui::ViewPtr(cancelButton())})
        view()->addSubview(part);
}

void KvrAlertViewController::viewWillLayoutSubviews()
{
    // Constraints to a superview need one to exist. The second test limits the work to once per
    // superview: without it, the setNeedsLayout at the end would ask for a new pass on every pass.
    // placedIn_ is only compared, never dereferenced.
    ui::View* superview = view()->superview();
    if (!superview || superview == placedIn_)
        return;
    placedIn_ = superview;
    const ui::Screen& screen = ui::Screen::main();
    const auto sizeClass = screen.sizeClass();
    const bool small = sizeClass == ui::DeviceSizeClass::Inch3_5 || sizeClass == ui::DeviceSizeClass::Inch4;
    // On a screen 568 high of the 4-inch class this gives 113.6 + 44 = 157.6; on a larger one 667
    // high, 133.4 + 64 = 197.4.
    const double top = screen.bounds().height() / 5 + (small ? 44 : 64);
    // Half the card: on a screen 320 wide the card is 320 - 2 * 54 = 212 and each button 160 - 54
    // = 106.
    const double buttonWidth = screen.bounds().width() / 2 - kSideInset;
    // Remade rather than added, so that a card moved to another superview does not keep the
    // constraints of the former one.
    view()->remakeConstraints([top](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(kSideInset);
        make.height().equalTo(100);
        make.top().equalToSuperview().offset(top);
    });
    titleLabel()->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(14);
        make.left().right().equalToSuperview().inset(8);
        make.height().equalTo(20);
    });
    // Follows the title's sides and bottom edge, so moving the title moves the message too. It
    // ends at 14 + 20 + 20 = 54, which leaves 14 pt above the line at 100 - 32 = 68.
    messageLabel()->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalTo(titleLabel());
        make.top().equalTo(titleLabel(), ui::LayoutAttribute::Bottom);
        make.height().equalTo(20);
    });
    line()->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.height().equalTo(0.5);
        make.bottom().equalToSuperview().offset(-kAlertButtonHeight);
    });
    // Centred and as high as the buttons, it runs from the card's bottom up to the horizontal line
    // and parts the two buttons.
    line2()->remakeConstraints([](ui::ConstraintMaker& make) {
        make.centerX().bottom().equalToSuperview();
        make.size().equalTo(ui::Size{0.5, kAlertButtonHeight});
    });
    cancelButton()->remakeConstraints([buttonWidth](ui::ConstraintMaker& make) {
        make.left().bottom().equalToSuperview();
        make.size().equalTo(ui::Size{buttonWidth, kAlertButtonHeight});
    });
    confirmButton()->remakeConstraints([buttonWidth](ui::ConstraintMaker& make) {
        make.right().bottom().equalToSuperview();
        make.size().equalTo(ui::Size{buttonWidth, kAlertButtonHeight});
    });
    // The card's own frame follows from constraints to the superview, so it is the superview that
    // has to lay out again.
    superview->setNeedsLayout();
}

void KvrAlertViewController::confirmButtonAction(ui::Button&)
{
    // A tap with no block set does nothing; calling an empty std::function would throw.
    if (confirmButtonActionBlock)
        confirmButtonActionBlock();
}

void KvrAlertViewController::cancelButtonAction(ui::Button&)
{
    if (cancelButtonActionBlock)
        cancelButtonActionBlock();
}

} // namespace kvr
