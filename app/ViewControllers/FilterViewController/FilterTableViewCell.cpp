/*
 * Lays out a filter section as a title over a tag list and keeps two gender icons in step with the
 * choice. The constructor builds the views once; configWithFilterViewModel then fills them from a
 * model and, for a gender section, tints the tags and reveals the icons. Taps come back through
 * selectedTag, which swaps the icons before handing the tap to the cell's owner.
 */
#include "ViewControllers/FilterViewController/FilterTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

const ui::Color kFilterCellPink = ui::Color::rgb(236, 162, 237);
const ui::Color kFilterCellBlue = ui::Color::rgb(148, 193, 255);
const ui::Color kFilterCellTheme = ui::Color::rgb(0, 185, 239);

double filterCellSideMargin() { return ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 19 : 15; }

// Width of one tag column, used to place the icons over the tags. On the 5.5 inch class it is a
// third of the screen less 60 points, so a 414-point width gives 118.
double filterCellIconPitch()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return 106;
    case ui::DeviceSizeClass::Inch5_5:
        return (ui::Screen::main().bounds().width() - 60) / 3;
    default:
        return 87;
    }
}

// The result is owned by the list and is null when no tag view carries that index, so callers test
// it before use.
SelectTagView* filterCellTagView(SelectTagList& list, long index)
{
    for (const auto& view : list.subviews())
        if (auto* tag = dynamic_cast<SelectTagView*>(view.get()); tag && tag->tag() == index)
            return tag;
    return nullptr;
}

} // namespace

FilterTableViewCell::FilterTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), staticLabel_(std::make_shared<ui::Label>())
{
    const double width = ui::Screen::main().bounds().width();
    const double margin = filterCellSideMargin();
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // A left inset as wide as the screen pushes the separator out of sight.
    separatorInset = ui::EdgeInsets{0, width, 0, 0};
    staticLabel_->setFont(ui::Font::systemFont(12));
    staticLabel_->setTextColor(ui::Color::lightGrayColor());
    contentView()->addSubview(staticLabel_);
    tagList_ = std::make_shared<SelectTagList>(ui::Rect{margin, 30, width - 2 * margin, 0});
    contentView()->addSubview(tagList_);
    const double pitch = filterCellIconPitch();
    const char* icons[] = {"", "nv1", "nan1"};
    for (int index = 0; index < 3; ++index) {
        auto icon = std::make_shared<ui::ImageView>(*icons[index] ? ui::Image::named(icons[index]) : nullptr);
        // Each icon sits 10 points left of its column's centre, and columns are pitch + 15 apart.
        // With a pitch of 106, icon 1 starts at 43 + 121 = 164 and icon 2 at 285.
        icon->setFrame({pitch / 2 - 10 + (pitch + 15) * index, 42, 15, 15});
        icon->setTag(kFirstIconTag + index);
        icon->setHidden(true);
        contentView()->addSubview(icon);
    }
}

void FilterTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double labelWidth = std::max(0.0, width - 30);
    staticLabel_->setFrame({15, 8, labelWidth, staticLabel_->sizeThatFits({labelWidth, 0}).height});
}

void FilterTableViewCell::configWithFilterViewModel(const FilterViewModel& model)
{
    staticLabel_->setText(model.title);
    tagList_->automaticResize = true;
    tagList_->updateViewAverage(true, 3);
    tagList_->setTagBackgroundColor(ui::Color::whiteColor());
    tagList_->font = KvrNestUtility::getFontForDeviceSize();
    tagList_->setTextShadowOffset({0, 0});
    tagList_->labelMargin = model.tagListLabelMargin;
    tagList_->setHorizontalPadding(8);
    tagList_->verticalPadding = 10;
    tagList_->setTagCornerRadius((model.staticLabelHeight + 20) / 2);
    tagList_->setTags(model.contentArray);
    // shared_from_this needs the cell to be held by a shared_ptr already, which is why the
    // delegate is set here and not in the constructor.
    tagList_->tagDelegate = std::dynamic_pointer_cast<FilterTableViewCell>(shared_from_this());
    tagList_->updateSelectedTags(model.selectedMutableDictionary);
    if (model.typeString != "Gender")
        return;
    // Selections are keyed by the option's index as text: "1" is female, "2" is male. Female wins
    // if both keys are present, so the two tags are never both shown as chosen.
    const bool female = model.selectedMutableDictionary.contains("1");
    const bool male = !female && model.selectedMutableDictionary.contains("2");
    // The lookup has to follow setTags, since it searches the tag views the list holds at that
    // moment.
    if (auto* tag = filterCellTagView(*tagList_, 1)) {
        tag->setBackgroundColor(female ? kFilterCellPink : ui::Color::whiteColor());
        tag->setTextColor(female ? ui::Color::whiteColor() : kFilterCellPink);
    }
    if (auto* tag = filterCellTagView(*tagList_, 2)) {
        tag->setBackgroundColor(male ? kFilterCellBlue : ui::Color::whiteColor());
        tag->setTextColor(female ? kFilterCellTheme : male ? ui::Color::whiteColor() : kFilterCellBlue);
    }
    setGenderIcons(female ? "nv2" : "nv1", male ? "nan_2" : "nan1");
    for (const long tag : {kFirstIconTag + 1, kFirstIconTag + 2})
        if (const auto icon = contentView()->viewWithTag(tag))
            icon->setHidden(false);
}

void FilterTableViewCell::setGenderIcons(const std::string& female, const std::string& male)
{
    for (const auto& [tag, name] : {std::pair{kFirstIconTag + 1, female}, std::pair{kFirstIconTag + 2, male}})
        if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(contentView()->viewWithTag(tag)))
            icon->setImage(ui::Image::named(name));
}

// Index 0 clears both icons to their unselected images, and an index above 2 leaves them as they
// are. The callback is optional.
void FilterTableViewCell::selectedTag(const std::string& tagName, long tagIndex)
{
    if (tagIndex == 2)
        setGenderIcons("nv1", "nan_2");
    else if (tagIndex == 1)
        setGenderIcons("nv2", "nan1");
    else if (tagIndex == 0)
        setGenderIcons("nv1", "nan1");
    if (tagListSelect)
        tagListSelect(*tagList_, tagName, tagIndex);
}

} // namespace kvr
