#pragma once
// The more panel below the input bar: one picture button per media item of the session
// configuration (the items it hides left out), eight to a page in a grid of four columns and two
// rows; exactly two or three items stand in one centred row. A tap on a button, its picture or the
// title under it, tells the action delegate the first item with the button's tag. Every new
// configuration rebuilds the panel with a new page view.
#include "../Common/ZazPageView.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"
#include "ZazInputProtocol.h"

#include "ui/Button.h"

#include <memory>
#include <vector>

namespace kvr {

class ZazInputMoreContainerView : public ui::View, public ZazPageViewDataSource {
public:
    static constexpr long kItemsInPage = 8;
    static constexpr long kItemsInRow = 4;
    static constexpr double kButtonWidth = 61;
    static constexpr double kButtonHeight = 81;
    static constexpr double kTopMargin = 11;
    static constexpr double kSecondRowGap = 15;
    static constexpr double kOneLineTop = 58;

    using ui::View::View;

    void setConfig(std::weak_ptr<ZazSessionConfig> config);
    void setActionDelegate(std::weak_ptr<ZazInputActionDelegate> delegate) { actionDelegate_ = std::move(delegate); }

    const std::vector<ui::ButtonPtr>& mediaButtons() const { return mediaButtons_; }
    const std::vector<ZazMediaItem>& mediaItems() const { return mediaItems_; }
    const std::shared_ptr<ZazPageView>& pageView() const { return pageView_; }

    long numberOfPages(ZazPageView& pageView) override;
    std::shared_ptr<ui::View> pageView(ZazPageView& pageView, long viewInPage) override;

    void setFrame(ui::Rect frame) override;

private:
    void genMediaButtons();
    std::shared_ptr<ui::View> oneLineMediaInPageView(long count);
    std::shared_ptr<ui::View> mediaPageView(long beginItem, long endItem);
    void placeMediaButton(ui::View& page, const ui::ButtonPtr& button, ui::Point origin);
    void onTouchButton(const ui::Button& button);

    std::vector<ui::ButtonPtr> mediaButtons_;
    std::vector<ZazMediaItem> mediaItems_;
    std::shared_ptr<ZazPageView> pageView_;
    std::weak_ptr<ZazSessionConfig> config_;
    std::weak_ptr<ZazInputActionDelegate> actionDelegate_;
};

} // namespace kvr
