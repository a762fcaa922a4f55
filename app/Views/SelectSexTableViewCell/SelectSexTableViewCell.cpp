/*
 * Wraps a tag list as a table cell and recolours its tags when one is tapped. The constructor
 * styles the list, configureWithTags makes the cell its delegate and fills it, and selectedTag
 * then receives the tapped text and index.
 */
#include "Views/SelectSexTableViewCell/SelectSexTableViewCell.h"

namespace kvr {
namespace {

const ui::Color kSelectSexDarkGrey = ui::Color::rgb(85, 85, 85);

} // namespace

SelectSexTableViewCell::SelectSexTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    const auto& list = tagList();
    list->automaticResize = true;
    list->setTagBorderColor(kSelectSexDarkGrey);
    list->setTagBorderWidth(0.5);
    list->font = ui::Font::systemFont(16);
    list->setTextColor(kSelectSexDarkGrey);
    list->setTagBackgroundColor(ui::Color::whiteColor());
    list->setHorizontalPadding(10);
    list->labelMargin = 10;
    list->setTextShadowColor(ui::Color::clearColor());
}

const std::shared_ptr<SelectTagList>& SelectSexTableViewCell::tagList()
{
    // The constructor already calls this, so the frame used here is the cell's initial one;
    // layoutSubviews later fits the list to the bounds.
    if (!tagList_) {
        tagList_ = std::make_shared<SelectTagList>(frame());
        addSubview(tagList_);
    }
    return tagList_;
}

void SelectSexTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    tagList()->setFrame(bounds());
}

void SelectSexTableViewCell::configureWithTags(const std::vector<std::string>& tags)
{
    // The list tells this cell of taps; the cell is held by a shared pointer by then.
    tagList()->tagDelegate = std::dynamic_pointer_cast<SelectSexTableViewCell>(shared_from_this());
    tagList()->setTags(tags);
}

void SelectSexTableViewCell::selectedTag(const std::string& tagName, long tagIndex)
{
    for (const auto& view : tagList()->subviews()) {
        auto* tagView = dynamic_cast<SelectTagView*>(view.get());
        // Subviews of other types are passed over; only tag views are recoloured.
        if (!tagView)
            continue;
        // Matched by tag, not by text. Every other tag view goes back to white, so the previous
        // choice needs no record.
        const bool tapped = tagView->tag() == tagIndex;
        tagView->setBackgroundColor(tapped ? ui::Color::rgb(0, 255, 0) : ui::Color::whiteColor());
        tagView->setTextColor(tapped ? ui::Color::whiteColor() : kSelectSexDarkGrey);
    }
    selectedTag_ = tagName;
}

} // namespace kvr
