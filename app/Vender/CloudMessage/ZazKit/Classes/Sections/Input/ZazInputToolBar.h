#pragma once
// The 46-point bar at the top of the chat input: a row of items laid out left to right with 6
// points around each (0 voice button, 1 the text slot, 2 emoticon button, 3 more button; default
// [0, 1, 2, 3]); the text slot takes the width the buttons leave, the text view sits in it inset by
// 2 points and the hold-to-talk record button lies over it. A light-grey hairline runs along the
// bottom edge. The input view sets the buttons' pictures per mode and their targets.
#include "ZazInputTextView.h"

#include "ui/Button.h"
#include "ui/ImageView.h"

#include <map>
#include <memory>
#include <vector>

namespace kvr {

class ZazInputToolBar : public ui::View {
public:
    static constexpr double kSpacing = 6;

    explicit ZazInputToolBar(ui::Rect frame = {});

    /// Replaces the row's items (numbers without a view are skipped) and lays the row out anew.
    void setInputBarItemTypes(std::vector<int> types);
    const std::vector<int>& types() const { return types_; }
    double spacing() const { return kSpacing; }

    const ui::ButtonPtr& voiceBtn() const { return voiceBtn_; }
    const ui::ButtonPtr& emoticonBtn() const { return emoticonBtn_; }
    const ui::ButtonPtr& moreMediaBtn() const { return moreMediaBtn_; }
    const ui::ButtonPtr& recordButton() const { return recordButton_; }
    const ui::ImageViewPtr& inputTextBkgImage() const { return inputTextBkgImage_; }
    const std::shared_ptr<ZazInputTextView>& inputTextView() const { return inputTextView_; }
    const std::shared_ptr<ui::View>& sep() const { return sep_; }

    /// The given width, 46 high.
    ui::Size sizeThatFits(ui::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> subViewForType(int type) const;
    void resetInputTextView();
    void adjustTextAndRecordView();
    bool hasType(int type) const;

    ui::ButtonPtr voiceBtn_;
    ui::ButtonPtr emoticonBtn_;
    ui::ButtonPtr moreMediaBtn_;
    ui::ButtonPtr recordButton_;
    ui::ImageViewPtr inputTextBkgImage_;
    std::shared_ptr<ZazInputTextView> inputTextView_;
    std::vector<int> types_{0, 1, 2, 3};
    std::shared_ptr<ui::View> sep_;
};

} // namespace kvr
