#pragma once
// The emoticon keyboard below the input bar: the default emoticon catalog and the sticker catalogs
// as one long row of pages (159 high), page dots counting the pages of the current catalog, and a
// tab strip with one tab per catalog and the send button. Emoticon pages end with the delete key in
// the slot after their last emoticon; sticker pages have none. Taps go to the delegate: an emoticon
// (its id, catalog and tag), a sticker (id and catalog, no tag), the delete key (all absent), send.
#include "../Common/ZazPageView.h"
#include "Vender/CloudMessage/ZazKit/ZazSessionConfig.h"
#include "ZazInputEmoticonButton.h"
#include "ZazInputEmoticonTabView.h"

#include "ui/PageControl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ZazInputEmoticonProtocol {
public:
    virtual ~ZazInputEmoticonProtocol() = default;
    virtual void selectedEmoticon(const std::optional<std::string>& /*emoticonID*/, const std::optional<std::string>& /*catalog*/,
                                  const std::optional<std::string>& /*description*/)
    {
    }
    virtual void didPressSend() {}
};

class ZazInputEmoticonContainerView : public ui::View,
                                      public ZazPageViewDataSource,
                                      public ZazPageViewDelegate,
                                      public ZazInputEmoticonTabDelegate,
                                      public ZazEmoticonButtonTouchDelegate {
public:
    static constexpr double kPageViewHeight = 159;
    static constexpr double kDotsHeight = 36;

    explicit ZazInputEmoticonContainerView(ui::Rect frame = {});

    void setConfig(std::weak_ptr<ZazSessionConfig> config);
    void setDelegate(std::weak_ptr<ZazInputEmoticonProtocol> delegate) { delegate_ = std::move(delegate); }

    /// The catalogs for the current width, the first made current.
    std::vector<ZazInputEmoticonCatalogPtr> reloadData();
    /// The catalog after the current one, or nothing.
    ZazInputEmoticonCatalogPtr nextCatalogData() const;
    /// Every emoticon of every catalog, in tab order.
    std::vector<ZazInputEmoticonPtr> allEmoticons() const;

    const std::shared_ptr<ZazPageView>& emoticonPageView() const { return emoticonPageView_; }
    const std::shared_ptr<ui::PageControl>& emotPageController() const { return emotPageController_; }
    const std::shared_ptr<ZazInputEmoticonTabView>& tabView() const { return tabView_; }
    const ZazInputEmoticonCatalogPtr& currentCatalogData() const { return currentCatalogData_; }

    long numberOfPages(ZazPageView& pageView) override;
    std::shared_ptr<ui::View> pageView(ZazPageView& pageView, long viewInPage) override;
    void pageViewScrollEnd(ZazPageView& pageView, long currentIndex, long totolPages) override;
    void tabView(ZazInputEmoticonTabView& tabView, long didSelectTabIndex) override;
    void selectedEmoticon(const ZazInputEmoticonPtr& emoticon, const std::optional<std::string>& catalogID) override;
    void didPressSend();

    void setFrame(ui::Rect frame) override;
    void layoutSubviews() override;

private:
    struct CatalogPage {
        long catalogIndex = -1;
        long page = 0;
    };
    const std::vector<ZazInputEmoticonCatalogPtr>& catalogs() const;
    CatalogPage catalogPageOf(long globalPage) const;
    long firstPageOf(long catalogIndex) const;
    void selectCatalog(const ZazInputEmoticonCatalogPtr& catalog);
    void buildTabView(std::vector<ZazInputEmoticonCatalogPtr> catalogs);
    std::shared_ptr<ui::View> emoticonPage(const ZazInputEmoticonCatalog& catalog, long page);

    std::shared_ptr<ZazPageView> emoticonPageView_;
    std::shared_ptr<ui::PageControl> emotPageController_;
    ZazInputEmoticonCatalogPtr currentCatalogData_;
    std::shared_ptr<ZazInputEmoticonTabView> tabView_;
    std::weak_ptr<ZazInputEmoticonProtocol> delegate_;
    std::weak_ptr<ZazSessionConfig> config_;
};

} // namespace kvr
