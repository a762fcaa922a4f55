#pragma once
// "Integral": the member points as stored in the session when the view loads (nothing when there
// are none), a caption and a decorative picture. The button to the points mall is made hidden and
// nothing shows it.
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class SourceViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void sourceShopButtonClick();

    /// 363 on 4.7-inch screens, 402 on 5.5-inch ones, else 308.
    double indicatorImgLeftForDevice() const { return indicatorImgLeftForDevice_; }
    /// 45 on 4.7- and 5.5-inch screens, else 35.
    double countSizeForDevice() const { return countSizeForDevice_; }
    const std::shared_ptr<ui::Label>& sourceLabel() const { return sourceLabel_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::ImageView>& finshimg() const { return finshimg_; }
    const std::shared_ptr<ui::Button>& sourceShopButton() const { return sourceShopButton_; }

private:
    double indicatorImgLeftForDevice_ = 308;
    double countSizeForDevice_ = 35;
    std::shared_ptr<ui::Label> sourceLabel_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::ImageView> finshimg_;
    std::shared_ptr<ui::Button> sourceShopButton_;
};

} // namespace kvr
