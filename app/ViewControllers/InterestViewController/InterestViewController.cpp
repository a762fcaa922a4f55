/*
 * Lets the user mark interest tags in a grid and mirrors them as blank-separated text in a
 * read-only box. That text is the working value: it is what gets sent, and comparing it with
 * userInterest_, the value read at construction, tells whether anything is unsaved. On load,
 * storedTags turns the stored string back into offered tags so that the grid opens with them
 * marked. After that the grid reports through tagsChanged, which writes the whole text anew.
 */
#include "ViewControllers/InterestViewController/InterestViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kInterestBoxTop = 10;
constexpr double kInterestBoxHeight = 140;
constexpr double kInterestHintGap = 5;
constexpr double kInterestHintHeight = 30;
constexpr double kInterestGridGap = 10;
constexpr double kInterestGridHeight = 170;

} // namespace

InterestViewController::InterestViewController()
    : ProfileFieldEditor("hobbies", localizedString("Processing"), "Interest", SaveStyle::Plain),
      userInterest_(MySelfSingleton::sharedInstance().hobbies().value_or("")),
      contentView_(std::make_shared<ui::View>()),
      textView_(std::make_shared<ui::TextView>()),
      label_(std::make_shared<ui::Label>()),
      selectInterestView_(std::make_shared<SelectInterestView>())
{
}

// "DOTA2" and "LOL" go in as they stand, the other ten through the string table. Stored tags are
// therefore matched by their localized text, not by these keys.
std::vector<std::string> InterestViewController::builtInTags()
{
    std::vector<std::string> tags{"DOTA2"};
    for (const char* key : {"fitness", "Table tennis", "basketball", "tennis", "football", "Badminton", "Golf", "Sing a song", "Board game"})
        tags.push_back(localizedString(key));
    tags.emplace_back("LOL");
    tags.push_back(localizedString("The movie"));
    return tags;
}

// Searches `stored` for one offered tag after another and marks the bytes a hit covers as taken,
// so that a shorter tag cannot claim them again. With "Table tennis" and "tennis" offered, "Table
// tennis " yields just "Table tennis". The result is ordered by falling tag length, not by the
// order in `stored`.
std::vector<std::string> InterestViewController::storedTags(const std::string& stored, const std::vector<std::string>& offered)
{
    std::vector<std::string> longestFirst = offered;
    // Lengths are in bytes; the stable sort leaves tags of equal length in the order they were
    // offered.
    std::stable_sort(longestFirst.begin(), longestFirst.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<bool> taken(stored.size(), false);
    std::vector<std::string> found;
    for (const auto& tag : longestFirst) {
        // An empty tag would count as found in an empty `stored`, since position 0 is both a start
        // and an end there.
        if (tag.empty())
            continue;
        // A rejected hit does not end the search: in "Table tennis tennis " the "tennis" at 6 is
        // taken, but the one at 13 is accepted.
        for (size_t at = stored.find(tag); at != std::string::npos; at = stored.find(tag, at + 1)) {
            const size_t end = at + tag.size();
            const bool startsToken = at == 0 || stored[at - 1] == ' ';
            const bool endsToken = end == stored.size() || stored[end] == ' ';
            if (!startsToken || !endsToken || std::any_of(taken.begin() + static_cast<std::ptrdiff_t>(at), taken.begin() + static_cast<std::ptrdiff_t>(end),
                                                          [](bool used) { return used; }))
                continue;
            std::fill(taken.begin() + static_cast<std::ptrdiff_t>(at), taken.begin() + static_cast<std::ptrdiff_t>(end), true);
            found.push_back(tag);
            // One hit is enough, so a tag stored twice is reported once.
            break;
        }
    }
    return found;
}

void InterestViewController::viewDidLoad()
{
    ProfileFieldEditor::viewDidLoad();
    const auto cached = KvrNestCacheManager::defaultManager().getTagListCache().tagList;
    interestArray_ = cached.empty() ? builtInTags() : cached;
    textView_->setBackgroundColor(ui::Color::whiteColor());
    textView_->setContentInset({0, 10, 0, 0});
    textView_->editable = false;
    textView_->setText(userInterest_);
    label_->setText(localizedString("Click on the blank space to separate interests"));
    label_->setFont(ui::Font::systemFont(13));
    label_->setTextColor(ui::Color::white(0.608));
    selectInterestView_->setBackgroundColor(ui::Color::white(0.973));
    // Needs interestArray_ filled above, because stored words are recognized only if they are
    // among the offered tags.
    selectInterestView_->configWithItemArray(interestArray_, storedTags(userInterest_, interestArray_), "");
    selectInterestView_->setSelectTag(ui::weakCall(this, &InterestViewController::tagsChanged));
    contentView_->addSubview(textView_);
    view()->addSubview(contentView_);
    view()->addSubview(label_);
    view()->addSubview(selectInterestView_);
}

// Stacks box, hint and grid downwards from the top bar. With a guide of 64 the box starts at 74,
// the hint at 74 + 140 + 5 = 219 and the grid at 219 + 30 + 10 = 259.
void InterestViewController::viewWillLayoutSubviews()
{
    ProfileFieldEditor::viewWillLayoutSubviews();
    const double width = view()->bounds().width();
    const double boxTop = topLayoutGuideLength() + kInterestBoxTop;
    contentView_->setFrame({0, boxTop, width, kInterestBoxHeight});
    textView_->setFrame(contentView_->bounds());
    const double hintTop = boxTop + kInterestBoxHeight + kInterestHintGap;
    label_->setFrame({10, hintTop, width - 10, kInterestHintHeight});
    selectInterestView_->setFrame({0, hintTop + kInterestHintHeight + kInterestGridGap, width, kInterestGridHeight});
}

void InterestViewController::tagsChanged(const std::vector<std::string>& marked, bool refused)
{
    // A refused tap leaves the box, and with it the value to save, as it was.
    if (refused) {
        KvrNestUtility::showTextHudInView(view().get(), true, "最多只能选择3个兴趣标签", 1);
        return;
    }
    std::string value;
    // Two marked tags give "DOTA2 LOL ", none gives an empty text. Stored words that are not among
    // the marked tags drop out here.
    for (const auto& tag : marked)
        value += tag + " ";
    textView_->setText(value);
}

} // namespace kvr
