/*
 * Works out, at construction, the values and row heights a category detail form shows. The
 * constructor looks up the matching sub-category first, because the price options and the offered
 * property values come from it, then reads price, pictures, property and introduction from the
 * category. Heights are measured with the real texts at the main screen's width, so they hold for
 * that width alone. Of the later changes, only a new introduction measures a row again; price and
 * property changes just replace the stored values.
 */
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDetailViewModel.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "ViewControllers/MyselfGodCategoryDetailViewController/MyselfGodCategoryDescriptionCell.h"
#include "Views/SelectTagList/SelectTagList.h"

#include "foundation/PercentEncoding.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr char kCategoryImagesTitle[] = "资质证明";
constexpr double kCategoryWorkRowHeight = 50;

/// The room between equal-width tags on the main screen's size class.
double categoryTagMargin()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch3_5:
    case ui::DeviceSizeClass::Inch4:
        return 6;
    case ui::DeviceSizeClass::Inch5_5:
        return 26.5;
    default:
        return 17.5;
    }
}

double heightAtScreenWidth(const std::string& text, double fontSize)
{
    return KvrNestUtility::sizeForString(text, ui::Screen::main().bounds().width(), fontSize).height;
}

} // namespace

// A null category is replaced by an empty one, so the rest of the class reads godCategory_ without
// checking it. Order matters in the body: findSubCityCategory and the property name come before
// readProperty, which uses both.
MyselfGodCategoryDetailViewModel::MyselfGodCategoryDetailViewModel(std::shared_ptr<GodCategory> godCategory, bool isMyGodCategory)
    : godCategory_(godCategory ? std::move(godCategory) : std::make_shared<GodCategory>()),
      priceTitle_(localizedString("Price")),
      descriptionTitle_(localizedString("Introductions")),
      gameNameTitle_(localizedString("Games")),
      gameServerTitle_(localizedString("Game Server")),
      gameGradeTitle_(localizedString("Game Grade(Optional)")),
      gameCharacterNicheTitle_(localizedString("Game Character Niche(Optional)")),
      imagesTitle_(kImagesHint),
      isWorkingTitle_(localizedString("Is Worked"))
{
    findSubCityCategory();
    myselfGodCategoryCurrentPriceUnit_ = godCategory_->unit.value_or("");
    myselfGodCategoryCurrentPrice_ = std::make_shared<Price>();
    myselfGodCategoryCurrentPrice_->price = godCategory_->price;
    if (subCityCategory_)
        subCityCategoryPriceList_ = subCityCategory_->price_list;
    measureImagesRow();
    // A text that yields no URL is dropped, so positions here need not match those in img_urls.
    for (const auto& text : godCategory_->img_urls)
        if (auto url = ns::urlFromText(text))
            myselfGodCategoryCurrentImageURLs_.push_back(std::move(*url));
    myselfGodCategoryCurrentPropertyName_ = godCategory_->cat_property_name.value_or("");
    changeMyselfGodCategoryCurrentDescription(godCategory_->memo.value_or(""));
    readProperty();
    // When the category is not the user's own, the row's height stays 0 and the work flag false,
    // whatever the status says.
    if (isMyGodCategory) {
        isWorkingCellHeight_ = kCategoryWorkRowHeight;
        myselfGodCategoryCurrentIsWorking_ = godCategory_->status == "1";
    }
    // Last, so that a free category shows "0" even when it carries a price.
    if (godCategory_->is_free == "1")
        myselfGodCategoryCurrentPrice_->price = "0";
}

void MyselfGodCategoryDetailViewModel::findSubCityCategory()
{
    // Without an id nothing can match: subCityCategory_ stays null and the price options stay
    // empty.
    if (!godCategory_->cat_id)
        return;
    for (const auto& city : KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList) {
        if (!city)
            continue;
        const auto& subs = city->sub_cat_list;
        const auto found = std::find_if(subs.begin(), subs.end(), [this](const auto& sub) { return sub && sub->cat_id == godCategory_->cat_id; });
        if (found != subs.end()) {
            subCityCategory_ = *found;
            return;
        }
    }
}

void MyselfGodCategoryDetailViewModel::measureImagesRow()
{
    const auto [width, gap] = KvrNestUtility::uploadSlotSideAndGap();
    uploadButtonWidth_ = width;
    uploadButtonGap_ = gap;
    // With a gap of 10, a slot of 80, a hint 15 high and a title 17 high: 30 + 80 + 15 + 1 + 9 +
    // 17 = 152.
    imagesCellHeight_ = 3 * gap + width + heightAtScreenWidth(kImagesHint, 12) + 1 + 9 + heightAtScreenWidth(kCategoryImagesTitle, 14);
}

void MyselfGodCategoryDetailViewModel::readProperty()
{
    myselfGodCategoryCurrentPropertyValue_ = godCategory_->property_value.value_or("");
    if (myselfGodCategoryCurrentPropertyName_.empty())
        return;
    if (subCityCategory_ && subCityCategory_->cat_property_values)
        godCategoryPropertyList_ = wrapper::split(*subCityCategory_->cat_property_values, ",");
    const auto equal = std::find(godCategoryPropertyList_.begin(), godCategoryPropertyList_.end(), myselfGodCategoryCurrentPropertyValue_);
    // With "A,B,C" offered, the value "B" gives 1. A value that is not offered gives 0 as well,
    // while the value itself stays as it was; with an empty list 0 points at no entry.
    myselfGodCategoryCurrentPropertyIndex_ = equal == godCategoryPropertyList_.end() ? 0 : static_cast<size_t>(equal - godCategoryPropertyList_.begin());
    selectTagListHeight_ = measuredTagListHeight(godCategoryPropertyList_);
    propertyCellHeight_ = selectTagListHeight_ + heightAtScreenWidth(myselfGodCategoryCurrentPropertyName_, 14) + 8 + 8 + 1;
}

double MyselfGodCategoryDetailViewModel::measuredTagListHeight(const std::vector<std::string>& values)
{
    // A throwaway list, used for measuring: tags, margin and width are set before the equal-width
    // pass, and only the fitted height is kept.
    auto tags = std::make_shared<SelectTagList>();
    tags->setTags(values);
    tags->labelMargin = categoryTagMargin();
    tags->setFrame({0, 0, ui::Screen::main().bounds().width() - 30, 0});
    tags->updateViewAverage(true, 3);
    return tags->fittedSize().height;
}

void MyselfGodCategoryDetailViewModel::changeMyselfGodCategoryCurrentPropertyIndex(size_t index, std::string value)
{
    myselfGodCategoryCurrentPropertyIndex_ = index;
    myselfGodCategoryCurrentPropertyValue_ = std::move(value);
}

void MyselfGodCategoryDetailViewModel::changeMyselfGodCategoryCurrentDescription(std::string description)
{
    myselfGodCategoryCurrentDescription_ = std::move(description);
    descriptionCellHeight_ = MyselfGodCategoryDescriptionCell::rowHeight(descriptionTitle_, myselfGodCategoryCurrentDescription_);
}

} // namespace kvr
