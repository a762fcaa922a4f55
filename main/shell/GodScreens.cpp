#include "shell/GodScreens.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/CompeteOrderSettingsViewController/CompeteOrderSettingsViewController.h"
#include "ViewControllers/GodOrderListViewController/GodOrderListViewController.h"
#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodTableViewCell.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodViewController.h"
#include "ViewControllers/IncomeOfGodViewController/MyselfGodIncomeViewModel.h"
#include "ViewControllers/MessageSettingsViewController/MessageSettingsViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryIsWorkingPriceCell.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/OrderReceivingGodCategoryViewModel.h"
#include "ViewControllers/SupplementIntroductionsViewController/SupplementIntroductionsViewController.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

namespace kvr::shell {
namespace {

nlohmann::json godFixtureObject(const nlohmann::json& fixture, const char* key = nullptr)
{
    const auto& object = key && fixture.is_object() && fixture.contains(key) ? fixture[key] : fixture;
    return object.is_object() ? object : nlohmann::json::object();
}

/// The fixture's aptitude, else the first one of the archived aptitude list (filled at sign-in).
std::shared_ptr<Aptitude> fixtureAptitude(const nlohmann::json& fixture)
{
    if (!godFixtureObject(fixture).empty())
        return KvrModelMapper::modelFromJson<Aptitude>(godFixtureObject(fixture));
    for (const auto& container : KvrNestCacheManager::defaultManager().getAptitudeListCache())
        if (container && !container->cert_list.empty())
            return container->cert_list.front();
    return std::make_shared<Aptitude>();
}

template <class Model>
std::shared_ptr<Model> optionalModel(const nlohmann::json& fixture, const char* key)
{
    return fixture.is_object() && fixture.contains(key) ? KvrModelMapper::modelFromJson<Model>(godFixtureObject(fixture, key)) : nullptr;
}

/// The audit screen: {"type", "aptitude", "myselfAptitude"}, or without "type" {"category"} for
/// category mode.
std::shared_ptr<ui::ViewController> auditScreen(const nlohmann::json& fixture)
{
    const auto aptitude = optionalModel<Aptitude>(fixture, "aptitude");
    const auto myselfAptitude = optionalModel<MyselfAptitude>(fixture, "myselfAptitude");
    std::shared_ptr<AuthenticationWaitingForAuditViewController> audit;
    if (fixture.is_object() && fixture.contains("type") && fixture["type"].is_string()) {
        audit = std::make_shared<AuthenticationWaitingForAuditViewController>(fixture["type"].get<std::string>(), aptitude, myselfAptitude);
    } else {
        audit = std::make_shared<AuthenticationWaitingForAuditViewController>(aptitude, myselfAptitude);
        audit->godCategory = optionalModel<GodCategory>(fixture, "category");
    }
    audit->hidesBottomBarWhenPushed = true;
    return audit;
}

template <class Screen>
std::shared_ptr<ui::ViewController> withoutTabBar(std::shared_ptr<Screen> screen)
{
    screen->hidesBottomBarWhenPushed = true;
    return screen;
}

} // namespace

void registerGodScreens(ScreenRegistry& screens, ViewRegistry& views)
{
    // An aptitude as "GetCertList" lists it; without one, the first archived aptitude.
    screens.add("ApplyAptitudeViewController",
                [](const nlohmann::json& fixture) { return withoutTabBar(std::make_shared<ApplyAptitudeViewController>(fixtureAptitude(fixture))); });
    screens.add("AuthenticationWaitingForAuditViewController", auditScreen);
    // The grab list's settings button and the god hub's message row open them.
    screens.add("CompeteOrderSettingsViewController",
                [](const nlohmann::json&) { return withoutTabBar(std::make_shared<CompeteOrderSettingsViewController>()); });
    // The god hub's "Order History" row opens it.
    screens.add("GodOrderListViewController",
                [](const nlohmann::json&) { return withoutTabBar(std::make_shared<GodOrderListViewController>()); });
    screens.add("MessageSettingsViewController",
                [](const nlohmann::json&) { return withoutTabBar(std::make_shared<MessageSettingsViewController>()); });
    // The wallet's god-income row (0 high) and the Me tab's earnings column (not built) would open it.
    screens.add("IncomeOfGodViewController", [](const nlohmann::json&) { return withoutTabBar(std::make_shared<IncomeOfGodViewController>()); });
    // The god hub's rows open them; the Me tab opens the hub for a god.
    screens.add("IAmGodViewController", [](const nlohmann::json&) { return withoutTabBar(std::make_shared<IAmGodViewController>()); });
    screens.add("MyselfGodCategoryPreferencesViewController",
                [](const nlohmann::json&) { return withoutTabBar(std::make_shared<MyselfGodCategoryPreferencesViewController>()); });
    // The Me tab opens them for a user who is not a god.
    screens.add("ApplyAptitudeListViewController",
                [](const nlohmann::json&) { return withoutTabBar(std::make_shared<ApplyAptitudeListViewController>()); });
    // Nothing in the app opens it.
    screens.add("SupplementIntroductionsViewController",
                [](const nlohmann::json&) { return withoutTabBar(std::make_shared<SupplementIntroductionsViewController>()); });
    // A journal entry as "GetGodJournalList" lists it.
    views.add("IncomeOfGodTableViewCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<IncomeOfGodTableViewCell>();
        cell->setFrame({0, 0, 0, 45});
        cell->configWithMyselfGodIncomeViewModel(MyselfGodIncomeViewModel(KvrModelMapper::modelFromJson<MyselfGodIncome>(godFixtureObject(fixture))));
        return cell;
    });
    // A category as the server sends it.
    views.add("MyselfGodCategoryIsWorkingPriceCell", [](const nlohmann::json& fixture) {
        auto cell = std::make_shared<MyselfGodCategoryIsWorkingPriceCell>();
        cell->setFrame({0, 0, 0, 46});
        if (!godFixtureObject(fixture).empty())
            cell->configWithOrderReceivingGodCategoryViewModel(
                OrderReceivingGodCategoryViewModel(KvrModelMapper::modelFromJson<GodCategory>(godFixtureObject(fixture))));
        return cell;
    });
}

} // namespace kvr::shell
