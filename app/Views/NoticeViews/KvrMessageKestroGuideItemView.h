#pragma once
// One row of a guide card (the new user's and the new god's): an icon, a title with an optional
// red " 必看 " tag, a one-line detail and a grey arrow, on white. The row has no action of its own;
// the card that owns it hears its taps.
#include "Views/NoticeViews/GodGuideViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class KvrMessageKestroGuideItemView : public ui::View {
public:
    static constexpr double kHeight = 59;

    explicit KvrMessageKestroGuideItemView(ui::Rect frame = {});

    /// A god guide item: its title, detail, icon (loaded, the default avatar meanwhile) and tag.
    void configWithGodGuideItemModel(const GodGuideItemViewModel& model);
    /// Spans `header`'s width, `top` below its bottom, 59 high.
    void placeBelow(const std::shared_ptr<ui::View>& header, double top);
    /// Title and detail; the tag shows for `mustLook`.
    void showTexts(const std::string& title, const std::string& detail, bool mustLook);

    const std::shared_ptr<ui::ImageView> itemIconImageView;
    const ui::LabelPtr itemTitleLabel;
    const ui::LabelPtr itemDetailLabel;
    const ui::LabelPtr mustReadLabel;
    const std::shared_ptr<ui::Button> itemGuideButton;

private:
    void setupUIConstrain();
};

} // namespace kvr
