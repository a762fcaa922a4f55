/*
 * Changes the group's description and hidden status and dissolves the group, each through one
 * server request. A method shows the spinner and starts the request; the answer handler removes
 * the spinner, checks the result and only then touches the record or the screens. A refusal shows
 * the server's message, while a request without an answer is written to the log. The local state
 * thus follows what the server accepted. After a change of description the page below is updated
 * in place, and after a dissolve the whole stack is left.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/EditGroupDescriptionViewController/EditGroupDescriptionViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kOwnerSettingsDescriptionHudSeconds = 1;
constexpr double kOwnerSettingsHudSeconds = 0.5;
// The alert lists Cancel first and Confirm after it, so Cancel is 0 and Confirm is 1.
constexpr long kOwnerSettingsConfirmIndex = 1;

} // namespace

// The description, the hidden status and dissolving: these replies keep the screen until they ran.

void GroupSettingsUserViewController::editDescription()
{
    auto editor = std::make_shared<EditGroupDescriptionViewController>(groupSettingsUserViewModel_.groupDescriptionText());
    // The editor hands its text to saveDescription through a weak call, so it does not keep this
    // screen alive.
    editor->done = ui::weakCall(this, &GroupSettingsUserViewController::saveDescription);
    if (auto* navigation = navigationController())
        navigation->pushViewController(editor, true);
}

void GroupSettingsUserViewController::saveDescription(const std::string& text)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const auto self = std::static_pointer_cast<GroupSettingsUserViewController>(shared_from_this());
    // The request carries the name together with the description, so the current name is sent
    // along unchanged. The handlers copy the text, because the reference passed in may be gone by
    // the time the answer arrives.
    std::make_shared<UpdateGroupInfoRequest>(MySelfSingleton::sharedInstance().token(), groupDetail_->id,
                                             groupSettingsUserViewModel_.groupNameText(), text)
        ->start([self, text](const std::shared_ptr<net::Request>& request) { self->descriptionSaved(text, request); },
                [self](const std::shared_ptr<net::Request>& request) {
                    self->hideHuds();
                    KVR_LOGW("saving the group description got no answer (HTTP {})", request->responseStatusCode());
                });
}

void GroupSettingsUserViewController::descriptionSaved(const std::string& text, const std::shared_ptr<net::Request>& request)
{
    // The spinner goes first: hiding all huds after showReplyText would take the message away as
    // well.
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showReplyText(reply.msg, kOwnerSettingsDescriptionHudSeconds);
        return;
    }
    showReplyText("修改成功", kOwnerSettingsDescriptionHudSeconds);
    // The view model changes the record, the text and the row height in one step; the reload must
    // come after it, or the row keeps its old height.
    groupSettingsUserViewModel_.updateGroupDescription(text);
    tableView_->reloadData();
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    const auto here = std::find(stack.begin(), stack.end(), shared_from_this());
    // At the start of the stack there is no page below, and at its end this screen was not found,
    // as when the user went back while the request ran. Both cases must be ruled out before
    // stepping one back from here.
    if (here == stack.begin() || here == stack.end())
        return;
    // In a stack of list, group page and settings this is the group page. It gets the text
    // directly, as a new description does not set needRefresh_. A different kind of screen below
    // is left alone.
    if (const auto page = std::dynamic_pointer_cast<GroupDetailViewController>(*(here - 1)); page && page->groupDetailViewModel()) {
        page->groupDetailViewModel()->updateGroupDescriptionText(text);
        page->tableView()->reloadData();
    }
}

void GroupSettingsUserViewController::hiddenGroup(bool hidden)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto self = std::static_pointer_cast<GroupSettingsUserViewController>(shared_from_this());
    std::make_shared<SetGroupHiddenStatusRequest>(MySelfSingleton::sharedInstance().token(), groupDetail_->id, hidden ? "1" : "0")
        ->start([self, hidden](const std::shared_ptr<net::Request>& request) { self->hiddenAnswered(hidden, request); },
                [self](const std::shared_ptr<net::Request>& request) {
                    self->hideHuds();
                    // Without an answer the record is unchanged, so the switch returns to it:
                    // turned on over a stored "0", it goes back to off.
                    self->groupIsHiddenSwitch_->setOn(self->recordIsHidden());
                    KVR_LOGW("hiding the group got no answer (HTTP {})", request->responseStatusCode());
                });
}

void GroupSettingsUserViewController::hiddenAnswered(bool hidden, const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        // The record is written only after the server agreed. From here on recordIsHidden matches
        // the switch, and a later reload keeps its position.
        groupDetail_->is_hidden = hidden ? "1" : "0";
        return;
    }
    groupIsHiddenSwitch_->setOn(recordIsHidden());
    showReplyText(reply.msg, kOwnerSettingsHudSeconds);
}

void GroupSettingsUserViewController::dissolveGroupButtonAction()
{
    auto alert = std::make_shared<ui::AlertView>("", localizedString("Confirm to dissolve group?"), std::weak_ptr<ui::AlertViewDelegate>(),
                                                 localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")});
    // The block holds the screen weakly, so an open alert does not keep it alive, and a choice
    // other than Confirm does nothing.
    alert->showWithBlock([confirm = ui::weakAction(this, &GroupSettingsUserViewController::dissolveGroup)](long buttonIndex) {
        if (buttonIndex == kOwnerSettingsConfirmIndex)
            confirm();
    });
}

void GroupSettingsUserViewController::dissolveGroup()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto self = std::static_pointer_cast<GroupSettingsUserViewController>(shared_from_this());
    std::make_shared<DissolveGroupRequest>(MySelfSingleton::sharedInstance().token(), groupDetail_->id)
        ->start([self](const std::shared_ptr<net::Request>& request) { self->dissolveAnswered(request); },
                [self](const std::shared_ptr<net::Request>& request) {
                    self->hideHuds();
                    KVR_LOGW("dissolving the group got no answer (HTTP {})", request->responseStatusCode());
                });
}

void GroupSettingsUserViewController::dissolveAnswered(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        showReplyText(reply.msg, kOwnerSettingsHudSeconds);
        return;
    }
    auto& conversations = svc::im::ChatClient::sharedClient().conversationManager();
    const auto recents = conversations.allRecentSessions();
    // The chat service knows the group by its team id, not by the id the dissolve request was sent
    // with.
    const auto teamId = groupDetail_->hx_groupid.value_or("");
    // The session type is compared as well, since an id alone could match a conversation of
    // another kind.
    const auto chat = std::find_if(recents.begin(), recents.end(), [&](const svc::im::RecentSession& recent) {
        return recent.session.sessionType == svc::im::SessionType::Team && recent.session.sessionId == teamId;
    });
    // A group without a recent conversation has nothing to delete, and the dissolve continues.
    if (chat != recents.end())
        conversations.deleteRecentSession(*chat);
    // The receiver is told before the pop, while the pages below this one are still on the stack.
    if (done)
        done(true);
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(false);
}

} // namespace kvr
