#pragma once
// The emoji keyboard: six categories (the recently used emoji, then "People", "Objects",
// "Nature", "Places" and "Symbols" from the bundled "EmojisList" resource), a category bar at the
// bottom with a send button beside it, a page indicator above the bar and the category's pages in
// a horizontal paging scroll view. A page holds rows × columns − 1 emoji (45 × 37 pt cells) and the
// backspace key; only the current page and its two neighbours are filled, page views further away
// are reused. The recent list (user defaults "RecentUsedEmojiCharactersKey") is newest first,
// without repeats, at most the maintained count long, and shows its new order at the next layout.
#include "Views/KvrCommentInputBar/EjkEmojiPageView.h"

#include "ui/Button.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"
#include "ui/SegmentedControl.h"
#include "ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class EjkEmojiKeyboardView;

class EjkEmojiKeyboardViewDataSource {
public:
    virtual ~EjkEmojiKeyboardViewDataSource() = default;
    virtual ui::ImagePtr emojiKeyboardViewImageForSelectedCategory(EjkEmojiKeyboardView& keyboard, long category) = 0;
    virtual ui::ImagePtr emojiKeyboardViewImageForNonSelectedCategory(EjkEmojiKeyboardView& keyboard, long category) = 0;
    virtual ui::ImagePtr backSpaceButtonImageForEmojiKeyboardView(EjkEmojiKeyboardView& keyboard) = 0;
    virtual long defaultCategoryForEmojiKeyboardView(EjkEmojiKeyboardView&) { return 0; }
    virtual std::size_t recentEmojisMaintainedCountForEmojiKeyboardView(EjkEmojiKeyboardView&) { return 50; }
};

class EjkEmojiKeyboardViewDelegate {
public:
    virtual ~EjkEmojiKeyboardViewDelegate() = default;
    virtual void emojiKeyBoardViewDidUseEmoji(EjkEmojiKeyboardView& keyboard, const std::string& emoji) = 0;
    virtual void emojiKeyBoardViewDidPressBackSpace(EjkEmojiKeyboardView& keyboard) = 0;
};

class EjkEmojiKeyboardView : public ui::View, public ui::ScrollViewDelegate, public EjkEmojiPageViewDelegate {
public:
    static constexpr const char* kRecentUsedEmojiCharactersKey = "RecentUsedEmojiCharactersKey";
    static constexpr const char* kRecentCategory = "Recent";
    static constexpr double kButtonWidth = 45;
    static constexpr double kButtonHeight = 37;
    static constexpr double kSendButtonWidth = 70;

    /// `initWithFrame:dataSource:`
    static std::shared_ptr<EjkEmojiKeyboardView> initWithFrame(ui::Rect frame, std::weak_ptr<EjkEmojiKeyboardViewDataSource> dataSource);
    explicit EjkEmojiKeyboardView(ui::Rect frame);
    ~EjkEmojiKeyboardView() override;

    const std::shared_ptr<ui::SegmentedControl>& segmentsBar() const { return segmentsBar_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::ScrollView>& emojiPagesScrollView() const { return emojiPagesScrollView_; }
    const ui::ButtonPtr& sendButton() const { return sendButton_; }
    const std::vector<std::shared_ptr<EjkEmojiPageView>>& pageViews() const { return pageViews_; }
    const std::string& category() const { return category_; }
    const std::vector<std::shared_ptr<ui::View>>& segmentSubviewsArray() const { return segmentSubviewsArray_; }
    std::size_t recentEmojiCount() const { return recentEmojiCount_; }
    std::weak_ptr<EjkEmojiKeyboardViewDelegate> delegate;
    std::function<void()> sendMessageBlock;

    /// The name of category `index` ("Recent" first); empty past the last.
    static std::string categoryNameAtIndex(long index);
    const std::map<std::string, std::vector<std::string>>& emojis();
    std::vector<std::string> recentEmojis();
    void setRecentEmojis(std::vector<std::string> emojis);
    void setInRecentsEmoji(const std::string& emoji);
    std::vector<std::string> emojiListForCategory(const std::string& category);
    static unsigned numberOfColumnsForFrameSize(ui::Size size);
    static unsigned numberOfRowsForFrameSize(ui::Size size);
    long numberOfPagesForCategory(const std::string& category, ui::Size size);
    std::vector<std::string> emojiTextsForCategory(const std::string& category, std::size_t fromIndex, std::size_t toIndex);
    void setPage(long page);

    void categoryChangedViaSegmentsBar();
    void pageControlTouched();
    void sendButtonAction();
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void emojiPageViewDidUseEmoji(EjkEmojiPageView& page, const std::string& emoji) override;
    void emojiPageViewDidPressBackSpace(EjkEmojiPageView& page) override;

protected:
    void layoutSubviews() override;

private:
    void build(std::weak_ptr<EjkEmojiKeyboardViewDataSource> dataSource);
    long defaultSelectedCategory();
    std::size_t recentEmojisMaintainedCount();
    void setSelectedCategoryImageInSegmentControl(long index);
    std::vector<ui::ImagePtr> imagesForSelectedSegments() { return segmentImages(true); }
    std::vector<ui::ImagePtr> imagesForNonSelectedSegments() { return segmentImages(false); }
    std::vector<ui::ImagePtr> segmentImages(bool selected);
    /// The indicator's dots: "currenDot" for the current page, "normalDot" for the others.
    static void changePageControlImage(ui::PageControl& pageControl);
    void setSegmentsBarSeperateLine();
    void setEmojiPageViewInScrollView(EjkEmojiPageView& page, long index);
    bool requireToSetPageViewForIndex(long index) const;
    std::shared_ptr<EjkEmojiPageView> usableEmojiPageView();
    std::shared_ptr<EjkEmojiPageView> synthesizeEmojiPageView();
    void purgePageViews();
    long pageOfView(const ui::View& page) const;
    /// Emoji per page of the current grid.
    std::size_t emojisPerPage() const;

    std::weak_ptr<EjkEmojiKeyboardViewDataSource> dataSource_;
    std::shared_ptr<ui::SegmentedControl> segmentsBar_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::ScrollView> emojiPagesScrollView_;
    ui::ButtonPtr sendButton_;
    std::vector<std::shared_ptr<EjkEmojiPageView>> pageViews_;
    std::string category_;
    std::vector<std::shared_ptr<ui::View>> segmentSubviewsArray_;
    std::size_t recentEmojiCount_ = 0;
    std::optional<std::map<std::string, std::vector<std::string>>> emojis_;
    long pages_ = 0;
};

} // namespace kvr
