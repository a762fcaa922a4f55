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

} // namespace

GodCategoryEvaluationViewModel::GodCategoryEvaluationViewModel(std::shared_ptr<const GodCategoryEvaluation> rate)
    : godOrderRate(std::move(rate))
{
    if (!godOrderRate)
        return;
    nameText = godOrderRate->nickname.value_or("");
    timeText = evaluationTimeText(godOrderRate->create_time.value_or(""));
    contentText = godOrderRate->content.value_or("");
    scoreText = godOrderRate->score.value_or("");
    avatarStr = godOrderRate->avatar.value_or("");
    is_hidden = godOrderRate->is_hidden.value_or("");
    cellHeight = evaluationRowHeight(contentText, timeText);
}

} // namespace kvr
