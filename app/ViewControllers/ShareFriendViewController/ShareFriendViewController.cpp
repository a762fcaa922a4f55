/*
 * Shows the user's follows, the starred ones and sections by initial, for picking one friend.
 * Archived lists fill the table first and the server's list replaces them when it arrives; the
 * lists are archived again as the screen disappears. One object serves both the main table and the
 * search results table, telling them apart by address. A pick either goes to the caller's block
 * after the chooser is popped, or sends a user card through the message list's block; a set
 * shareUserDetail_ selects the card.
 */
#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"

#include "KvrNestUtility.h"
#include "Models/Contacts/ContactNameFilters.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Navigation/MessageNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "Views/ContactSearchBar/ContactSearchBar.h"

#include "foundation/KeyedArchiver.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/WeakCall.h"


namespace kvr {
namespace {

constexpr double kShareFriendRefusedSeconds = 1;
constexpr std::size_t kShareFriendMessageTab = 3;

// The conversation list of the tab bar's message tab, when that tab is the message navigation
// rooted at it.
std::shared_ptr<MessageListViewController> shareFriendMessageList(const ui::TabBarController* tabBar)
{
    // Index 3 needs at least four tabs. Each later step may also fail, on a tab or a root of
    // another kind, and the null result then makes sendCard do nothing.
    if (!tabBar || tabBar->viewControllers().size() <= kShareFriendMessageTab)
        return nullptr;
    const auto messages = std::dynamic_pointer_cast<MessageNavigationController>(tabBar->viewControllers()[kShareFriendMessageTab]);
    if (!messages || messages->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<MessageListViewController>(messages->viewControllers().front());
}

} // namespace

ShareFriendViewController::ShareFriendViewController() = default;

ShareFriendViewController::ShareFriendViewController(std::shared_ptr<UserProfile> userProfile) : userProfile_(std::move(userProfile)) {}

std::shared_ptr<ShareFriendViewController> ShareFriendViewController::initWithShareToFriend(std::shared_ptr<UserDetail> shareUserDetail)
{
    // The detail set here outranks both a shareFriendBlock_ and a profile when a friend is picked.
    auto chooser = std::make_shared<ShareFriendViewController>();
    chooser->shareUserDetail_ = std::move(shareUserDetail);
    return chooser;
}

ShareFriendViewController::~ShareFriendViewController() = default;

std::shared_ptr<User> ShareFriendViewController::shareUserProfile(const UserProfile& profile) { return std::make_shared<User>(profile); }

std::shared_ptr<User> ShareFriendViewController::shareUser(const UserDetail& detail) { return std::make_shared<User>(detail); }

// Load.

void ShareFriendViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("share.friend"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // buildViews comes first since restoreArchives reloads the table, and the archives come before
    // the request so that there can be rows to show while it runs or if it fails.
    buildViews();
    restoreArchives();
    getFirstPageFriend();
}

void ShareFriendViewController::buildViews()
{
    const std::weak_ptr<ShareFriendViewController> self = std::static_pointer_cast<ShareFriendViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::clearColor());
    tableView_->setSectionIndexColor(themeColor());
    tableView_->setSectionIndexBackgroundColor(ui::Color::clearColor());
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    view()->addSubview(tableView_);

    searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect{{0, 0}, {view()->bounds().width(), ui::SearchBar::kHeight}});
    searchBar_->setBackgroundColor(ui::Color::clearColor());
    searchBar_->setPlaceholder("输入好友昵称");
    searchBar_->setTintColor(themeColor());
    tableView_->setTableHeaderView(searchBar_);

    searchController_ = makeContactSearchDisplay(searchBar_, *this);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

void ShareFriendViewController::restoreArchives()
{
    std::error_code error;
    if (std::filesystem::exists(ContactNewViewController::starredArchivePath(), error))
        if (auto starred = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactRow>>(ContactNewViewController::starredArchivePath())) {
            // Null rows are dropped here and in the sections below because later code, such as the
            // search, dereferences rows without a test.
            std::erase(*starred, nullptr);
            collectStarFriendSource_ = std::move(*starred);
            contactsSource_ = collectStarFriendSource_;
        }
    if (std::filesystem::exists(ContactNewViewController::friendsArchivePath(), error))
        if (auto sections = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<ContactSection>>(ContactNewViewController::friendsArchivePath())) {
            dataSource_ = std::move(*sections);
            for (auto& section : dataSource_)
                std::erase(section.data, nullptr);
            // contactsSource_ ends up with the starred rows followed by those of the sections: 2
            // starred and 5 others give 7 rows, in that order, and the search gets the same list.
            const auto rows = contactsections::rowsOf(dataSource_);
            contactsSource_.insert(contactsSource_.end(), rows.begin(), rows.end());
            sectionTitles_ = contactsections::titlesOf(dataSource_);
            filterDataSource_ = contactsSource_;
        }
    tableView_->reloadData();
}

void ShareFriendViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    ContactNewViewController::archiveFollows(dataSource_, collectStarFriendSource_);
}

// The follow list.

void ShareFriendViewController::getFirstPageFriend()
{
    auto request = std::make_shared<GetFavoritesListRequest>(MySelfSingleton::sharedInstance().token(), "0", "1000");
    // A failed request is passed over in silence: the rows from the archives stay.
    request->start(ui::weakCall(this, &ShareFriendViewController::friendsArrived), [](const std::shared_ptr<net::Request>&) {});
}

void ShareFriendViewController::friendsArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kShareFriendRefusedSeconds);
        return;
    }
    auto rows = contactRowsOfFavorites(reply.result);
    if (!rows)
        return; // no list: the follows stay
    contactsSource_ = std::move(*rows);
    // The search copy is taken before takeStarredFollows gets hold of contactsSource_, so the
    // search covers the whole arrived list; the sections are built from what contactsSource_ holds
    // after that call.
    filterDataSource_ = contactsSource_;
    collectStarFriendSource_ = takeStarredFollows(contactsSource_);
    dataSource_ = sortDataArray(contactsSource_);
    tableView_->reloadData();
}

// Also sets sectionTitles_ from the same sections, so the result has to become dataSource_ for
// titles and sections to agree.
std::vector<ContactSection> ShareFriendViewController::sortDataArray(const std::vector<ContactRow>& rows)
{
    auto sections = contactsections::sectionsByInitial(rows);
    sectionTitles_ = contactsections::titlesOf(sections);
    return sections;
}

// Searching.

bool ShareFriendViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString)
{
    // Filters the full list anew for each text and keeps its order; a row without a nickname is
    // matched as an empty text. Returning true has the results table reload.
    filterData_.clear();
    for (const auto& row : filterDataSource_)
        if (contactfilter::containsIgnoringCaseAndDiacritics(row->nickNameText.value_or(""), searchString))
            filterData_.push_back(row);
    return true;
}

// Picking.

void ShareFriendViewController::chooseFriend(const std::shared_ptr<User>& friendUser)
{
    if (shareFriendBlock_ && !shareUserDetail_) {
        // The block may open a question on the chat below: the chooser is gone first.
        const auto block = shareFriendBlock_;
        // The pop may release this screen and its shareFriendBlock_ with it, so the copy is what
        // gets called, and no member is used after the pop.
        if (auto* navigation = navigationController())
            navigation->popViewController(true);
        block(friendUser);
        return;
    }
    sendCard(friendUser, searchController_ && searchController_->isActive());
}

void ShareFriendViewController::sendCard(const std::shared_ptr<User>& friendUser, bool fromResults)
{
    // Everything the card needs is gathered before anything changes: if the message list, the card
    // or the friend is missing, the search stays open and no screen is popped.
    const auto messageList = shareFriendMessageList(tabBarController());
    const auto card = shareUserDetail_ ? shareUser(*shareUserDetail_) : userProfile_ ? shareUserProfile(*userProfile_) : nullptr;
    if (!messageList || !card || !friendUser)
        return;
    if (fromResults)
        searchController_->setActive(false);
    const auto send = messageList->shareFriendBlock();
    auto* navigation = navigationController();
    // In the message navigation the pop comes first, so the list is back on top when its block
    // runs. The pop may release this screen, hence only locals and parameters are used from there
    // on.
    if (dynamic_cast<MessageNavigationController*>(navigation)) {
        navigation->popToRootViewController(false);
        send(*friendUser, card);
        return;
    }
    const auto self = shared_from_this(); // the block below may take this screen off the stack
    // In any other navigation the block runs with the chooser still in place and the pop follows;
    // without a navigation controller the card is sent all the same.
    send(*friendUser, card);
    if (navigation)
        navigation->popToRootViewController(false);
}

// The tables.

bool ShareFriendViewController::isResults(const ui::TableView& table) const
{
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

StarredFriendTables ShareFriendViewController::tables(const ui::TableView& table) const
{
    // Put together anew for each question from a table, so it works on the lists of that moment; a
    // null third entry stands for the main table with its starred and sectioned rows.
    return {collectStarFriendSource_, dataSource_, isResults(table) ? &filterData_ : nullptr};
}

long ShareFriendViewController::numberOfSections(ui::TableView& table) { return tables(table).numberOfSections(); }

long ShareFriendViewController::numberOfRows(ui::TableView& table, long section) { return tables(table).numberOfRows(section); }

std::shared_ptr<ui::TableViewCell> ShareFriendViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    return tables(table).friendCell(table, path);
}

std::vector<std::string> ShareFriendViewController::sectionIndexTitles(ui::TableView& table) { return tables(table).sectionIndexTitles(); }

std::optional<double> ShareFriendViewController::heightForHeader(ui::TableView& table, long) { return tables(table).heightForHeader(); }

std::shared_ptr<ui::View> ShareFriendViewController::viewForHeader(ui::TableView& table, long section)
{
    return tables(table).viewForHeader(section, table.bounds().width());
}

void ShareFriendViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    const auto row = tables(table).rowAt(path);
    if (!row)
        return;
    // A pointer of its own keeps the friend alive when a pop drops the lists that hold the row.
    const auto chosen = row->user;
    if (shareFriendBlock_ && !shareUserDetail_)
        return chooseFriend(chosen);
    sendCard(chosen, isResults(table));
}

} // namespace kvr
