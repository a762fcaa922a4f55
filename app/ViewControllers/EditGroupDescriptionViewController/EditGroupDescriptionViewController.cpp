/*
 * Edits one text and gives it to `done` after the editor has left the navigation stack.
 * `viewDidLoad` builds the views that layout, submit and back then use without a null check, so it
 * must run first. Submit and the alert's save answer share `saveLoad`, so the empty check applies
 * to both. The back button compares the box with the original description instead of tracking
 * edits, so text restored by hand counts as unchanged.
 */
#include "ViewControllers/EditGroupDescriptionViewController/EditGroupDescriptionViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kEditGroupDescriptionBoxTop = 10;
constexpr double kEditGroupDescriptionBoxHeight = 140;
constexpr double kEditGroupDescriptionFontSize = 14;
constexpr double kEditGroupDescriptionHudSeconds = 0.5;
// The cancel button takes index 0, so the single extra button is 1.
constexpr long kEditGroupDescriptionSaveIndex = 1;

} // namespace

void EditGroupDescriptionViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Group Description"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    contentView_ = std::make_shared<ui::View>();
    textView_ = std::make_shared<ui::TextView>();
    textView_->setBackgroundColor(ui::Color::whiteColor());
    textView_->setFont(ui::Font::systemFont(kEditGroupDescriptionFontSize));
    textView_->textContainerInset = ui::EdgeInsets{12, 14, 12, 12};
    // A missing description and an empty one look the same from here on; the back button's
    // comparison uses the same fallback.
    textView_->setText(groupDescription_.value_or(""));
    contentView_->addSubview(textView_);
    view()->addSubview(contentView_);
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Submit"), ui::weakAction(this, &EditGroupDescriptionViewController::submitBarButtonAction)));
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &EditGroupDescriptionViewController::backBarButtonItemAction)));
}

void EditGroupDescriptionViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    contentView_->setFrame({0, topLayoutGuideLength() + kEditGroupDescriptionBoxTop, view()->bounds().width(), kEditGroupDescriptionBoxHeight});
    // Uses the container's bounds, not its frame, because the text view is its child; the frame
    // would add the top offset a second time.
    textView_->setFrame(contentView_->bounds());
}

void EditGroupDescriptionViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    textView_->becomeFirstResponder();
}

void EditGroupDescriptionViewController::submitBarButtonAction() { saveLoad(); }

void EditGroupDescriptionViewController::saveLoad()
{
    // A refused text leaves the editor open and `done` uncalled.
    if (zv::isNullOrEmpty(textView_->text())) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Please Input Group Description"), kEditGroupDescriptionHudSeconds);
        return;
    }
    // The pop may drop the navigation stack's reference to this editor, yet `done` and `textView_`
    // are still read afterwards, so a local reference holds it until the function returns.
    const auto keepAlive = shared_from_this();
    if (auto* navigation = navigationController())
        navigation->popViewController(false);
    if (done)
        done(textView_->text());
}

void EditGroupDescriptionViewController::backBarButtonItemAction()
{
    // A group without a description opens with an empty box; leaving it empty is no change.
    if (textView_->text() == groupDescription_.value_or("")) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提示", "是否保存设置", std::weak_ptr<ui::AlertViewDelegate>(), "取消",
                                                 std::vector<std::string>{"保存"});
    // The block holds only a weak reference, so a waiting alert does not keep the editor alive,
    // and an answer after it is gone does nothing. If "Hiking" was erased, "保存" reaches
    // `saveLoad`, which shows the hint and stays; "取消" pops without calling `done`.
    alert->showWithBlock([weakSelf = weak_from_this()](long buttonIndex) {
        auto self = std::static_pointer_cast<EditGroupDescriptionViewController>(weakSelf.lock());
        if (!self)
            return;
        if (buttonIndex == kEditGroupDescriptionSaveIndex) {
            self->saveLoad();
        } else if (auto* navigation = self->navigationController()) {
            navigation->popViewController(true);
        }
    });
}

} // namespace kvr
