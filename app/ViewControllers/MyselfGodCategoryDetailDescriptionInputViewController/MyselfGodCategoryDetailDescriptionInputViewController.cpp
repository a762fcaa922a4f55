/*
 * Lets the user edit a description and hands the text to a callback on submit. The starting text
 * is read once, when the view loads, so it has to be set before that. Leaving by any way other
 * than the submit button does not call the callback from here.
 */
#include "ViewControllers/MyselfGodCategoryDetailDescriptionInputViewController/MyselfGodCategoryDetailDescriptionInputViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kDescriptionPanelHeight = 200;

} // namespace

void MyselfGodCategoryDetailDescriptionInputViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    contentView_ = std::make_shared<ui::View>();
    contentView_->setBackgroundColor(ui::Color::whiteColor());
    contentView_->setBorderWidth(0.5);
    contentView_->setBorderColor(ui::Color::white(0.898));
    textView_ = std::make_shared<ui::TextView>();
    textView_->setBackgroundColor(ui::Color::clearColor());
    textView_->setText(currentDescription_.value_or(""));
    textView_->setFont(KvrNestUtility::getFontForDeviceSize());
    textView_->setAccessibilityLabel("description");
    view()->addSubview(contentView_);
    // Added after the panel as its sibling, so the transparent text view lies over the white,
    // bordered background.
    view()->addSubview(textView_);
    setTitle("说明");
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = true;
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        localizedString("Submit"), ui::weakAction(this, &MyselfGodCategoryDetailDescriptionInputViewController::submitBarButtonItemAction)));
}

void MyselfGodCategoryDetailDescriptionInputViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    // One point wider than the screen and shifted left by half a point, so the 0.5 side borders
    // fall outside: at width 320 it runs from -0.5 to 320.5 and only the top and bottom lines
    // show.
    contentView_->setFrame({-0.5, topLayoutGuideLength() + 10, width + 1, kDescriptionPanelHeight});
    textView_->setFrame({contentView_->frame().minX() + 15, contentView_->frame().minY(), contentView_->frame().width() - 30,
                         kDescriptionPanelHeight});
}

void MyselfGodCategoryDetailDescriptionInputViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Takes the focus once the screen has appeared, so typing can start without a tap.
    textView_->becomeFirstResponder();
}

void MyselfGodCategoryDetailDescriptionInputViewController::submitBarButtonItemAction()
{
    // Popping may release the last other owner of this screen, and done_ and textView_ are still
    // read afterwards.
    const auto keepAlive = shared_from_this();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    // Runs after the pop has been requested, and also when there is no navigation controller. The
    // text is passed on unchecked, so the receiver must accept an empty one.
    if (done_)
        done_(textView_->text());
}

} // namespace kvr
