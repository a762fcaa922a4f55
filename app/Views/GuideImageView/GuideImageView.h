#pragma once
// A full-screen guide picture shown until tapped: a tap runs doneActionBlock and removes the view.
#include "ui/ImageView.h"

#include <functional>
#include <memory>

namespace ui {
class GestureRecognizer;
}

namespace kvr {

class GuideImageView : public ui::ImageView {
public:
    static std::shared_ptr<GuideImageView> initWithContentImage(ui::ImagePtr image, std::function<void()> DoneActionBlock);
    explicit GuideImageView(ui::ImagePtr image);

    std::function<void()> doneActionBlock;
    void tapAction(ui::GestureRecognizer& recognizer);
};

} // namespace kvr
