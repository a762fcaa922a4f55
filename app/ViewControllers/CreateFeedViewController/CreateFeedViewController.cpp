#include "ViewControllers/CreateFeedViewController/CreateFeedViewController.h"

#include "Vender/KvrAssetsPicker/SLAssetViewController.h"
#include "Vender/KvrAssetsPicker/SLPreviewImageViewController.h"
#include "ViewControllers/PhotoPreviewViewController/PhotoPreviewViewController.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

namespace kvr {
namespace {

template <class Screen>
std::shared_ptr<Screen> firstOnStack(ui::NavigationController& navigation)
{
    for (const auto& screen : navigation.viewControllers()) {
        if (auto typed = std::dynamic_pointer_cast<Screen>(screen))
            return typed;
    }
    return nullptr;
}

} // namespace

CreateFeedViewController::CreateFeedViewController(ui::ImagePtr image) : image_(std::move(image)) { setTitle("发布动态"); }

void CreateFeedViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    auto picture = std::make_shared<ui::Button>(ui::Rect{15, 84, 90, 90});
    picture->setBackgroundColor(ui::Color::white(0.95));
    picture->setAccessibilityLabel("动态图片");
    if (image_)
        picture->setImage(image_);
    else
        picture->setTitle("+");
    std::weak_ptr<ViewController> weak = weak_from_this();
    picture->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<CreateFeedViewController>(weak.lock()))
            self->image_ ? self->previewPhoto() : self->changePhoto();
    });
    view()->addSubview(picture);
}

void CreateFeedViewController::previewPhoto()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (comeFromTakePhoto) {
        if (auto preview = firstOnStack<PhotoPreviewViewController>(*navigation)) {
            preview->setComeFromUpdateFeedImage(true);
            navigation->popToViewController(preview.get(), false);
        }
    } else if (auto preview = firstOnStack<SLPreviewImageViewController>(*navigation)) {
        preview->comeFromUpdateFeedImage = true;
        navigation->popToViewController(preview.get(), false);
    }
}

void CreateFeedViewController::changePhoto()
{
    auto* navigation = navigationController();
    if (auto grid = navigation ? firstOnStack<SLAssetViewController>(*navigation) : nullptr) {
        grid->createFeedReChoose = true;
        navigation->popToViewController(grid.get(), false);
    } else if (goIntoAlbum) {
        goIntoAlbum();
    }
}

} // namespace kvr
