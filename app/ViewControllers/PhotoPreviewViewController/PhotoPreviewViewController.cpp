/*
 * Shows one picture full width above a bottom bar with a confirm button, and hands the picture
 * back through confirmButtonActionBlock. The views are built on first use by their getters, and
 * viewDidLoad assembles them. The navigation items are chosen at each appearance from
 * comeFromUpdateFeedImage_: when it is set, the left item confirms instead of just going back.
 */
#include "ViewControllers/PhotoPreviewViewController/PhotoPreviewViewController.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/KvrAssetsPicker/SLAssetList.h"
#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"

#include "foundation/NotificationCenter.h"
#include "ui/NavigationController.h"

namespace kvr {

PhotoPreviewViewController::PhotoPreviewViewController(ui::ImagePtr image, unsigned long source)
    : image_(std::move(image)), imageSource_(source)
{
}

const std::shared_ptr<ui::ImageView>& PhotoPreviewViewController::imageView()
{
    if (!imageView_) {
        imageView_ = std::make_shared<ui::ImageView>(image_);
        imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    }
    return imageView_;
}

const std::shared_ptr<ui::View>& PhotoPreviewViewController::bottomView()
{
    if (!bottomView_) {
        bottomView_ = std::make_shared<ui::View>();
        bottomView_->setBackgroundColor(ui::Color::white(0.973));
    }
    return bottomView_;
}

const std::shared_ptr<ui::Button>& PhotoPreviewViewController::confirmButton()
{
    if (!confirmButton_) {
        confirmButton_ = std::make_shared<ui::Button>();
        confirmButton_->setTitle(localizedString("Confirm"));
        confirmButton_->setTitleColor(ui::Color::rgb(0, 185, 239));
        confirmButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        // The controller holds the button and the button holds this action, so a strong capture
        // would form a cycle and neither would be freed. The getter also needs the controller to
        // be owned by a shared_ptr already; before that the weak pointer is empty and taps do
        // nothing.
        std::weak_ptr<ViewController> weak = weak_from_this();
        confirmButton_->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
            if (auto self = std::static_pointer_cast<PhotoPreviewViewController>(weak.lock()))
                self->confirmButtonAction();
        });
    }
    return confirmButton_;
}

void PhotoPreviewViewController::viewDidLoad()
{
    setTitle(localizedString("Prewiew"));
    view()->setBackgroundColor(ui::Color::blackColor());
    view()->addSubview(bottomView());
    bottomView()->addSubview(confirmButton());
    view()->addSubview(imageView());
    // Constraints follow the addSubview calls because they refer to the superview, and the image's
    // bottom refers to the bar.
    bottomView()->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        make.bottom().equalToSuperview();
        make.height().equalTo(44);
    });
    confirmButton()->makeConstraints([](ui::ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.right().equalToSuperview().offset(-8);
    });
    const auto bar = bottomView();
    imageView()->makeConstraints([bar](ui::ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        make.top().equalToSuperview().offset(82);
        // Negative offsets move up. In a view 600 high the bar starts at 556, so the picture ends
        // at 538 and, starting at 82, gets 456.
        make.bottom().equalTo(bar, ui::LayoutAttribute::Top).offset(-18);
    });
}

void PhotoPreviewViewController::viewWillAppear(bool)
{
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Wraps a member function as a bar item action that holds the controller weakly, for the same
    // reason as the confirm button.
    const auto on = [weak](void (PhotoPreviewViewController::*action)()) {
        return [weak, action] {
            if (auto self = std::static_pointer_cast<PhotoPreviewViewController>(weak.lock()))
                (self.get()->*action)();
        };
    };
    if (comeFromUpdateFeedImage_) {
        navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(on(&PhotoPreviewViewController::confirmButtonAction)));
        navigationItem().setRightBarButtonItem(
            KvrNestUtility::getTextItemWithTarget(localizedString("删除"), on(&PhotoPreviewViewController::deleteChooseImage)));
    } else {
        navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(on(&PhotoPreviewViewController::popupMyself)));
        // Clears an item left by an earlier appearance.
        navigationItem().setRightBarButtonItem(nullptr);
    }
}

void PhotoPreviewViewController::confirmButtonAction()
{
    // The block or the pop may release the last other owner of this controller; this reference
    // keeps it alive until the method returns.
    auto keep = shared_from_this();
    if (confirmButtonActionBlock)
        confirmButtonActionBlock(image_);
    // Only source 0 closes the screen here; for other values closing is left to the block.
    if (imageSource_ == 0)
        popupMyself();
}

void PhotoPreviewViewController::popupMyself()
{
    // Null outside a navigation stack, where there is nothing to pop.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void PhotoPreviewViewController::deleteChooseImage()
{
    auto feed = std::make_shared<CreateFeedViewController>(nullptr);
    // Captures nothing, so it stays valid even after this controller is gone.
    feed->setDone([] { ns::NotificationCenter::defaultCenter().post(kFeedCreatedNotification); });
    if (auto* navigation = navigationController())
        navigation->pushViewController(feed, true);
}

} // namespace kvr
