#pragma once
// The emoticon keyboard's 35-point tab strip: one tab per catalog from x 10, each followed by a
// thin separator, the blue "发送" button at the right edge and a line along the top. A tab tap
// selects it and tells the delegate its index.
#include "ZazInputEmoticonManager.h"

#include "ui/Button.h"

#include <memory>
#include <vector>

namespace kvr {

class ZazInputEmoticonTabView;

class ZazInputEmoticonTabDelegate {
public:
    virtual ~ZazInputEmoticonTabDelegate() = default;
    virtual void tabView(ZazInputEmoticonTabView& /*tabView*/, long /*didSelectTabIndex*/) {}
};

class ZazInputEmoticonTabView : public ui::View {
public:
    static constexpr double kHeight = 35;

    /// At the origin, with the frame's width and a height of 35.
    ZazInputEmoticonTabView(ui::Rect frame, std::vector<ZazInputEmoticonCatalogPtr> catalogs);

    const std::vector<ZazInputEmoticonCatalogPtr>& emoticonCatalogs() const { return emoticonCatalogs_; }
    const std::vector<ui::ButtonPtr>& tabs() const { return tabs_; }
    const std::vector<std::shared_ptr<ui::View>>& seps() const { return seps_; }
    const ui::ButtonPtr& sendButton() const { return sendButton_; }
    void setDelegate(std::weak_ptr<ZazInputEmoticonTabDelegate> delegate) { delegate_ = std::move(delegate); }

    /// Only that tab selected (an index outside the list leaves none).
    void selectTabIndex(long index);
    void layoutSubviews() override;

private:
    void onTouchTab(const ui::Control& tab);

    std::vector<ZazInputEmoticonCatalogPtr> emoticonCatalogs_;
    std::vector<ui::ButtonPtr> tabs_;
    std::vector<std::shared_ptr<ui::View>> seps_;
    ui::ButtonPtr sendButton_;
    std::weak_ptr<ZazInputEmoticonTabDelegate> delegate_;
};

} // namespace kvr
