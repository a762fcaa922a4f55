#pragma once
// A burn-after-reading picture: its cover without a bubble and, beside it, "按住查看" (left of an
// outgoing picture, right of an incoming one) while it is not burnt yet. Pressing and holding a
// picture not burnt sends "ZazDemoEventNameOpenSnapPicture" once, for an outgoing one only when it
// was delivered; the view takes the next press only after its next refresh. Lifting the finger
// while a view is presented from this one sends "ZazDemoEventNameCloseSnapPicture".
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionMessageContentView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Label.h"

namespace kvr {

class ZIZESessionSnapchatContentView : public ZazSessionMessageContentView {
public:
    void initSessionMessageContentView() override;
    /// Shows a burn-after-reading attachment: its cover, and the label and the press only while it
    /// is not burnt. Any other attachment leaves the view as it was.
    void refresh(const std::shared_ptr<ZazMessageModel>& model) override;
    void layoutSubviews() override;
    void onTouchUpInside(ui::Control& sender) override;
    void onTouchUpOutside(ui::Control& sender) override;
    /// Opens the picture when a press begins on one that may be opened, and takes no further
    /// press until the next refresh.
    void onLongPressDown(ui::GestureRecognizer& recognizer);

    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const ui::LabelPtr& label() const { return label_; }
    const std::shared_ptr<ui::LongPressGestureRecognizer>& longpressGesture() const { return longpressGesture_; }

private:
    /// Whether the message may be opened: incoming, or outgoing and delivered.
    bool mayOpen() const;
    void goOpen();
    void goClose();
    void closeIfPresenting();

    std::shared_ptr<ui::ImageView> imageView_;
    ui::LabelPtr label_;
    std::shared_ptr<ui::LongPressGestureRecognizer> longpressGesture_;
};

} // namespace kvr
