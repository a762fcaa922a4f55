#include "Views/GodAptitudeDetailEvaluationCell/GodCategoryEvaluationViewModel.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"

#include "foundation/DateFormatter.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

/// "MM-dd HH:mm" for a rating of this year, else "yyyy-MM-dd HH:mm"; empty when unreadable.
std::string evaluationTimeText(const std::string& createTime)
{
    const auto date = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(createTime);
    if (!date)
        return {};
    return ns::DateFormatter(category::isThisYear(*date) ? "MM-dd HH:mm" : "yyyy-MM-dd HH:mm").stringFromDate(*date);
}

/// The row: 8 above the stars, 14 of stars, 10 to the text (11 to the time without text), 5
/// between text and time, 9 below the time (8 without text), and the hairline.
double evaluationRowHeight(const std::string& content, const std::string& time)
{
    const double width = ui::Screen::main().bounds().size.width;
    const double timeHeight = KvrNestUtility::sizeForString(time, width, ui::Font::systemFont(11)).height;
    if (content.empty())
        return timeHeight + 41;
    return KvrNestUtility::sizeForString(content, width - 68, 14).height + timeHeight + 46;
}

/// A received rating's row: 40 above the text, 5 to the time, 9 below it; without a text the
/// nickname's line, 8 above it, 11 to the time and 8 below.
double receivedRateRowHeight(const std::string& content, const std::string& time, const std::string& nickname)
{
    const double width = ui::Screen::main().bounds().size.width;
    const double timeHeight = KvrNestUtility::sizeForString(time, width, ui::Font::systemFont(11)).height;
    if (content.empty())
        return KvrNestUtility::sizeForString(nickname, width, ui::Font::systemFont(15)).height + timeHeight + 27;
    return KvrNestUtility::sizeForString(content, width - 68, 14).height + timeHeight + 54;
}

} // namespace

template <class Rate>
void GodCategoryEvaluationViewModel::fill(const Rate& rate)
{
    nameText = rate.nickname.value_or("");
    timeText = evaluationTimeText(rate.create_time.value_or(""));
    contentText = rate.content.value_or("");
    scoreText = rate.score.value_or("");
    avatarStr = rate.avatar.value_or("");
    is_hidden = rate.is_hidden.value_or("");
}

GodCategoryEvaluationViewModel::GodCategoryEvaluationViewModel(std::shared_ptr<const GodCategoryEvaluation> rate)
    : godOrderRate(std::move(rate))
{
    if (!godOrderRate)
        return;
    fill(*godOrderRate);
    cellHeight = evaluationRowHeight(contentText, timeText);
}

GodCategoryEvaluationViewModel::GodCategoryEvaluationViewModel(std::shared_ptr<const BuyerRate> rate)
    : buyerRate(std::move(rate))
{
    if (!buyerRate)
        return;
    fill(*buyerRate);
    cellHeight = receivedRateRowHeight(contentText, timeText, nameText);
}

} // namespace kvr
