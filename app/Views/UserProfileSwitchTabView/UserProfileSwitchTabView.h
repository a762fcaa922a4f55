#pragma once
// The icon tabs under a profile's header: god categories (tag 1001), feeds (1002) and details
// (1003) for a god, feeds and details for anyone else. The strip only shows which tab is chosen
// (by the images) and reports every tap with the tab's tag; it keeps no current tab of its own.
#include "ui/Button.h"
#include "ui/View.h"

#include <functional>
#include <memory>

namespace kvr {

class UserProfileSwitchTabView : public ui::View {
public:
    static constexpr long kCategoryTag = 1001;
    static constexpr long kFeedTag = 1002;
    static constexpr long kDetailTag = 1003;

    explicit UserProfileSwitchTabView(ui::Rect frame = {});

    const ui::ButtonPtr& categoryButton() const { return categoryButton_; }
    const ui::ButtonPtr& timeListButton() const { return timeListButton_; }
    const ui::ButtonPtr& userDetailButton() const { return userDetailButton_; }
    const std::shared_ptr<ui::View>& firstLineView() const { return firstLineView_; }
    const std::shared_ptr<ui::View>& secondLineView() const { return secondLineView_; }
    unsigned numberOfCategory() const { return numberOfCategory_; }

    std::function<void(long tag)> changeCategoryBlock;

    /// Shows the tab of `tag` chosen (no tab for an unknown tag) and lays the strip out for three
    /// tabs when `number` is 3, else for two (feeds and details).
    void configSwitchButtonImage(long tag, unsigned number);
    /// Chooses `button`'s tab and reports its tag.
    void changeCategoryAction(const ui::Button& button);

    void layoutSubviews() override;

private:
    /// Every tab's normal image, the selected one for the tab of `tag`.
    void select(long tag);

    ui::ButtonPtr categoryButton_;
    ui::ButtonPtr timeListButton_;
    std::shared_ptr<ui::View> firstLineView_;
    std::shared_ptr<ui::View> secondLineView_;
    unsigned numberOfCategory_ = 0;
    ui::ButtonPtr userDetailButton_;
};

} // namespace kvr
