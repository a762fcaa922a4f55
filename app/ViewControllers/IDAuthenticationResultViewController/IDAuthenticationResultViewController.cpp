/*
 * Turns a status text into a number once, at construction, and shows the picture, title and
 * explanation that belong to it. viewDidLoad creates the views and then lets fillForState choose
 * their content; layout measures that content and stacks the three views from the top. The failed
 * state alone adds a bar button, which opens a new form. An unknown state shows a brief message
 * and then pops the screen.
 */
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

namespace kvr {
namespace {

enum : unsigned { kNone = 0, kPassed = 1, kInReview = 2, kFailed = 3 };

// The comparison is exact: "2" gives kInReview, while "", "02" or "4" all give kNone.
unsigned statusOf(const std::string& text)
{
    if (text == "1")
        return kPassed;
    if (text == "2")
        return kInReview;
    if (text == "3")
        return kFailed;
    return kNone;
}

} // namespace

IDAuthenticationResultViewController::IDAuthenticationResultViewController(const std::string& authenticationStatus)
    : authenticationStatus_(statusOf(authenticationStatus))
{
}

void IDAuthenticationResultViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("The identity authentication"));
    view()->setBackgroundColor(settingslook::backgroundColor());
    pictureView_ = std::make_shared<ui::ImageView>();
    statusLabel_ = std::make_shared<ui::Label>();
    statusLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    statusLabel_->setTextAlignment(ui::TextAlignment::Center);
    descriptionLabel_ = std::make_shared<ui::Label>();
    descriptionLabel_->setFont(ui::Font::systemFont(12));
    descriptionLabel_->setTextColor(ui::Color::white(0.608));
    descriptionLabel_->setTextAlignment(ui::TextAlignment::Center);
    // Zero lifts the line limit, which the two-line review text and a long failure reason need.
    descriptionLabel_->setNumberOfLines(0);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{pictureView_, statusLabel_, descriptionLabel_})
        view()->addSubview(part);
    // Has to come last, since it writes into the views created above.
    fillForState();
}

void IDAuthenticationResultViewController::fillForState()
{
    switch (authenticationStatus_) {
    case kPassed:
        pictureView_->setImage(ui::Image::named("renzheng"));
        authenticationStatusText_ = localizedString("Authentication success");
        descriptionText_ = localizedString("Open you to the real world");
        break;
    case kInReview:
        pictureView_->setImage(ui::Image::named("weirenzheng"));
        authenticationStatusText_ = localizedString("Inreview");
        descriptionText_ = fmt::format("{}\n{}", localizedString("Please patience to wait for the results"),
                                       localizedString("We will be in 1 ~ 3 days to review your application"));
        break;
    case kFailed:
        pictureView_->setImage(ui::Image::named("weirenzheng"));
        authenticationStatusText_ = localizedString("Authentication failed");
        // The reason comes from the session when the view loads; a later change there does not
        // reach this label.
        descriptionText_ = fmt::format("失败原因:{}", MySelfSingleton::sharedInstance().auth_fail_reason());
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
            localizedString("Re Do Id Auth"), ui::weakAction(this, &IDAuthenticationResultViewController::authButtonAction),
            ui::BarButtonItem::Style::Done));
        break;
    default:
        // The pop waits for the message to end. By then the screen may be gone or outside a
        // navigation stack, so both are checked first. Both texts stay empty in this case.
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("You should never see this"), 0.5, [weakSelf = weak_from_this()] {
            auto self = weakSelf.lock();
            if (auto* navigation = self ? self->navigationController() : nullptr)
                navigation->popViewController(true);
        });
        break;
    }
    statusLabel_->setText(authenticationStatusText_);
    descriptionLabel_->setText(descriptionText_);
}

void IDAuthenticationResultViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    // The picture must take its image's size before its frame is read, as the centring uses that
    // width. In a view 320 wide with a 64-point top guide, a picture 100 wide lands at x = 110, y
    // = 120.
    pictureView_->sizeToFit();
    const auto picture = pictureView_->frame().size;
    pictureView_->setFrame({(width - picture.width) / 2, topLayoutGuideLength() + 56, picture.width, picture.height});
    const double statusHeight = statusLabel_->sizeThatFits({width, 100}).height;
    statusLabel_->setFrame({0, pictureView_->frame().maxY() + 26, width, statusHeight});
    // Measured at the same width as the frame below, so the text wraps as it was measured and the
    // height fits. Each view starts from the lower edge of the one before, so the order of these
    // steps matters.
    const double descriptionHeight = descriptionLabel_->sizeThatFits({width - 20, 1000}).height;
    descriptionLabel_->setFrame({10, statusLabel_->frame().maxY() + 14, width - 20, descriptionHeight});
}

// The form is pushed on top, so this screen stays beneath it and going back returns here.
void IDAuthenticationResultViewController::authButtonAction()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<AuthenticationViewController>(), true);
}

} // namespace kvr
