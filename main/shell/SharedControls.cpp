/*
 * Registers factories that build the app's reusable controls on their own, with sample data
 * wherever the fixture leaves a value out. Controls that need a screen to appear over get a
 * ShowcaseViewController with a callback, while small views are returned directly or placed in a
 * white row by row(). The readers at the top turn a missing or wrongly typed text, list or number
 * into its default, so an empty fixture still gives a full demonstration. Factories read the
 * fixture at once and let the callbacks capture copies, as a callback can run after the factory
 * has returned and the fixture is gone.
 */
#include "shell/SharedControls.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "Vender/CloudMessage/ZazKit/ZazBadgeView.h"
#include "Vender/CloudMessage/ZazKit/ZazLoadProgressView.h"
#include "Vender/ZpPagerTabStrip/ZpButtonBarPagerTabStripViewController.h"
#include "ViewControllers/KvrAlertViewController/KvrAlertViewController.h"
#include "Views/DashRowLineView/DashRowLineView.h"
#include "Views/GradientBorderView/GradientBorderView.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/KvrSwitch/KvrSwitch.h"
#include "Views/MnpMenuPopover/MnpMenuPopover.h"
#include "Views/NumberButton/NumberButton.h"
#include "Views/PromptHudView/PromptHudView.h"
#include "Views/RemindNoMoreView/RemindNoMoreView.h"
#include "Views/RtStarRating/RtStarRating.h"
#include "Views/SelectTagList/SelectTagList.h"
#include "shell/Registry.h"
#include "shell/ShowcaseViewController.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/StatusHUD.h"

namespace kvr::shell {
namespace {

using Json = nlohmann::json;

// The strings of an array in the fixture. Elements of other types are dropped one by one, so ["a",
// 1, "b"] gives two entries. An empty array stays empty and does not bring back the default.
std::vector<std::string> texts(const Json& fixture, const char* key, std::vector<std::string> otherwise)
{
    // On JSON that is no object find() returns end(), so a fixture that is an array or null leads
    // to the default as well.
    const auto found = fixture.find(key);
    if (found == fixture.end() || !found->is_array())
        return otherwise;
    std::vector<std::string> values;
    for (const auto& value : *found)
        if (value.is_string())
            values.push_back(value.get<std::string>());
    return values;
}

// Integers and fractions both count as numbers; a number written as a string does not, and gives
// the default.
double number(const Json& fixture, const char* key, double otherwise)
{
    const auto found = fixture.find(key);
    return found != fixture.end() && found->is_number() ? found->get<double>() : otherwise;
}

/// A row of `height` holding `control` at `frame`.
std::shared_ptr<ui::View> row(double height, const std::shared_ptr<ui::View>& control)
{
    // Takes the screen's width at the time it is made. The control keeps the frame it came with,
    // which is now read in the row's coordinates.
    auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), height});
    holder->setBackgroundColor(ui::Color::whiteColor());
    holder->addSubview(control);
    return holder;
}

/// A page of the pager showcase: its title in the middle.
class ShowcasePage final : public ui::ViewController, public ZpPagerTabStripChildItem {
public:
    explicit ShowcasePage(std::string title) : title_(std::move(title)) {}
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return title_; }
    void viewDidLoad() override
    {
        view()->setBackgroundColor(ui::Color::whiteColor());
        auto label = std::make_shared<ui::Label>();
        label->setText(title_ + "的内容");
        view()->addSubview(label);
        label->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalToSuperview(); });
    }

private:
    std::string title_;
};

// A pager whose pages are made up front in the constructor, so each request for the children hands
// out the same objects. It places its parts by hand: the bar directly below the top layout guide,
// and the page container in the space that remains.
class ShowcasePager final : public ZpButtonBarPagerTabStripViewController {
public:
    explicit ShowcasePager(const std::vector<std::string>& titles)
    {
        setTitle("分页标签");
        for (const auto& title : titles)
            pages_.push_back(std::make_shared<ShowcasePage>(title));
    }
    std::vector<ui::ViewControllerPtr> childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&) override
    {
        return pages_;
    }
    void viewDidLoad() override
    {
        // The base goes first, so that the cell class and the bar colour set here come on top of
        // its own setup.
        ZpButtonBarPagerTabStripViewController::viewDidLoad();
        buttonBarView()->registerCellClass<ZpButtonBarViewCell>("Cell");
        buttonBarView()->selectedBar()->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    }
    void viewWillLayoutSubviews() override
    {
        // The frames are set after the base's layout so that they have the last word. With a top
        // of 64 and a view 568 high, the bar starts at 64 and the container gets 504 less the
        // bar's height.
        ZpButtonBarPagerTabStripViewController::viewWillLayoutSubviews();
        const double top = topLayoutGuideLength();
        buttonBarView()->setFrame({0, top, view()->bounds().width(), kBarHeight});
        containerView()->setFrame({0, top + kBarHeight, view()->bounds().width(), view()->bounds().height() - top - kBarHeight});
    }

private:
    std::vector<ui::ViewControllerPtr> pages_;
};

void registerScreens(ScreenRegistry& screens)
{
    screens.add("KvrActionSheet", [](const Json& fixture) {
        const auto cancel = fixtureText(fixture, "cancel", localizedString("Cancel"));
        const auto titles = texts(fixture, "titles", {localizedString("Photo Album"), localizedString("Take Photo")});
        const auto title = fixtureText(fixture, "title", "");
        return std::make_shared<ShowcaseViewController>("操作表", nullptr, [=](ShowcaseViewController&) {
            KvrNestUtility::showKvrActionSheet(KvrActionSheet::initWithCancelButtonTitle(cancel, titles, std::optional(title)));
        });
    });
    screens.add("MnpMenuPopover", [](const Json& fixture) {
        const auto titles = texts(fixture, "titles", {"仅显示男", "仅显示女", "全部显示"});
        const auto icons = texts(fixture, "icons", {"map_filtergod_nan", "map_filtergod_nv", "map_filtergod_all"});
        return std::make_shared<ShowcaseViewController>("弹出菜单", nullptr, [=](ShowcaseViewController& screen) {
            const double width = ui::Screen::main().bounds().width();
            // The height is 50 points for each title plus 11, so the three default titles give
            // 161. Starting at width - 145 with a width of 140 leaves 5 points free at the right
            // edge.
            auto menu = MnpMenuPopover::initWithFrame({width - 145, 64, 140, 50.0 * static_cast<double>(titles.size()) + 11}, titles,
                                                      icons, true);
            menu->showInView(screen.view().get());
        });
    });
    screens.add("KvrAlertViewController", [](const Json& fixture) {
        const auto title = fixtureText(fixture, "title", "提示");
        const auto message = fixtureText(fixture, "message", "确定要删除这条动态吗?");
        // Made once for each opened screen and shared with the callback, which therefore adds this
        // same alert and does not build another.
        auto alert = std::make_shared<KvrAlertViewController>(title, message);
        return std::make_shared<ShowcaseViewController>("提示框", [alert](ShowcaseViewController& screen) {
            // The alert becomes a child controller before its view is added, so it already belongs
            // to the screen's controllers when the view goes in.
            screen.addChildViewController(alert);
            screen.view()->addSubview(alert->view());
        }, nullptr);
    });
    screens.add("Popup", [](const Json& fixture) {
        const double width = number(fixture, "width", 300);
        const double height = number(fixture, "height", 200);
        const auto message = fixtureText(fixture, "text", "弹出的内容");
        return std::make_shared<ShowcaseViewController>("弹出窗口", nullptr, [=](ShowcaseViewController& screen) {
            auto card = std::make_shared<ui::ViewController>();
            card->view()->setFrame({0, 0, width, height});
            card->view()->setBackgroundColor(ui::Color::whiteColor());
            card->view()->setCornerRadius(8);
            // The label has the card's size and starts at its origin, so the centred text follows
            // whatever size the fixture asks for.
            auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, width, height});
            label->setText(message);
            label->setTextAlignment(ui::TextAlignment::Center);
            card->view()->addSubview(label);
            popup::presentPopupViewController(screen, card, true, nullptr);
        });
    });
    screens.add("StatusHUD", [](const Json& fixture) {
        const auto status = fixtureText(fixture, "text", localizedString("Posting"));
        // The default of -1 means that no progress was given. From 0 up, 0 included, the HUD shows
        // a progress with the text; below that it shows the text alone.
        const double progress = number(fixture, "progress", -1);
        return std::make_shared<ShowcaseViewController>("状态提示", nullptr, [=](ShowcaseViewController&) {
            if (progress >= 0)
                ui::StatusHUD::showProgress(progress, status);
            else
                ui::StatusHUD::showWithStatus(status);
        });
    });
    screens.add("ZpButtonBarPagerTabStripViewController", [](const Json& fixture) {
        // The pager is a view controller itself, so it is returned as the screen and needs no
        // showcase around it.
        return std::make_shared<ShowcasePager>(texts(fixture, "titles", {"附近", "常去", "区域"}));
    });
}

void registerViews(ViewRegistry& views)
{
    views.add("RemindNoMoreView", [](const Json& fixture) {
        auto remind = RemindNoMoreView::initWithFrame({0, 0, ui::Screen::main().bounds().width(), 40});
        // Unlike the readers above, value() falls back only for a missing key. An "arrow" that is
        // no boolean, or a fixture that is no object, makes it throw, and Registry::make() turns
        // that into a log line and no view.
        if (fixture.value("arrow", false))
            remind->confighWithArrowAndText(fixtureText(fixture, "text", " 没有更多了,去全部分类查看更多大神"));
        else
            remind->confighWithOnlyText(fixtureText(fixture, "text", " 没有更多啦~"));
        return remind;
    });
    views.add("KvrSwitch", [](const Json& fixture) {
        auto control = KvrSwitch::initWithFrame({15, 10, 60, 24}, ui::Color::rgb(0, 185, 239), ui::Color::whiteColor(),
                                                ui::Font::systemFont(12), 23);
        control->setOnText(fixtureText(fixture, "onText", "抢单"));
        control->setOffText(fixtureText(fixture, "offText", "停抢"));
        control->setOn(fixture.value("on", true));
        return row(44, control);
    });
    views.add("SelectTagList", [](const Json& fixture) {
        auto tags = std::make_shared<SelectTagList>(ui::Rect{15, 5, ui::Screen::main().bounds().width() - 30, 0});
        tags->automaticResize = true;
        tags->updateViewAverage(true, static_cast<long>(number(fixture, "average", 3)));
        std::map<std::string, std::string> selected;
        // A key listed twice is entered once, because try_emplace() leaves an existing entry as it
        // is.
        for (const auto& key : texts(fixture, "selected", {"0"}))
            selected.try_emplace(key);  // only the keys count
        tags->updateSelectedTags(selected);
        tags->setTags(texts(fixture, "tags", {"不限", "10元", "20元", "30元", "50元"}));
        // Measured after setTags(): the list starts with a height of 0, and the row takes its
        // height from the frame the list has by now, plus 5 points below it.
        return row(tags->frame().maxY() + 5, tags);
    });
    views.add("RtStarRating", [](const Json& fixture) {
        auto stars = std::make_shared<RtStarRating>(ui::Rect{15, 5, 200, 40});
        stars->setStarImage(ui::Image::named("bignopick-1"));
        stars->setStarHighlightedImage(ui::Image::named("bigpick-1"));
        // The number is cast straight to the control's display mode, so a fixture gives the enum's
        // value and not its name. Without one the mode is Accurate.
        stars->setDisplayMode(static_cast<unsigned>(number(fixture, "mode", RtStarRating::Accurate)));
        stars->setRating(static_cast<float>(number(fixture, "rating", 3.4)));
        stars->editable = true;
        return row(50, stars);
    });
    views.add("PromptHudView", [](const Json& fixture) {
        auto bar = PromptHudView::initWithFrame({10, 5, ui::Screen::main().bounds().width() - 20, 30});
        bar->showTopHudInViewWithTitleText(fixtureText(fixture, "text", "大神可能跟你不在同一城市"),
                                           number(fixture, "duration", 4));
        return row(40, bar);
    });
    views.add("DashRowLineView", [](const Json&) {
        return row(20, std::make_shared<DashRowLineView>(ui::Rect{15, 10, ui::Screen::main().bounds().width() - 30, 2}));
    });
    views.add("GradientBorderView", [](const Json&) { return row(120, std::make_shared<GradientBorderView>(ui::Rect{15, 10, 100, 100})); });
    // The chat kit's small views: badges of the values given, and the load progress over a bubble.
    views.add("ZazBadgeView", [](const Json& fixture) {
        // An empty view is passed as the control, so that row() supplies the white background and
        // the badges can be added to it one after another.
        auto holder = row(40, std::make_shared<ui::View>());
        double x = 15;
        for (const auto& value : texts(fixture, "values", {"", "5", "12", "99"})) {
            auto badge = ZazBadgeView::viewWithBadgeTip(value);
            // Only the origin is replaced; the badge keeps the size it came with, and that size
            // sets the step to the next one. A badge 18 wide at 15 puts its neighbour at 53.
            badge->setFrame({{x, 10}, badge->frame().size});
            x += badge->frame().size.width + 20;
            holder->addSubview(badge);
        }
        return holder;
    });
    views.add("ZazLoadProgressView", [](const Json& fixture) {
        auto bubble = std::make_shared<ui::ImageView>(ui::Image::named("launch_ship"));
        bubble->setFrame({15, 10, 160, 120});
        // Bounds and not frame, because the progress is added inside the bubble: it has to start
        // at the bubble's own corner, while the frame would shift it by 15 and 10.
        auto progress = std::make_shared<ZazLoadProgressView>(bubble->bounds());
        progress->setProgress(number(fixture, "progress", 0.5));
        bubble->addSubview(progress);
        return row(140, bubble);
    });
    views.add("NumberButton", [](const Json&) {
        // Each key takes a third of the screen, so on a screen 330 wide they start at 0, 110 and
        // 220 and meet without gaps.
        const double width = ui::Screen::main().bounds().width() / 3;
        auto keys = std::make_shared<ui::View>(ui::Rect{0, 0, 3 * width, 54});
        double x = 0;
        for (const char* digit : {"1", "2", "3"}) {
            auto key = std::make_shared<NumberButton>(ui::Rect{x, 0, width, 54});
            x += width;
            key->setTitle(std::string(digit));
            key->setTitleColor(ui::Color::blackColor());
            keys->addSubview(key);
        }
        return keys;
    });
}

} // namespace

// The two registries are separate, so a screen and a view may share a name. Within one registry a
// later entry under the same name replaces the earlier one.
void registerSharedControls(ScreenRegistry& screens, ViewRegistry& views)
{
    registerScreens(screens);
    registerViews(views);
}

} // namespace kvr::shell
