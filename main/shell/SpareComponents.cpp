/*
 * Registers named factories that turn fixture JSON into components the shell can open or host. A
 * screen is wrapped in a launcher that pushes or presents it on first appearing, then shows on its
 * own label what the screen's callback hands back. A view is placed in a white holder beside a
 * label that its callback writes to. The callbacks reach launcher and labels through weak
 * pointers, so they extend no lifetimes and do nothing once their target is gone.
 */
#include "shell/SpareComponents.h"

#include "Vender/KvrAssetsPicker/KvrAssetsPickerNavigationController.h"
#include "Vender/KvrAssetsPicker/SLImageCropViewController.h"
#include "Vender/KvrAssetsPicker/SLNumberBubble.h"
#include "ViewControllers/EnterInvitationCodeViewController/EnterInvitationCodeViewController.h"
#include "Views/SelectSingleConfineView/SelectSingleConfineView.h"
#include "shell/MediaLaunchers.h"
#include "shell/Registry.h"

#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr::shell {
namespace {

using Json = nlohmann::json;

// Bounds each side separately: a fixture asking for 9000 gets 4000, and zero or a negative number
// gets 1, so the drawing never has an empty side.
constexpr int kSpareLargestPicture = 4000;

/// Shows a report line under the bar; on first appearing runs `start` once.
class SpareLauncher final : public ui::ViewController {
public:
    using Start = std::function<void(SpareLauncher&)>;
    SpareLauncher(std::string title, Start start) : start_(std::move(start)) { setTitle(std::move(title)); }

    void viewDidLoad() override
    {
        view()->setBackgroundColor(ui::Color::whiteColor());
        outcome_ = std::make_shared<ui::Label>(ui::Rect{15, 80, view()->bounds().width() - 30, 60});
        // Zero lifts the line limit, so a long report wraps instead of being cut to one line.
        outcome_->setNumberOfLines(0);
        view()->addSubview(outcome_);
    }

    void viewDidAppear(bool) override
    {
        // Closing the pushed or presented screen can make the launcher appear again; without this
        // check it would open the screen a second time and hide the report.
        if (started_)
            return;
        // Set before the call, so an appearance that happens while start_ is still running cannot
        // start it again.
        started_ = true;
        start_(*this);
    }

    // Needs the view to be loaded, because outcome_ is null until viewDidLoad. The callbacks meet
    // this: they are installed by start_, which runs on appearing.
    void report(const std::string& text) { outcome_->setText(text); }

private:
    // Must not be empty, as it is called without a check.
    Start start_;
    bool started_ = false;
    std::shared_ptr<ui::Label> outcome_;
};

std::string pictureSize(const ui::ImagePtr& image)
{
    return image ? fmt::format("{}x{}", image->pixelSize().width, image->pixelSize().height) : "无图片";
}

/// A photo of width x height pixels: a sky over a field, with a sun to show where the top is.
ui::ImagePtr cropPicture(const Json& fixture)
{
    // A missing key takes the default, but a value of the wrong type, such as a string, makes the
    // JSON library throw.
    const double width = std::clamp(fixture.value("width", 1000), 1, kSpareLargestPicture);
    const double height = std::clamp(fixture.value("height", 1500), 1, kSpareLargestPicture);
    return ui::Image::draw({width, height}, 1, [=](cairo_t* cairo) {
        cairo_set_source_rgb(cairo, 0.45, 0.7, 0.95);
        cairo_paint(cairo);
        cairo_set_source_rgb(cairo, 0.35, 0.65, 0.35);
        // Painted over the sky, which fills the whole picture first. At 1000x1500 the field starts
        // at y 900 and is 600 high.
        cairo_rectangle(cairo, 0, height * 0.6, width, height * 0.4);
        cairo_fill(cairo);
        cairo_set_source_rgb(cairo, 1, 0.85, 0.2);
        // At 1000x1500 the centre is (700, 300) and the radius 100, taken from the shorter side so
        // the sun stays round. The end angle 6.3 is just over a full turn, which closes the
        // circle.
        cairo_arc(cairo, width * 0.7, height * 0.2, std::min(width, height) * 0.1, 0, 6.3);
        cairo_fill(cairo);
    });
}

void registerSpareScreens(ScreenRegistry& screens)
{
    // {"width", "height", "orientation": 0-7, "block": true}: the crop screen on a generated photo;
    // with the block the cut's size shows once it closes.
    screens.add("SLImageCropViewController", [](const Json& fixture) {
        auto picture = cropPicture(fixture);
        const auto orientation = static_cast<imageorientation::ImageOrientation>(fixture.value("orientation", 0));
        const bool withBlock = fixture.value("block", true);
        return std::make_shared<SpareLauncher>("裁剪", [picture, orientation, withBlock](SpareLauncher& launcher) {
            const double width = ui::Screen::main().bounds().width();
            auto crop = std::make_shared<SLImageCropViewController>(picture, ui::Rect{0, 100, width, width}, 3, orientation);
            // Full screen, as the picker shows it, with its control bar at the bottom.
            crop->hidesBottomBarWhenPushed = true;
            if (withBlock) {
                // The static cast below is sound because this pointer comes from a SpareLauncher.
                std::weak_ptr<ui::ViewController> weak = launcher.weak_from_this();
                crop->confirmBlock = [weak](const ui::ImagePtr& cut) {
                    if (auto self = std::static_pointer_cast<SpareLauncher>(weak.lock()))
                        self->report("已裁剪 " + pictureSize(cut));
                };
            }
            // Without a navigation controller nothing is pushed and the launcher stays on screen
            // with an empty report.
            if (auto* navigation = launcher.navigationController())
                navigation->pushViewController(crop, true);
        });
    });
    // The form; the saved code shows once it closes.
    screens.add("EnterInvitationCodeViewController", [](const Json&) {
        return std::make_shared<SpareLauncher>("邀请码", [](SpareLauncher& launcher) {
            auto form = std::make_shared<EnterInvitationCodeViewController>();
            std::weak_ptr<ui::ViewController> weak = launcher.weak_from_this();
            form->setDone([weak](const std::string& code) {
                if (auto self = std::static_pointer_cast<SpareLauncher>(weak.lock()))
                    self->report("邀请码 " + code);
            });
            if (auto* navigation = launcher.navigationController())
                navigation->pushViewController(form, true);
        });
    });
    // {"type": 0 videos | 1 photos, "library": albums as writePhotoLibrary takes them}.
    screens.add("KvrAssetsPickerNavigationController", [](const Json& fixture) {
        // Written as the factory runs, so the library is in place before the launcher appears and
        // creates the picker. No "library" key means an empty list of albums.
        writePhotoLibrary(fixture.value("library", Json::array()));
        const auto type = fixture.value("type", uint64_t{0});
        return std::make_shared<SpareLauncher>("选择视频", [type](SpareLauncher& launcher) {
            // Presented rather than pushed, since it is a navigation controller itself; the
            // launcher therefore needs none around it.
            launcher.presentViewController(KvrAssetsPickerNavigationController::initWithAssetsPickerType(type), true);
        });
    });
}

void registerSpareViews(ViewRegistry& views)
{
    // {"titles": [...], "start": n}: the row and, under it, the index the last tap reported.
    views.add("SelectSingleConfineView", [](const Json& fixture) {
        std::vector<std::string> titles;
        // Entries that are not strings are dropped, so the indexes reported count only the titles
        // kept.
        for (const auto& title : fixture.value("titles", Json::array({"上单", "中单", "下路", "打野", "辅助", "全能", "新手指导"})))
            if (title.is_string())
                titles.push_back(title.get<std::string>());
        const double width = ui::Screen::main().bounds().width();
        const int columns = SelectSingleConfineView::columnCount();
        // Rounds up so a part-filled last row gets its full height. With 3 columns, for example, 7
        // titles need 3 rows: the choice is 146 high and the holder 186, the last 40 being the
        // label.
        const double rows = std::ceil(static_cast<double>(titles.size()) / columns);
        auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, width, 14 + 44 * rows + 40});
        holder->setBackgroundColor(ui::Color::whiteColor());
        auto choice = std::make_shared<SelectSingleConfineView>(ui::Rect{0, 0, width, 14 + 44 * rows});
        auto reported = std::make_shared<ui::Label>(ui::Rect{15, 14 + 44 * rows, width - 30, 40});
        std::weak_ptr<ui::Label> weakReported = reported;
        choice->selectTag = [weakReported](int64_t index) {
            if (auto label = weakReported.lock())
                label->setText(fmt::format("选中 {}", index));
        };
        // Comes after selectTag is set, so a selection reported during configuration would reach
        // the label too.
        choice->configWithItemArray(titles, fixture.value("start", uint64_t{2}));
        holder->addSubview(choice);
        holder->addSubview(reported);
        return holder;
    });
    // {"number": n, "limit": n}: the bubble on a row; dragging it away clears it.
    views.add("SLNumberBubble", [](const Json& fixture) {
        auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), 60});
        holder->setBackgroundColor(ui::Color::whiteColor());
        auto bubble = std::make_shared<SLNumberBubble>(ui::Rect{20, 20, 20, 20}, ui::Color::rgb(255, 59, 48), 20);
        bubble->limit = fixture.value("limit", SLNumberBubble::kDefaultLimit);
        auto cleared = std::make_shared<ui::Label>(ui::Rect{100, 10, 200, 40});
        std::weak_ptr<ui::Label> weakCleared = cleared;
        bubble->invalidCallback = [weakCleared] {
            if (auto label = weakCleared.lock())
                label->setText("已清除");
        };
        // Set last, so that the limit and the callback are already in place when the number is
        // applied.
        bubble->setNumber(fixture.value("number", int64_t{8}));
        holder->addSubview(bubble);
        holder->addSubview(cleared);
        return holder;
    });
}

} // namespace

// The sole entry point here with external linkage; the names registered become available in the
// two registries passed in, and nothing is built until a factory is called.
void registerSpareComponents(ScreenRegistry& screens, ViewRegistry& views)
{
    registerSpareScreens(screens);
    registerSpareViews(views);
}

} // namespace kvr::shell
