#include "ViewControllers/CreateVideoFeedViewController/CreateVideoFeedViewController.h"

#include "ui/Label.h"

namespace kvr {

CreateVideoFeedViewController::CreateVideoFeedViewController(std::filesystem::path videoPath) : videoPath_(std::move(videoPath))
{
    setTitle("发布视频");
}

void CreateVideoFeedViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    auto file = std::make_shared<ui::Label>(ui::Rect{15, 84, view()->bounds().width() - 30, 20});
    file->setText(videoPath_.filename().string());
    file->setTextColor(ui::Color::hex(0x999999));
    view()->addSubview(file);
}

} // namespace kvr
