#include "shell/AptitudeScreens.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "Models/UserDetailViewModel.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryViewController.h"
#include "ViewControllers/GodAptitudeViewController/GodAptitudeViewController.h"
#include "Views/GodBigTableViewCell/GodBigTableViewCell.h"
#include "Views/GodPhotoCollectionViewCell/GodPhotoCollectionViewCell.h"
#include "Views/GodPropertyTagView/GodPropertyTagView.h"
#include "shell/Registry.h"

#include "ui/Screen.h"

namespace kvr::shell {
namespace {

nlohmann::json aptitudeFixtureObject(const nlohmann::json& fixture) { return fixture.is_object() ? fixture : nlohmann::json::object(); }

/// The editor over the fixture's city categories: {"city_cat_list": [...], "subscribed": [...]}
/// become the category cache first; without them it edits the cache as it is.
std::shared_ptr<ui::ViewController> customCategoryScreen(const nlohmann::json& given)
{
    const auto fixture = aptitudeFixtureObject(given);
    auto& caches = KvrNestCacheManager::defaultManager();
    if (fixture.contains("city_cat_list")) {
        auto cache = caches.getCityCategoryCache();
        cache.cityCategoryList = KvrModelMapper::modelsFromJson<CityCategory>(fixture["city_cat_list"]);
        cache.updateCurrentCitySubscribedSubCtyCategoryList(
            KvrModelMapper::modelsFromJson<SubCityCategory>(fixture.value("subscribed", nlohmann::json::array())));
        caches.archiveCityCategoryCache(cache);
    }
    auto editor = std::make_shared<CustomCategoryViewController>();
    editor->hidesBottomBarWhenPushed = true;
    return editor;
}

/// A profile as the server sends it, with "currentCategoryIndex" for the page to open first.
std::shared_ptr<ui::ViewController> godAptitudeScreen(const nlohmann::json& given)
{
    const auto fixture = aptitudeFixtureObject(given);
    const auto index = fixture.value("currentCategoryIndex", nlohmann::json());
    const size_t first = index.is_number_unsigned() ? index.get<size_t>() : 0;
    auto pager = std::make_shared<GodAptitudeViewController>(
        std::make_shared<UserDetailViewModel>(KvrModelMapper::modelFromJson<UserDetail>(fixture), first));
    pager->hidesBottomBarWhenPushed = true;
    return pager;
}

/// {"gods": [gods as the map list sends them]}: the row as a list would show it.
std::shared_ptr<ui::View> godBigRow(const nlohmann::json& given)
{
    const auto fixture = aptitudeFixtureObject(given);
    const GodCityCache cities;
    std::vector<std::shared_ptr<GodViewModel>> gods;
    for (const auto& god : KvrModelMapper::modelsFromJson<God>(fixture.value("gods", nlohmann::json::array())))
        if (god)
            gods.push_back(std::make_shared<GodViewModel>(*god, cities));
    auto cell = std::make_shared<GodBigTableViewCell>();
    cell->setFrame({0, 0, 0, GodBigTableViewCell::rowHeight(ui::Screen::main().bounds().height())});
    cell->configureWithGodViewModelArray(gods);
    return cell;
}

} // namespace

void registerAptitudeScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    screens.add("CustomCategoryViewController", customCategoryScreen);
    screens.add("GodAptitudeViewController", godAptitudeScreen);
    views.add("GodBigTableViewCell", godBigRow);
    // {"text"}: the tag drawn at its 36 x 14 points.
    views.add("GodPropertyTagView", [](const nlohmann::json& fixture) {
        auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, 0, 30});
        auto tag = std::make_shared<GodPropertyTagView>(fixtureText(fixture, "text", "辅助"));
        tag->setFrame({14, 8, 36, 14});
        holder->addSubview(tag);
        return holder;
    });
    // {"photo": "<app image name>"}: the cell shows nothing of it, as nothing adds its views.
    views.add("GodPhotoCollectionViewCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<GodPhotoCollectionViewCell>();
        cell->setFrame({0, 0, 80, 80});
        cell->configureWithPhoto(fixtureText(fixture, "photo", "touxiang_moren"));
        return cell;
    });
}

} // namespace kvr::shell
