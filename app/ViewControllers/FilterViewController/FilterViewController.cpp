#include "ViewControllers/FilterViewController/FilterViewController.h"

#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"

namespace kvr {
namespace {

const nlohmann::json& field(const nlohmann::json& section, const char* key)
{
    static const nlohmann::json none;
    return section.is_object() && section.contains(key) ? section[key] : none;
}

std::size_t optionCount(const nlohmann::json& section)
{
    const auto& titles = field(section, "contentArray");
    return titles.is_array() ? titles.size() : 0;
}

} // namespace

FilterViewController::FilterViewController(nlohmann::json sections, long filterType)
    : sections_(sections.is_array() ? std::move(sections) : nlohmann::json::array()), filterType_(filterType)
{
}

void FilterViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Confirm"), [this](ui::BarButtonItem&) { confirm(); }));
    std::weak_ptr<FilterViewController> self = std::static_pointer_cast<FilterViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

std::string FilterViewController::chosenValue(const std::string& typeString, const std::string& fallback) const
{
    for (const auto& section : sections_) {
        if (field(section, "typeString") != typeString)
            continue;
        const auto& chosen = field(section, "selectedIndex");
        const auto& values = field(section, "contentValue");
        if (!chosen.is_array() || chosen.empty() || !chosen[0].is_number_integer() || !values.is_array())
            return fallback;
        const auto index = chosen[0].get<long long>();
        if (index < 0 || static_cast<std::size_t>(index) >= values.size() || !values[static_cast<std::size_t>(index)].is_string())
            return fallback;
        return values[static_cast<std::size_t>(index)].get<std::string>();
    }
    return fallback;
}

bool FilterViewController::opensOnNearUsers() const
{
    auto* navigation = navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    return self != stack.begin() && self != stack.end() && dynamic_cast<NearUsersViewController*>(std::prev(self)->get());
}

void FilterViewController::save()
{
    auto& cache = KvrNestCacheManager::defaultManager();
    const auto setting = NearUsersSetting::confirmed(chosenValue("Gender", ""),
                                                     chosenValue("LastOnlineTime", NearUsersSetting::kThreeDays),
                                                     cache.getNearUsersSetting());
    cache.archiveNearUsersSetting(setting);
    if (done_)
        done_(setting);
}

void FilterViewController::confirm()
{
    if (opensOnNearUsers())
        save();
    pop();
}

void FilterViewController::goBack()
{
    if (filterType_ == kNearUsersFilter) {
        const auto stored = KvrNestCacheManager::defaultManager().getNearUsersSetting();
        const bool changed = chosenValue("Gender", "") != stored.genderString.value_or("") ||
                             chosenValue("LastOnlineTime", NearUsersSetting::kThreeDays) !=
                                 stored.lastOnlineTime.value_or(NearUsersSetting::kThreeDays);
        if (changed) {
            std::make_shared<ui::AlertView>("", "是否保存", std::static_pointer_cast<FilterViewController>(shared_from_this()),
                                            localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")})
                ->show();
            return;
        }
    }
    pop();
}

void FilterViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    if (buttonIndex == 1 && opensOnNearUsers())
        save();
    pop();
}

void FilterViewController::pop()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// The options.

long FilterViewController::numberOfSections(ui::TableView&) { return static_cast<long>(sections_.size()); }

long FilterViewController::numberOfRows(ui::TableView&, long section)
{
    return static_cast<long>(optionCount(sections_[static_cast<std::size_t>(section)]));
}

std::optional<std::string> FilterViewController::titleForHeader(ui::TableView&, long section)
{
    const auto& title = field(sections_[static_cast<std::size_t>(section)], "title");
    return title.is_string() ? std::optional(title.get<std::string>()) : std::nullopt;
}

std::shared_ptr<ui::TableViewCell> FilterViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& section = sections_[static_cast<std::size_t>(path.section)];
    auto cell = std::make_shared<ui::TableViewCell>();
    const auto& title = field(section, "contentArray")[static_cast<std::size_t>(path.row)];
    cell->textLabel()->setText(title.is_string() ? title.get<std::string>() : std::string());
    const auto& chosen = field(section, "selectedIndex");
    const bool selected = chosen.is_array() && !chosen.empty() && chosen[0] == path.row;
    cell->setAccessoryType(selected ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    return cell;
}

void FilterViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    auto& section = sections_[static_cast<std::size_t>(path.section)];
    if (section.is_object())
        section["selectedIndex"] = nlohmann::json::array({path.row});
    table.reloadData();
}

} // namespace kvr
