/*
 * Lays out the points screen from values fixed while the view loads. The device class is settled
 * first, because the font of the number and the width of the shop button depend on it; then the
 * views are made, added and constrained, in that order. The score is read from the session once,
 * so a later change does not reach the label by itself. A tap on the shop button would push the
 * mall screen.
 */
#include "ViewControllers/SourceViewController/SourceViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/SourceViewController/SourceShopViewController.h"

#include "ui/ConstraintMaker.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kSourceLeft = 30;
constexpr double kSourceTop = 11;

} // namespace

void SourceViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Integral"));
    // Without extended edges the content begins below the navigation bar, so the top offsets
    // further down count from there.
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    // Other screen classes keep the defaults from the class declaration. This must run before the
    // font and the button's constraints use the two values.
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7: indicatorImgLeftForDevice_ = 363; countSizeForDevice_ = 45; break;
    case ui::DeviceSizeClass::Inch5_5: indicatorImgLeftForDevice_ = 402; countSizeForDevice_ = 45; break;
    default: break;
    }

    sourceLabel_ = std::make_shared<ui::Label>();
    sourceLabel_->setText(localizedString("Integral"));
    sourceLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    countLabel_ = std::make_shared<ui::Label>();
    countLabel_->setText(MySelfSingleton::sharedInstance().score());
    countLabel_->setFont(ui::Font::systemFont(countSizeForDevice_));
    countLabel_->setTextColor(ui::Color::rgb(245, 166, 35));
    finshimg_ = std::make_shared<ui::ImageView>(ui::Image::named("ImportedLayers"));
    sourceShopButton_ = std::make_shared<ui::Button>();
    sourceShopButton_->setBackgroundImage(ui::Image::named("score_ad"));
    sourceShopButton_->setBackgroundColor(ui::Color::rgb(255, 255, 0));
    sourceShopButton_->setCornerRadius(5);
    sourceShopButton_->setClipsToBounds(true);
    sourceShopButton_->setHidden(true);
    sourceShopButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &SourceViewController::sourceShopButtonClick));
    // The views need their superview before the constraints below can refer to it, and countLabel_
    // can only be tied to sourceLabel_ when both share one.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{sourceLabel_, countLabel_, finshimg_, sourceShopButton_})
        view()->addSubview(part);

    sourceLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kSourceLeft);
        make.top().equalToSuperview().offset(kSourceTop);
        make.size().equalTo(ui::Size{100, 20});
    });
    // The number starts at 11 + 20 + 10 = 41 points from the top. It gets no size constraint, so
    // the label takes its size from the text and font.
    countLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kSourceLeft);
        make.top().equalTo(sourceLabel_, ui::LayoutAttribute::Bottom).offset(10);
    });
    finshimg_->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview();
        make.top().equalToSuperview().offset(kSourceTop);
        make.size().equalTo(ui::Size{175, 135});
    });
    // The width is chosen to leave equal margins: on a 4.7-inch screen, 375 points wide, 6 + 363 =
    // 369 leaves 6 points on the right as well.
    sourceShopButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(6);
        make.bottom().equalToSuperview().offset(-10);
        make.size().equalTo(ui::Size{indicatorImgLeftForDevice_, 90});
    });
}

void SourceViewController::sourceShopButtonClick()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<SourceShopViewController>(), true);
}

} // namespace kvr
