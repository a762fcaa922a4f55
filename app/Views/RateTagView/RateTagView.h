#pragma once
// The tags of a rating as small buttons, at most two rows of three: row one at y = 0, row two at
// y = 31, each starting at x = 25 with 20 between neighbours. In the choosing mode the tags toggle
// and the view keeps the chosen ones in the order they were chosen (`selectArr`), telling its owner
// after every change; in the display mode every tag shows chosen and nothing reacts. Tags beyond
// six are dropped with one log line, since the owners make room for two rows only.
#include "Views/RateTagView/RateTagButton.h"

#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

class RateTagView : public ui::View {
public:
    static constexpr size_t kMaxTags = 6;

    /// `initWithFrame:`: no buttons, nothing chosen.
    explicit RateTagView(ui::Rect frame = {});

    /// The choosing mode: the view emptied, nothing chosen, the owner told once, one unselected
    /// button per tag.
    void configWithTags(const std::vector<std::string>& tags);
    /// Flips one tag; a tag chosen no more leaves `selectArr` with every equal text. Tells the owner.
    void tagChoose(RateTagButton& button);
    /// The display mode: one selected, inert button per tag, in place of an earlier display's.
    void configUIShow(const std::vector<std::string>& tags);

    std::vector<std::string> tagList;
    std::vector<std::string> selectArr;
    std::function<void()> chooseTagBlock;
    void setChooseTagBlock(std::function<void()> block) { chooseTagBlock = std::move(block); }

private:
    /// The first six of `tags` (logging the rest).
    static std::vector<std::string> placeableTags(const std::vector<std::string>& tags);
    /// Places `button` as tag number `index` after `previous` (none for the first of a row).
    static void place(ui::Button& button, size_t index, const ui::Button* previous);
    void tellOwner() const;

    std::vector<std::shared_ptr<RateTagButton>> shownButtons_;
};

} // namespace kvr
