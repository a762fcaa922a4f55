/*
 * Turns a list of prices into selectable tags and keeps the set of chosen tag positions.
 * updatePriceData fills the tag list and resets the choice; a tap then comes back through
 * selectedTag, which changes the set, redraws it with showChoice and hands it to the selectPrice
 * callback. The row's height depends on the tags, so cellHeightByPrice is to be asked after
 * updatePriceData.
 */
#include "ViewControllers/OrderViewController/RidiroPriceCell.h"

#include "KvrNestUtility.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr const char* kAll = "全部";
// Height of the title band; the tags start right below it, and both cellHeightByPrice and
// layoutSubviews build on it.
constexpr double kTagsTop = 40;

} // namespace

RidiroPriceCell::RidiroPriceCell(ui::TableViewCellStyle style, std::string reuseIdentifier, SelectPriceBlock block)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      selectPrice(std::move(block)),
      titleLabel_(std::make_shared<ui::Label>()),
      subTitle_(std::make_shared<ui::Label>()),
      arrowImageView_(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"))),
      selectTagListView_(std::make_shared<SelectTagList>()),
      lineView_(std::make_shared<ui::View>())
{
    titleLabel_->setText("单价");
    titleLabel_->setTextColor(ui::Color::blackColor());
    titleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    subTitle_->setTextAlignment(ui::TextAlignment::Right);
    selectTagListView_->font = ui::Font::systemFont(13);
    selectTagListView_->updateViewAverage(true, 3);
    selectTagListView_->setTagCornerRadius(20);
    selectTagListView_->setTagBorderWidth(0.5);
    lineView_->setBackgroundColor(ui::Color::white(0.929));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{titleLabel_, subTitle_, arrowImageView_, selectTagListView_, lineView_})
        contentView()->addSubview(view);
}

void RidiroPriceCell::updatePriceData(const std::vector<std::shared_ptr<Price>>& prices)
{
    std::vector<std::string> tags;
    for (const auto& price : prices) {
        // A null item gets no tag, so positions count the tags shown rather than the items passed
        // in.
        if (!price)
            continue;
        const auto hint = price->price_hint.value_or("");
        // A hint of ">" with a price of "30" reads ">30元"; a missing hint or price adds nothing.
        tags.push_back(hint == kAll ? std::string(kAll) : hint + price->price.value_or("") + "元");
    }
    tagCount_ = tags.size();
    // Set here and not in the constructor, where shared_from_this() cannot work yet because no
    // shared_ptr owns the cell.
    selectTagListView_->tagDelegate = std::dynamic_pointer_cast<RidiroPriceCell>(shared_from_this());
    selectTagListView_->setFrame({{0, kTagsTop}, {ui::Screen::main().bounds().width(), 0}});
    selectTagListView_->setTags(tags);
    chosen_ = {0};
    showChoice();
}

double RidiroPriceCell::cellHeightByPrice() const { return selectTagListView_->fittedSize().height + kTagsTop; }

// Starting from {0}, tapping 2 gives {2}, then 3 gives {2, 3}, then 2 gives {3}; a second tap on 3
// leaves {3}, and 0 returns to {0}.
void RidiroPriceCell::selectedTag(const std::string&, long tagIndex)
{
    if (tagIndex < 0 || static_cast<std::size_t>(tagIndex) >= tagCount_)
        return;
    if (tagIndex == 0) {
        chosen_ = {0};
    } else {
        chosen_.erase(0);
        if (!chosen_.contains(tagIndex))
            chosen_.insert(tagIndex);
        else if (chosen_.size() > 1)
            chosen_.erase(tagIndex);
    }
    showChoice();
    if (!selectPrice)
        return;
    std::vector<std::string> positions;
    // The set is ordered, so positions go out ascending whatever the order of the taps.
    for (const long index : chosen_)
        positions.push_back(std::to_string(index));
    selectPrice(positions);
}

void RidiroPriceCell::showChoice()
{
    std::map<std::string, std::string> selected;
    for (const long index : chosen_)
        selected[std::to_string(index)] = std::to_string(index);
    selectTagListView_->updateSelectedTags(selected);
}

void RidiroPriceCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const auto title = titleLabel_->sizeThatFits({0, 0});
    titleLabel_->setFrame({{14, (kTagsTop - title.height) / 2}, title});
    arrowImageView_->setFrame({{width - 14 - 8, (kTagsTop - 13) / 2}, {8, 13}});
    const auto value = subTitle_->sizeThatFits({0, 0});
    // Placed from the arrow's frame, which must be set first: at width 320 the arrow starts at 298
    // and the value ends at 290.
    subTitle_->setFrame({{arrowImageView_->frame().minX() - 8 - value.width, (kTagsTop - value.height) / 2}, value});
    const double tags = selectTagListView_->fittedSize().height;
    selectTagListView_->setFrame({{0, kTagsTop}, {width, tags}});
    // The line lies inside the height cellHeightByPrice gives: with tags 100 high the row is 140
    // and the line runs from 139.7.
    lineView_->setFrame({{0, kTagsTop + tags - 0.3}, {width, 0.3}});
}

} // namespace kvr
