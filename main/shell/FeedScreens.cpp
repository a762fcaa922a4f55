#include "shell/FeedScreens.h"

#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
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
    // A feed by its id, as the deep link opens it: {"dongtai_id": "88012"}.
    screens.add("FeedDetailViewController", [](const nlohmann::json& fixture) {
        const auto object = feedFixtureObject(fixture);
        const auto id = object.value("dongtai_id", nlohmann::json("88012"));
        auto detail = std::make_shared<FeedDetailViewController>(id.is_string() ? id.get<std::string>() : id.dump());
        detail->hidesBottomBarWhenPushed = true;
        return detail;
    });
    // The messages about the user's feeds: {"type": 1} the new ones (the default), 2 all of them.
    screens.add("FeedMessagesViewController", [](const nlohmann::json& fixture) {
        const auto type = feedFixtureObject(fixture).value("type", nlohmann::json(FeedMessagesViewController::kRepliesType));
        auto messages = std::make_shared<FeedMessagesViewController>(
            MySelfSingleton::sharedInstance().token(),
            type.is_number_integer() && type.get<int>() == FeedMessagesViewController::kAllMessagesType ? FeedMessagesViewController::kAllMessagesType
                                                                                                          : FeedMessagesViewController::kRepliesType,
            ns::Date::now());
        messages->hidesBottomBarWhenPushed = true;
        return messages;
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
