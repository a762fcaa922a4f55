/*
 * Words an entry's time for display and lays out the row that shows it. The three labels come into
 * being on first access, so config and layoutSubviews may run in either order. Each layout pass
 * measures the labels' current texts afresh, and config asks for such a pass once it has changed
 * the fonts.
 */
#include "Views/RechargeRecordTableViewCell/RechargeRecordTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"
#include "Vender/Category/Foundation/NSDateFormatter/NSDateFormatter+Category.h"

namespace kvr {
namespace {

constexpr double kRecordCellInset = 15;
constexpr double kRecordCellTimeGap = 5;
constexpr double kRecordCellMoneyInset = 10;
constexpr double kRecordCellTimeFontSize = 12;

} // namespace

std::string recordTimeText(const std::optional<std::string>& serverTime, const char* thisYearPattern, const char* earlierPattern)
{
    const auto date = category::defaultDateFormatter().dateFromString(serverTime.value_or(""));
    if (!date)
        return "";
    const auto clock = category::dateFormatterWithFormat("HH:mm").stringFromDate(*date);
    if (category::isToday(*date))
        return "今天 " + clock;
    if (category::isYesterday(*date))
        return "昨天 " + clock;
    // Yesterday is settled above, so on 1 January an entry of 31 December still reads "昨天". Any
    // year but the current one, a later one included, takes earlierPattern.
    const char* pattern = category::isSameYearAsDate(*date, ns::Date::now()) ? thisYearPattern : earlierPattern;
    return category::dateFormatterWithFormat(pattern).stringFromDate(*date);
}

// The style passed in is ignored: the base class is given Subtitle whatever the caller asks for.
RechargeRecordTableViewCell::RechargeRecordTableViewCell(ui::TableViewCellStyle, std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Subtitle, std::move(reuseIdentifier))
{
}

std::shared_ptr<ui::Label> RechargeRecordTableViewCell::makeLabel()
{
    auto label = std::make_shared<ui::Label>();
    contentView()->addSubview(label);
    return label;
}

const std::shared_ptr<ui::Label>& RechargeRecordTableViewCell::typeLabel()
{
    if (!typeLabel_)
        typeLabel_ = makeLabel();
    return typeLabel_;
}

const std::shared_ptr<ui::Label>& RechargeRecordTableViewCell::timeLabel()
{
    if (!timeLabel_)
        timeLabel_ = makeLabel();
    return timeLabel_;
}

const std::shared_ptr<ui::Label>& RechargeRecordTableViewCell::moneyLabel()
{
    if (!moneyLabel_)
        moneyLabel_ = makeLabel();
    return moneyLabel_;
}

void RechargeRecordTableViewCell::config()
{
    typeLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    timeLabel()->setFont(ui::Font::systemFont(kRecordCellTimeFontSize));
    timeLabel_->setTextColor(ui::Color::white(0.608));
    moneyLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    setNeedsLayout();
}

void RechargeRecordTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const auto typeSize = typeLabel()->sizeThatFits(content.size);
    typeLabel_->setFrame({kRecordCellInset, kRecordCellInset, typeSize.width, typeSize.height});
    const auto timeSize = timeLabel()->sizeThatFits(content.size);
    // The time hangs from the measured height of the kind: a kind 20 high puts it at y = 15 + 20 +
    // 5 = 40.
    timeLabel_->setFrame({kRecordCellInset, kRecordCellInset + typeSize.height + kRecordCellTimeGap, timeSize.width, timeSize.height});
    const auto moneySize = moneyLabel()->sizeThatFits(content.size);
    // The x counts from the content view's right edge, the y from the height of the whole cell. A
    // 60 x 20 amount in a content width of 375 and a row height of 60 lands at (305, 20).
    moneyLabel_->setFrame({content.width() - kRecordCellMoneyInset - moneySize.width, (bounds().height() - moneySize.height) / 2,
                           moneySize.width, moneySize.height});
}

} // namespace kvr
