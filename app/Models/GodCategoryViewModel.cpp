/*
 * Derives the texts, score and row heights of a category page in one pass through the constructor.
 * Texts are copied first, because several heights are measured from them at the screen's width.
 * Rows for an empty property, introduction or picture list keep their default height of 0, while
 * the satisfaction and rating header rows are always given one.
 */
#include "Models/GodCategoryViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <fmt/format.h>

namespace kvr {
namespace {

/// A row holding one block of text: 8 above, 8 below and the hairline.
constexpr double kAptitudeRowPadding = 8 + 8 + 1;

/// The pictures row's picture side and gap by screen: 4.7-inch, 5.5-inch, any other.
std::pair<double, double> aptitudePictureSizes()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
        return {80, 11};
    case ui::DeviceSizeClass::Inch5_5:
        return {86, 14};
    default:
        return {70, 8};
    }
}

double aptitudeTextHeight(const std::string& text, double width, const ui::Font& font)
{
    return KvrNestUtility::sizeForString(text, width, font).height;
}

} // namespace

// Builds the whole title, then cuts it around the count so that only that run has its own font and
// colour. For "12" the styled run is "(12次)". The search cannot fail, since the title was
// formatted from the same piece.
ui::AttributedString godCategoryRateHeaderText(const std::string& rateCount)
{
    const auto count = fmt::format("({}次)", rateCount);
    const auto whole = fmt::format("全部{} {}", localizedString("Comment"), count);
    const auto at = whole.find(count);
    ui::AttributedString header;
    header.append(ui::TextRun(whole.substr(0, at)));
    header.append(ui::TextRun(count, ui::Font::systemFont(13), ui::Color::white(0.608)));
    header.append(ui::TextRun(whole.substr(at + count.size())));
    return header;
}

// A null category becomes an empty one, so `godCategory` is never null after construction.
GodCategoryViewModel::GodCategoryViewModel(std::shared_ptr<const GodCategory> category)
    : godCategory(category ? std::move(category) : std::make_shared<GodCategory>())
{
    const auto& source = *godCategory;
    godCategoryName = source.cat_name.value_or("");
    if (!source.cat_icon.value_or("").empty())
        godCategoryGameIcon = source.cat_icon;
    godCategoryPropertyStaticText = source.cat_property_name.value_or("");
    godCategoryIntroductionsStaticText = localizedString("Introductions");
    godCategoryPropertyText = source.property_value.value_or("");
    godCategoryIntroductionsText = source.memo.value_or("");
    godCategoryImageURLs = source.img_urls;

    const float count = ns::TextValue::floatValue(source.rate_count.value_or(""));
    // The check keeps a missing or zero count from dividing by zero. A score of "45" over "10"
    // ratings gives 4.5.
    godCategorySatisfaction = count > 0 ? static_cast<double>(ns::TextValue::floatValue(source.rate_score.value_or("")) / count) : 0;
    // The qualifier is needed: inside the constructor the bare name means the member, which hides
    // the free function.
    godCategoryRateHeaderText = kvr::godCategoryRateHeaderText(source.rate_count.value_or(""));

    const double width = ui::Screen::main().bounds().width();
    // The height is that of the localized "Games" text, not of the property, so a longer property
    // does not make the row taller.
    if (!godCategoryPropertyText.empty())
        godCategoryPropertyCellHeight =
            aptitudeTextHeight(localizedString("Games"), width, ui::Font::systemFont(KvrNestUtility::getFontOfSizeNumber())) +
            kAptitudeRowPadding;
    if (!godCategoryIntroductionsText.empty())
        godCategoryIntroductionsCellHeight =
            aptitudeTextHeight(godCategoryIntroductionsText, width - 75 - 8, ui::Font::systemFont(15)) + kAptitudeRowPadding;
    if (!godCategoryImageURLs.empty()) {
        const auto [side, gap] = aptitudePictureSizes();
        // One picture side, a gap above and below, and 1 more point: 80 + 22 + 1 = 103 on a
        // 4.7-inch screen, 115 on a 5.5-inch one and 87 on others.
        godCategoryImagesCellHeight = side + 2 * gap + 1;
    }
    godCategorySatisfactionCellHeight = aptitudeTextHeight(localizedString("Satisfaction"), width, ui::Font::systemFont(16)) + 8 + 8;
    // Measures the title built above, so that must be set first. The whole string is measured at
    // 15 points, including the count that is drawn at 13.
    godCategoryRateHeaderCellHeight =
        aptitudeTextHeight(godCategoryRateHeaderText.string(), width, ui::Font::systemFont(15)) + kAptitudeRowPadding;
}

} // namespace kvr
