/*
 * Builds and lays out the one-field form for the nickname and supplies the comparison and the
 * check that ProfileFieldEditor declares as hooks. The stored nickname fills the field on load and
 * is read afresh from MySelfSingleton at each comparison, so the screen keeps no copy of the
 * starting value.
 */
#include "ViewControllers/NameEditViewController/NameEditViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

namespace kvr {
namespace {

// The band covers 10 to 60 and the field 15 to 56, so the field lies inside the band; the hint
// starts at 60 + 5 = 65.
constexpr double kNameBandTop = 10;
constexpr double kNameBandHeight = 50;
constexpr double kNameFieldTop = 15;
constexpr double kNameFieldLeft = 10;
constexpr double kNameFieldHeight = 41;
constexpr double kNameHintGap = 5;
constexpr double kNameHintHeight = 30;

} // namespace

NameEditViewController::NameEditViewController()
    : ProfileFieldEditor("nickname", localizedString("Processing"), "NickName", SaveStyle::Bold),
      scrollView_(std::make_shared<ui::ScrollView>()),
      topView_(std::make_shared<ui::View>()),
      nameTextField_(std::make_shared<ui::TextField>()),
      nameLabel_(std::make_shared<ui::Label>())
{
}

void NameEditViewController::viewDidLoad()
{
    ProfileFieldEditor::viewDidLoad();
    topView_->setBackgroundColor(ui::Color::whiteColor());
    nameTextField_->setText(MySelfSingleton::sharedInstance().nickname().value_or(""));
    nameTextField_->setFont(KvrNestUtility::getFontForDeviceSize());
    nameTextField_->clearButtonMode = ui::TextFieldViewMode::Always;
    nameTextField_->setAccessibilityLabel("entry");
    nameLabel_->setText(localizedString("Lose a resounding nickname"));
    nameLabel_->setFont(ui::Font::systemFont(12));
    nameLabel_->setTextColor(ui::Color::white(0.608));
    // Band and field are siblings in the scroll view: the band goes in first so that it lies
    // behind the field.
    view()->addSubview(scrollView_);
    scrollView_->addSubview(topView_);
    scrollView_->addSubview(nameTextField_);
    scrollView_->addSubview(nameLabel_);
}

void NameEditViewController::viewWillLayoutSubviews()
{
    ProfileFieldEditor::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // Bounds shorter than the top inset would give a negative height without the max.
    scrollView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
    topView_->setFrame({0, kNameBandTop, bounds.width(), kNameBandHeight});
    nameTextField_->setFrame({kNameFieldLeft, kNameFieldTop, bounds.width() - kNameFieldLeft, kNameFieldHeight});
    nameLabel_->setFrame({10, kNameBandTop + kNameBandHeight + kNameHintGap, bounds.width() - 10, kNameHintHeight});
}

bool NameEditViewController::hasUnsavedChange() const
{
    // A missing nickname counts as "", so an untouched empty field is no change.
    return nameTextField_->text() != MySelfSingleton::sharedInstance().nickname().value_or("");
}

bool NameEditViewController::passesCheck()
{
    const auto& name = nameTextField_->text();
    if (name.empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请输入昵称", 0.5);
        return false;
    }
    // The limit itself passes: ten Chinese characters count 20, and one more ASCII letter makes 21
    // and is refused.
    if (wordscount::wordsCountForHans(name) > kNicknameLimit) {
        KvrNestUtility::showDetailTextHudInView(view().get(), true, "名字太长 请更改为10个汉字或20个字符", 0.5);
        return false;
    }
    return true;
}

} // namespace kvr
