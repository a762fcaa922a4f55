/*
 * Shows the followed users in a table, first from saved lists and then from the server, and lets a
 * search table filter the same rows in memory. Replies and archives both end in the same members,
 * which the table callbacks read, so each change to them is followed by a reload. One object
 * serves both tables, and the callbacks whose answers differ tell them apart by address. The views
 * must be built before anything is restored or loaded, because both paths write to the footer
 * label and the table.
 */
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Contacts/ContactNameFilters.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ContactGroupViewController/ContactGroupViewController.h"
#include "ViewControllers/ContactNewViewController/ContactFriendTableViewCell.h"
#include "ViewControllers/FollowersViewController/FollowersViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/ContactSearchBar/ContactSearchBar.h"
#include "Views/ContactSectionHeader/ContactSectionHeader.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

// These names are the only link between what one run saves and the next restores; renaming one
// leaves the saved list unread until the next successful load writes it again.
constexpr const char* kContactFriendsArchive = ".contactFriendsV2Archiver";
constexpr const char* kContactStarredArchive = ".collectFriendArchiver";
constexpr const char* kContactCategoriesArchive = ".contactCategoriesArchiver";
constexpr double kContactRefusedSeconds = 1;
constexpr double kContactEntryHeaderHeight = 0.5;
constexpr double kContactFooterHeight = 50;
constexpr long kContactStarredSection = 1;
// Sections 0 (entry rows) and 1 (starred) are there even when nobody is starred, so entry n of
// `dataSource_` is always section n + 2.
constexpr long kContactFirstLetterSection = 2;
// For a floating type `min()` is the smallest positive normal value, not the most negative one:
// the header takes practically no room, yet its height is not zero.
constexpr double kContactNoHeaderHeight = std::numeric_limits<double>::min();

// Goes through text, so a count sent as a number and one sent as a string are read alike: 3 and
// "3" both give 3. A result that is not an object, or lacks the key, gives 0.
std::int64_t contactCountOf(const nlohmann::json& result, const char* key)
{
    if (!result.is_object() || !result.contains(key))
        return 0;
    return ns::TextValue::longLongValue(KvrModelMapper::textOfScalar(result[key]).value_or(""));
}

// A failed write is only logged; the lists on screen stay as they are and the caller is not told.
template <typename Root>
void archiveContactList(const Root& root, const std::filesystem::path& path)
{
    if (ns::KeyedArchiver::archiveRootObject(root, path))
        KVR_LOGI("Near users archivered in path : {}", path.string());
    else
        KVR_LOGE("Near users archivered failed , please find out what is wrong!");
}

} // namespace

ContactNewViewController::ContactNewViewController() = default;

ContactNewViewController::~ContactNewViewController() = default;

std::filesystem::path ContactNewViewController::friendsArchivePath() { return ns::DataRoot::documents() / kContactFriendsArchive; }
std::filesystem::path ContactNewViewController::starredArchivePath() { return ns::DataRoot::documents() / kContactStarredArchive; }
std::filesystem::path ContactNewViewController::categoriesArchivePath() { return ns::DataRoot::documents() / kContactCategoriesArchive; }

// The two files are written independently, so a failure of the first does not stop the second.
// Callers should pass lists from the same split, since restoring adds their sizes for the footer.
void ContactNewViewController::archiveFollows(const std::vector<ContactSection>& sections, const std::vector<ContactRow>& starred)
{
    archiveContactList(sections, friendsArchivePath());
    archiveContactList(starred, starredArchivePath());
}

// Load.

void ContactNewViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("message.contact"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    buildViews();
    restoreArchives();
    auto& cache = KvrNestCacheManager::defaultManager();
    // The flag is cleared as soon as the requests are started, not when they succeed. The replies
    // come later through the callbacks, and until then the restored lists stay on screen.
    auto flags = cache.getViewControllerFirstLoadSettings();
    if (flags.contactFriendFirstLoad) {
        getFirstPageFollower();
        getFirstPageCategory();
        flags.contactFriendFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
    } else {
        // Set after `restoreArchives` has reloaded the table, so that the rows the offset refers
        // to are already there.
        const auto offset = cache.getContactSettingCache().contactViewControllerTableViewOffsetCache;
        tableView_->setContentOffset({offset.x, offset.y});
    }
}

void ContactNewViewController::buildViews()
{
    // `shared_from_this` needs the controller to be owned by a `shared_ptr` already, so this
    // cannot run from the constructor. The table gets weak references, as it is itself owned by
    // the controller.
    const std::weak_ptr<ContactNewViewController> self = std::static_pointer_cast<ContactNewViewController>(shared_from_this());
    const double width = view()->bounds().width();
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color{0.94, 0.94, 0.96, 1});
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setSectionIndexColor(themeColor());
    tableView_->setSectionIndexBackgroundColor(ui::Color::clearColor());
    view()->addSubview(tableView_);

    searchBar_ = makeContactSearchBar(width, localizedString("add.search"), ui::Color::white(0.973));
    tableView_->setTableHeaderView(searchBar_);
    friendsCountLabel_ = std::make_shared<ui::Label>(ui::Rect{{0, 0}, {width, kContactFooterHeight}});
    friendsCountLabel_->setTextColor(ui::Color::grayColor());
    friendsCountLabel_->setTextAlignment(ui::TextAlignment::Center);
    friendsCountLabel_->setFont(ui::Font::systemFont(16));
    tableView_->setTableFooterView(friendsCountLabel_);
    // A pull runs the same two loads as the first opening, but its spinner is stopped by the
    // follows reply alone.
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &ContactNewViewController::tableViewHeaderRefresh));

    // The two entry rows are single cells kept as members, outside the reuse queue; `cellForRow`
    // only updates their counts.
    friendNewCell_ = std::make_shared<ContactTableViewCell>(ui::TableViewCellStyle::Default, "friendNewCell");
    friendNewCell_->staticLabel()->setText("新朋友");
    friendNewCell_->iconImageView()->setImage(ui::Image::named("xinfengyou"));
    groupCell_ = std::make_shared<ContactTableViewCell>(ui::TableViewCellStyle::Default, "groupCell");
    groupCell_->staticLabel()->setText("群组");
    groupCell_->iconImageView()->setImage(ui::Image::named("t1 qunzu-1"));
    for (const auto& cell : {friendNewCell_, groupCell_})
        cell->separatorInset = ui::EdgeInsets{};

    searchController_ = makeContactSearchDisplay(searchBar_, *this);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

// Each archive is optional and read on its own, so a missing or unreadable one leaves its part as
// it was. One reload at the end covers all three.
void ContactNewViewController::restoreArchives()
{
    // With an error code, `exists` reports a failed lookup as false instead of throwing.
    std::error_code error;
    if (std::filesystem::exists(friendsArchivePath(), error))
        if (auto sections = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactSection>>(friendsArchivePath())) {
            dataSource_ = std::move(*sections);
            contactsSource_ = contactsections::rowsOf(dataSource_);
            // Search dereferences these rows without a check, so empty entries must go.
            // `dataSource_` is not filtered here, which is why `rowAt` may return null and its
            // callers test for it.
            std::erase(contactsSource_, nullptr);
            sectionTitles_ = contactsections::titlesOf(dataSource_);
            showFollowCount("关注 {}人", contactsSource_.size());
        }
    if (std::filesystem::exists(starredArchivePath(), error))
        if (auto starred = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactRow>>(starredArchivePath())) {
            collectStarFriendSource_ = std::move(*starred);
            std::erase(collectStarFriendSource_, nullptr);
            // The letter sections leave out the starred rows, so the total needs both lists: 9 in
            // letters and 3 starred show 12. This replaces the text set above from the letters
            // alone.
            showFollowCount("关注 {}人", contactsSource_.size() + collectStarFriendSource_.size());
        }
    if (std::filesystem::exists(categoriesArchivePath(), error))
        if (auto counts = ns::KeyedArchiver::unarchiveObjectWithFile<nlohmann::json>(categoriesArchivePath()); counts && counts->is_object())
            setCounts(*counts);
    tableView_->reloadData();
}

void ContactNewViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Nothing here resets the flag; it holds until `setShouldRefresh(false)` is called.
    if (shouldRefresh_)
        tableViewHeaderRefresh();
}

void ContactNewViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    auto& cache = KvrNestCacheManager::defaultManager();
    // Reads the whole settings record and changes one field, so the other settings in it survive
    // the write. `viewDidLoad` of a later controller reads the offset back.
    auto settings = cache.getContactSettingCache();
    const auto offset = tableView_->contentOffset();
    settings.contactViewControllerTableViewOffsetCache = {offset.x, offset.y};
    cache.archiveContactSettings(settings);
}

// Loads.

void ContactNewViewController::tableViewHeaderRefresh()
{
    getFirstPageFollower();
    getFirstPageCategory();
}

void ContactNewViewController::getFirstPageFollower()
{
    auto request = std::make_shared<GetFavoritesListRequest>(MySelfSingleton::sharedInstance().token(), "0", "1000");
    request->start(ui::weakCall(this, &ContactNewViewController::followsArrived), ui::weakCall(this, &ContactNewViewController::followsFailed));
}

void ContactNewViewController::getFirstPageCategory()
{
    auto request = std::make_shared<GetFansAndFavoritesCountRequest>(MySelfSingleton::sharedInstance().token());
    // A failed count request is ignored: the counts shown before stay, and the pull's spinner is
    // not touched.
    request->start(ui::weakCall(this, &ContactNewViewController::countsArrived), [](const std::shared_ptr<net::Request>&) {});
}

// Every way out ends the refreshing, and a refused or unreadable reply leaves both the lists and
// the archives unchanged. Only a usable list replaces them.
void ContactNewViewController::followsArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kContactRefusedSeconds);
        return endRefreshing();
    }
    auto rows = contactRowsOfFavorites(reply.result);
    if (!rows)
        return endRefreshing(); // no list: the follows stay
    contactsSource_ = std::move(*rows);
    // Counted before the starred rows are taken out, so the footer gives all follows; after the
    // next line `contactsSource_` holds only the others.
    showFollowCount("{}位关注的人", contactsSource_.size());
    collectStarFriendSource_ = takeStarredFollows(contactsSource_);
    // Must follow the split, or starred users would appear in the letter sections too. It also
    // renews the index titles, so rows and index match when the table reloads.
    dataSource_ = sortDataArray(contactsSource_);
    tableView_->reloadData();
    endRefreshing();
    archiveFollows(dataSource_, collectStarFriendSource_);
}

void ContactNewViewController::followsFailed(const std::shared_ptr<net::Request>&) { endRefreshing(); }

void ContactNewViewController::countsArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kContactRefusedSeconds);
        return;
    }
    setCounts(reply.result);
    // Saves the reply's result as it came; `restoreArchives` passes it through `setCounts` again,
    // so both paths read the counts by the same rules.
    archiveContactList(reply.result, categoriesArchivePath());
    tableView_->reloadData();
}

void ContactNewViewController::setCounts(const nlohmann::json& result)
{
    groupCount_ = contactCountOf(result, "group_count");
    fans_count_ = contactCountOf(result, "fans_count");
}

void ContactNewViewController::endRefreshing()
{
    // Replies also arrive for loads that no pull started, when the header is idle and there is
    // nothing to end.
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

void ContactNewViewController::showFollowCount(const char* format, std::size_t count)
{
    // The format is chosen at run time, so it cannot be checked at compile time; each one passed
    // must take exactly one argument.
    friendsCountLabel_->setText(fmt::format(fmt::runtime(format), count));
}

std::vector<ContactSection> ContactNewViewController::sortDataArray(const std::vector<ContactRow>& rows)
{
    auto sections = contactsections::sectionsByInitial(rows);
    // Titles are taken from the very sections returned, in their order. The caller has to store
    // those sections in `dataSource_`, or the index would point at the wrong letters.
    sectionTitles_ = contactsections::titlesOf(sections);
    return sections;
}

void ContactNewViewController::filterContentForSearchText(const std::string& searchText, long)
{
    // Starts from nothing at each change of the search text, so a shorter text brings back rows a
    // longer one had dropped.
    searchData_.clear();
    for (const auto* rows : {&collectStarFriendSource_, &contactsSource_})
        for (const auto& row : *rows)
            if (contactfilter::matchesUpperOrLowerCasedName(row->nickNameText.value_or(""), searchText))
                searchData_.push_back(row);
}

bool ContactNewViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString)
{
    filterContentForSearchText(searchString, 0);
    // True makes the results table reload, which is right only because `searchData_` has just been
    // refilled.
    return true;
}

// The tables.

bool ContactNewViewController::isResults(const ui::TableView& table) const
{
    // While `buildViews` has not yet made the search controller, every table counts as the main
    // one.
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

long ContactNewViewController::numberOfSections(ui::TableView& table)
{
    return isResults(table) ? 1 : static_cast<long>(dataSource_.size()) + kContactFirstLetterSection;
}

long ContactNewViewController::numberOfRows(ui::TableView& table, long section)
{
    if (isResults(table))
        return static_cast<long>(searchData_.size());
    if (section == 0)
        return 2;
    if (section == kContactStarredSection)
        return static_cast<long>(collectStarFriendSource_.size());
    // Section 4, for example, is entry 2 of `dataSource_`. A section past the end has no rows.
    const auto letter = static_cast<std::size_t>(section - kContactFirstLetterSection);
    return letter < dataSource_.size() ? static_cast<long>(dataSource_[letter].data.size()) : 0;
}

ContactRow ContactNewViewController::rowAt(ui::IndexPath path) const
{
    const auto row = static_cast<std::size_t>(path.row);
    if (path.section == kContactStarredSection)
        return row < collectStarFriendSource_.size() ? collectStarFriendSource_[row] : nullptr;
    const auto letter = static_cast<std::size_t>(path.section - kContactFirstLetterSection);
    // For section 0 the subtraction gives -2, which becomes a huge unsigned number; the section
    // test rejects it along with indexes past either end.
    if (path.section < kContactFirstLetterSection || letter >= dataSource_.size() || row >= dataSource_[letter].data.size())
        return nullptr;
    return dataSource_[letter].data[row];
}

std::shared_ptr<ui::TableViewCell> ContactNewViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (!isResults(table) && path.section == 0) {
        const auto& entry = path.row == 0 ? friendNewCell_ : groupCell_;
        // Counts reach the screen only when the cell is asked for, so a change to them needs a
        // table reload.
        entry->setCountNumber(std::to_string(path.row == 0 ? fans_count_ : groupCount_));
        return entry;
    }
    const char* identifier = isResults(table) ? kSearchCellId : kFriendCellId;
    auto cell = std::dynamic_pointer_cast<ContactFriendTableViewCell>(table.dequeueReusableCell(identifier));
    if (!cell)
        cell = std::make_shared<ContactFriendTableViewCell>(ui::TableViewCellStyle::Default, identifier);
    cell->separatorInset = ui::EdgeInsets{};
    const auto row = isResults(table) ? (static_cast<std::size_t>(path.row) < searchData_.size() ? searchData_[static_cast<std::size_t>(path.row)] : nullptr)
                                      : rowAt(path);
    if (row)
        cell->configWithContactViewModel(*row, false);
    return cell;
}

std::vector<std::string> ContactNewViewController::sectionIndexTitles(ui::TableView& table)
{
    if (isResults(table))
        return {};
    if (collectStarFriendSource_.empty())
        return sectionTitles_;
    // The star entry shifts every letter by one place, which `sectionForSectionIndexTitle` takes
    // back under the same condition; the two must change together.
    std::vector<std::string> titles{contactsections::kStarredIndexTitle};
    titles.insert(titles.end(), sectionTitles_.begin(), sectionTitles_.end());
    return titles;
}

long ContactNewViewController::sectionForSectionIndexTitle(ui::TableView&, const std::string&, long index)
{
    if (collectStarFriendSource_.empty())
        return kContactFirstLetterSection + index;
    // With starred rows, index 0 is section 1 and index 3 is 2 + 3 - 1 = 4. Without them there is
    // no star entry, and index 3 is section 5.
    return index == 0 ? kContactStarredSection : kContactFirstLetterSection + index - 1;
}

std::optional<double> ContactNewViewController::heightForRow(ui::TableView& table, ui::IndexPath path)
{
    return !isResults(table) && path.section == 0 ? kEntryRowHeight : kFriendRowHeight;
}

std::optional<double> ContactNewViewController::heightForHeader(ui::TableView& table, long section)
{
    if (isResults(table))
        return kContactNoHeaderHeight;
    if (section == 0)
        return kContactEntryHeaderHeight;
    // An empty starred section collapses here and gets no view in `viewForHeader`; both must test
    // the same list, or a blank band would remain.
    if (section == kContactStarredSection)
        return collectStarFriendSource_.empty() ? kContactNoHeaderHeight : kContactSectionHeaderHeight;
    return kContactSectionHeaderHeight;
}

std::shared_ptr<ui::View> ContactNewViewController::viewForHeader(ui::TableView& table, long section)
{
    if (isResults(table) || section == 0)
        return nullptr;
    if (section == kContactStarredSection)
        return collectStarFriendSource_.empty() ? nullptr : contactSectionHeader(contactsections::kStarredHeaderTitle, table.bounds().width());
    const auto letter = static_cast<std::size_t>(section - kContactFirstLetterSection);
    return letter < dataSource_.size() ? contactSectionHeader(dataSource_[letter].title, table.bounds().width()) : nullptr;
}

void ContactNewViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    if (isResults(table)) {
        // Gives up the keyboard before the profile is pushed.
        searchBar_->resignFirstResponder();
        if (static_cast<std::size_t>(path.row) < searchData_.size())
            openProfile(searchData_[static_cast<std::size_t>(path.row)], false);
        return;
    }
    auto* navigation = navigationController();
    // Without a navigation controller an entry row falls through to `rowAt`, which returns null
    // for section 0, so the tap does nothing but deselect.
    if (path.section == 0 && navigation) {
        if (path.row == 0)
            navigation->pushViewController(std::make_shared<FollowersViewController>(), true);
        else
            navigation->pushViewController(std::make_shared<ContactGroupViewController>(), true);
    } else if (const auto row = rowAt(path)) {
        openProfile(row, true);
    }
    table.deselectRow(path, true);
}

// Needs a non-null row, as it is dereferenced at once. A row without a user opens the profile with
// no token. Only taps in the main table ask for callbacks, so changes made in a profile opened
// from the search do not reload the list by this route.
void ContactNewViewController::openProfile(const ContactRow& row, bool withCallbacks)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto profile = std::make_shared<UserProfileDetailViewController>(row->user ? row->user->user_token : std::nullopt);
    if (withCallbacks) {
        // Unfollowing and starring can each move or remove a row, so both run the full reload
        // rather than editing the lists in place.
        const auto refresh = ui::weakAction(this, &ContactNewViewController::tableViewHeaderRefresh);
        profile->unfollowSuccessBlock = refresh;
        profile->collectFriendSuccessBlock = refresh;
    }
    navigation->pushViewController(profile, true);
}

} // namespace kvr
