#pragma once
// The limit of a feed's text, shared by the photo and the video feed screens: at most 50 counted
// characters (ASCII counts half), shown in its counter label "(n/50)" (system font 12, dark grey,
// right-aligned), which the screen places. Before an edit the counter shows the
// text as it stands; a deletion always passes, an insertion only while the text is below the
// limit. A change that still goes past it (a paste) is cut from its end by whole characters, so no
// half of a surrogate pair or joined emoji is ever left.
#include "ui/Label.h"
#include "ui/TextView.h"

#include <cstddef>
#include <string>

namespace kvr {

class FeedTextLimit {
public:
    static constexpr std::size_t kWordsLimit = 50;

    FeedTextLimit();

    const ui::LabelPtr& counter() const { return counter_; }

    /// The delegate's question before an edit that inserts `replacement`.
    bool allowsEdit(const ui::TextView& textView, const std::string& replacement) const;
    /// After a change: the text cut back to the limit, and counted.
    void fit(ui::TextView& textView) const;
    void showCount(const std::string& text) const;

private:
    ui::LabelPtr counter_;
};

} // namespace kvr
