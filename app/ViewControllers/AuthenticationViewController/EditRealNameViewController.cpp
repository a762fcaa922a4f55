/*
 * Builds a one-field editing screen whose title, prompt, starting text and receiver all follow
 * from the mode fixed at construction. The opener fills in the starting text and the blocks before
 * the view loads; Save then hands the edited text to the block of that mode and pops the screen.
 */
#include "ViewControllers/AuthenticationViewController/EditRealNameViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/WeakCall.h"

namespace kvr {

void EditRealNameViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString(editsName() ? "Name" : "Id Card"));
    view()->setBackgroundColor(settingslook::backgroundColor());
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Save"), ui::weakAction(this, &EditRealNameViewController::submitBarButtonItemAction)));
    bar_ = settingslook::panel();
    textField_ = settingslook::entry(editsName() ? "Please enter your real name" : "Please enter your id card", ui::KeyboardType::Default,
                                     false);
    textField_->clearButtonMode = ui::TextFieldViewMode::Always;
    textField_->setAccessibilityLabel("entry");
    // The form hands over what its row shows, which is the row's placeholder until a value was saved.
    const auto& shown = editsName() ? nameString : idString;
    // A match with the localized placeholder leaves the field empty, so the prompt can't be saved
    // as if it were a name or number.
    if (shown != localizedString(editsName() ? "Real Name" : "Id Card"))
        textField_->setText(shown);
    bar_->addSubview(textField_);
    view()->addSubview(bar_);
}

void EditRealNameViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    bar_->setFrame({0, topLayoutGuideLength() + 10, width, 40});
    textField_->setFrame({15, 0, width - 15, 40});
}

void EditRealNameViewController::submitBarButtonItemAction()
{
    const auto text = textField_->text();
    if (text.empty())
        return;
    // The block runs before the pop, while this screen is still on the stack. An unset block is
    // skipped and the screen closes all the same.
    if (const auto& block = editsName() ? done : doneIDCard)
        block(text);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
