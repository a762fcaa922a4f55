#include "shell/FeedScreens.h"

#include "Models/KvrModelMapper.h"
#include "ViewControllers/FeedsListViewController/FeedsListTableViewCell.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"
#include "Views/KvrCommentInputBar/KvrCommentInputBar.h"
#include "shell/Registry.h"

#include "ui/Screen.h"

namespace kvr::shell {
namespace {

nlohmann::json feedFixtureObject(const nlohmann::json& fixture) { return fixture.is_object() ? fixture : nlohmann::json::object(); }

} // namespace

void registerFeedScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    screens.add("TimeLineViewController", [](const nlohmann::json&) {
        auto timeline = std::make_shared<TimeLineViewController>();
        timeline->hidesBottomBarWhenPushed = true;
        return timeline;
    });
    // A feed as the server sends it, plus "compact" for the viewer's own list's row.
    views.add("FeedsListTableViewCell", [](const nlohmann::json& fixture) {
        const auto object = feedFixtureObject(fixture);
        const FeedsListViewModel model(KvrModelMapper::modelFromJson<Feed>(object));
        const bool compact = object.value("compact", false);
        auto cell = std::make_shared<FeedsListTableViewCell>(
            ui::TableViewCellStyle::Default, compact ? FeedsListTableViewCell::kUserFeedsCellId : FeedsListTableViewCell::kFeedsListCellId);
        cell->setFrame({0, 0, ui::Screen::main().bounds().width(), model.feedCellHeight + 57});
        cell->configWithViewModel(model, false, true, compact);
        return cell;
    });
    // The comment bar's emoji keyboard, on its default category.
    views.add("EjkEmojiKeyboardView", [](const nlohmann::json&) -> std::shared_ptr<ui::View> {
        const auto width = ui::Screen::main().bounds().width();
        auto bar = KvrCommentInputBar::initWithFrame({0, 0, width, KvrCommentInputBar::kDefaultHeight});
        const auto& keyboard = bar->ejkEmojiKeyboardView();
        // The keyboard keeps no hold on its bar, its data source: the host view keeps both.
        auto host = std::make_shared<ui::View>(keyboard->frame());
        host->addSubview(keyboard);
        host->setAssociatedObject("commentBar", bar);
        return host;
    });
}

} // namespace kvr::shell
