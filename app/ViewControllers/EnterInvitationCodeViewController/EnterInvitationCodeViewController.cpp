/*
 * Puts one text field in a white band under the navigation bar and checks the length of what was
 * typed when the user saves. Both views are created on first request, so they can be reached
 * before the view loads; loading styles them and each layout pass places them. Saving either shows
 * a HUD and stays, or passes a non-empty code to `done` and then pops the screen.
 */
#include "ViewControllers/EnterInvitationCodeViewController/EnterInvitationCodeViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Utf16.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kInvitationBandHeight = 40;
constexpr double kInvitationBandGap = 10;
constexpr double kInvitationFieldInset = 15;

} // namespace

const std::shared_ptr<ui::TextField>& EnterInvitationCodeViewController::textField()
{
    if (!textField_)
        textField_ = std::make_shared<ui::TextField>(ui::Rect{});
    return textField_;
}

const std::shared_ptr<ui::View>& EnterInvitationCodeViewController::topView()
{
    if (!topView_)
        topView_ = std::make_shared<ui::View>(ui::Rect{});
    return topView_;
}

void EnterInvitationCodeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Invitation Code"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    view()->addSubview(topView());
    topView()->addSubview(textField());

    auto& field = *textField();
    field.clearButtonMode = ui::TextFieldViewMode::Always;
    field.setPlaceholder("请输入大神邀请码");
    field.setFont(KvrNestUtility::getFontForDeviceSize());
    field.textColor = ui::Color::white(0.608);

    auto& band = *topView();
    band.setBackgroundColor(ui::Color::whiteColor());
    band.setBorderColor(ui::Color::white(0.898));
    band.setBorderWidth(0.5);

    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        localizedString("Save"), ui::weakAction(this, &EnterInvitationCodeViewController::confirmBarButtonItemAction)));
}

void EnterInvitationCodeViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    // The band reaches 1 pt past both sides, so only its top and bottom lines show.
    topView()->setFrame({-1, topLayoutGuideLength() + kInvitationBandGap, width + 2, kInvitationBandHeight});
    const double fieldHeight = textField()->intrinsicContentSize().height;
    // The frame is in the band's coordinates, and the band starts at -1, hence the extra 1. In a
    // view 320 wide, x is 16 in the band and 15 on screen, and a width of 290 leaves 15 on the
    // right.
    textField()->setFrame({kInvitationFieldInset + 1, kInvitationBandGap, width - 2 * kInvitationFieldInset, fieldHeight});
}

void EnterInvitationCodeViewController::confirmBarButtonItemAction()
{
    const std::string code = textField()->text();
    // The limit counts UTF-16 units, not bytes or visible characters: an emoji outside the basic
    // plane counts as 2. Exactly 20 units pass.
    const size_t length = ui::utf16::length(code);
    if (length > kMaximumCodeLength) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Invitation code illegality"), kIllegalCodeHudSeconds);
        return;
    }
    // Holds the screen until this method returns, since `done` or the pop may release its last
    // other owner.
    const auto keep = shared_from_this();
    if (length > 0 && done)
        done(code);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
