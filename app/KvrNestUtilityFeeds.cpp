/*
 * Turns feed timestamps into short display text, rounds image corners and plays the floating heart
 * of a repeated like. The time text goes from "just now" through minutes and hours to a plain
 * date, with the start of the current day as the dividing line. The heart is a new image view for
 * each call, moved by three animations that run side by side. The end of the rise takes it off the
 * screen, so no state is kept between calls.
 */
#include "KvrNestUtility.h"

#include "DateFormatterUtil.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Zv.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/Random.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayerAnimation.h"
#include "ui/ViewController.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace kvr {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kLastSecondOfADay = 86399;
constexpr double kCornerRadius = 4;

// The repeated like's burst.
constexpr double kRiseToY = -64;
constexpr double kFadeToOpacity = 0.2;
constexpr double kFadeSeconds = 8;
constexpr double kSwaySeconds = 1.5;

std::string localDate(ns::Date date, const char* format) { return ns::DateFormatter(format).stringFromDate(date); }

/// "FeedLoveEffectImage2" one time in six, "1" one in six, else "0".
std::string loveEffectImageName()
{
    const auto pick = ns::Random::uniform(6);
    return fmt::format("FeedLoveEffectImage{}", pick == 5 ? "2" : pick == 4 ? "1" : "0");
}

} // namespace

// A time from before today's midnight gets a date even when it is only minutes old: at 00:05, a
// time of 23:58 shows as a date, not as 7 minutes.
std::string KvrNestUtility::getFormatReadTimeWithLong(std::int64_t seconds)
{
    if (seconds <= 0)
        return "";
    const auto now = ns::Date::now();
    const ns::Date time(static_cast<double>(seconds));
    if (time >= ns::Calendar::currentCalendar().startOfDayForDate(now)) {
        // Negative for a time in the future, which then passes the first test below and reads as
        // just now. The divisions drop the remainder: 125 seconds give 2 minutes and 7300 give 2
        // hours.
        const auto elapsed = static_cast<std::int64_t>(now.timeIntervalSince1970()) - seconds;
        if (elapsed < kMinute)
            return localizedString("刚刚");
        if (elapsed < kHour)
            return fmt::format("{}分钟前", elapsed / kMinute);
        // A local day of 25 hours can run past this limit; such a time falls through to the date.
        if (elapsed <= kLastSecondOfADay)
            return fmt::format("{}小时前", elapsed / kHour);
    }
    return localDate(time, DateFormatterUtil::isThisYearInUtc(time) ? "MM-dd" : "yyyy-MM-dd");
}

ui::ImagePtr KvrNestUtility::imageWithRoundedCornersSizeUsingImage(const ui::ImagePtr& image)
{
    return imagezv::imageWithRoundedCornersSize(image, kCornerRadius);
}

void KvrNestUtility::addInfinityLoveEffectInViewController(ui::ViewController& screen, const ui::Button& button)
{
    const auto& root = screen.view();
    const auto& buttonImage = button.imageView();
    if (!root || !buttonImage)
        return;
    auto heart = std::make_shared<ui::ImageView>(ui::Image::named(loveEffectImageName()));
    // The heart is added to the root view, not to the button, so the button image's centre has to
    // be converted to the root's coordinates first.
    auto start = buttonImage->convertPoint(buttonImage->bounds().center(), root.get());
    start.x += ns::Random::between(-30, 0);
    start.y += ns::Random::between(-20, 0);
    heart->setCenter(start);
    root->addSubview(heart);

    auto rise = ui::LayerAnimation::basic("position.y", start.y, kRiseToY, ns::Random::between(5, 9));
    // Held weakly so that the completion stored in the animation does not keep the heart alive.
    // The completion ignores its flag, so an interrupted rise removes the heart too.
    std::weak_ptr<ui::View> risen = heart;
    rise->completion = [risen](bool) {
        if (const auto view = risen.lock())
            view->removeFromSuperview();
    };
    heart->addAnimation(rise, "positionAnimation");
    heart->addAnimation(ui::LayerAnimation::basic("opacity", 1.0, kFadeToOpacity, kFadeSeconds), "alphaAnimation");
    auto sway = ui::LayerAnimation::basic("position.x", start.x, start.x + ns::Random::between(-50, 50), kSwaySeconds);
    // The sway takes 1.5 seconds out and 1.5 back and repeats without end, so it has no completion
    // of its own and relies on the rise to remove the view.
    sway->autoreverses = true;
    sway->repeatCount = std::numeric_limits<double>::infinity();
    heart->addAnimation(sway, "positionXAnimation");
}

} // namespace kvr
