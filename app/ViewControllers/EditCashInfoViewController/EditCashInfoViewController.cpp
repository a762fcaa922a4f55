/*
 * Lets the user type one value and passes it to `saveInfo`. `cashInfo` is both the title and the
 * key that picks the keyboard and the hint, by comparison with localised strings. `textView()` and
 * `label()` build their views on first use, so loading and layout can call them in any order. The
 * Save button and the alert's save answer both end in `saveLoad`, and typing sets `isChanged`,
 * which the back button reads.
 */
#include "ViewControllers/EditCashInfoViewController/EditCashInfoViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {

// `info` has been moved from by the time the body runs, so the title reads the member.
EditCashInfoViewController::EditCashInfoViewController(std::string info) : cashInfo(std::move(info)) { setTitle(cashInfo); }

const std::shared_ptr<ui::TextView>& EditCashInfoViewController::textView()
{
    if (!textView_) {
        textView_ = std::make_shared<ui::TextView>();
        textView_->setBackgroundColor(ui::Color::whiteColor());
        textView_->setFont(KvrNestUtility::getFontForDeviceSize());
        // Matches only if the opener passed the caption already localised. It changes the keyboard
        // alone; the text itself is not checked for digits.
        if (cashInfo == localizedString("Card Number"))
            textView_->keyboardType = ui::KeyboardType::NumberPad;
    }
    return textView_;
}

const std::shared_ptr<ui::Label>& EditCashInfoViewController::label()
{
    if (!label_) {
        label_ = std::make_shared<ui::Label>();
        label_->setFont(ui::Font::systemFont(12));
        label_->setTextColor(ui::Color::white(0.608));
        label_->setText(cashInfo == localizedString("Branch Bank") ? "如：徐汇分行" : wrapper::replaceAll("请输入您的%@", "%@", cashInfo));
    }
    return label_;
}

void EditCashInfoViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white(0.973));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        localizedString("Save"), ui::weakAction(this, &EditCashInfoViewController::saveBarButtonItemAction), ui::BarButtonItem::Style::Done));
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getNaviBackBarButtonItem(ui::weakAction(this, &EditCashInfoViewController::backBarButtonItemAction)));
    view()->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(ui::weakAction(this, &EditCashInfoViewController::blankTapAction)));
    // The text goes in before the delegate is attached, so this filling cannot set `isChanged`.
    textView()->setText(cashInfoDetail);
    // Needs a `shared_ptr` owner, as `initWithCashInfo` provides. The inner cast goes down to this
    // class first because a static cast cannot cross directly between unrelated bases.
    textView()->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(
        std::static_pointer_cast<EditCashInfoViewController>(shared_from_this())));
    view()->addSubview(textView());
    view()->addSubview(label());
}

void EditCashInfoViewController::viewWillLayoutSubviews()
{
    const double width = ui::Screen::main().bounds().width();
    // With a top guide of 64 the box spans 74 to 214 and the hint starts at 219.
    textView()->setFrame({0, topLayoutGuideLength() + 10, width, 140});
    label()->setFrame({10, textView()->frame().maxY() + 5, width - 10, 30});
}

void EditCashInfoViewController::viewDidAppear(bool) { textView()->becomeFirstResponder(); }

void EditCashInfoViewController::viewWillDisappear(bool) { view()->endEditing(true); }

void EditCashInfoViewController::blankTapAction() { view()->endEditing(true); }

void EditCashInfoViewController::saveBarButtonItemAction() { saveLoad(); }

void EditCashInfoViewController::saveLoad()
{
    // The text is handed over before the pop, and an empty one is passed on too.
    if (saveInfo)
        saveInfo(textView()->text());
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void EditCashInfoViewController::backBarButtonItemAction()
{
    // `isChanged` is never reset here, so text typed and then erased still leads to the question.
    if (!isChanged && textView()->text().empty()) {
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        return;
    }
    auto alert = std::make_shared<ui::AlertView>(
        "提示", "是否保存设置",
        std::static_pointer_cast<ui::AlertViewDelegate>(std::static_pointer_cast<EditCashInfoViewController>(shared_from_this())),
        "取消", std::vector<std::string>{"保存"});
    alert->show();
}

void EditCashInfoViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Index 0 is the cancel button, so 1 is "保存".
    if (buttonIndex == 1) {
        saveLoad();
        return;
    }
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
