/*
 * Checks the notices in a reply against the world's "notices" journal and the orders, groups and
 * people they refer to. auditNotices builds one NoticeAuditor per reply, passes it each object
 * that has both "notify_type" and "context", and returns the sentences it gathered. A notice is
 * first matched by id to its journal row; the order, invitation and application nested in it are
 * checked only after that match.
 */
#include "devserver/WorldNoticeAudit.h"

#include "devserver/JsonObjects.h"

#include <map>

namespace devserver {
namespace {

// The facts of an order a notice's row shows, as the order's detail holds them.
constexpr const char* kNoticedOrderFacts[] = {"status", "pre_status", "begin_time", "end_time", "hours", "price", "total_fee", "play_category"};

// Holds a reference to the world and pointers into its journal, so it must not outlive the world
// or be used across a change to the notices.
class NoticeAuditor {
public:
    explicit NoticeAuditor(const WorldState& world) : world_(world)
    {
        // Indexes the journal once so that each audited notice is a map lookup rather than a scan.
        // emplace keeps the first row if two share an id.
        for (const auto& kept : world.journal("notices"))
            kept_.emplace(textOf(kept, "id"), &kept);
    }

    void audit(const nlohmann::json& notice)
    {
        const auto id = textOf(notice, "id");
        const auto where = "shows the notice " + id;
        const auto found = kept_.find(id);
        // Without a journal row there is nothing to compare with, so the audit of this notice ends
        // here with a single fault.
        if (found == kept_.end())
            return fault(where + ", which the world does not keep");
        const auto& kept = *found->second;
        // The reply and the journal name the same facts differently, so each pair gives the
        // reply's key first and the row's second.
        for (const auto& [key, fact] : {std::pair{"notify_type", "kind"}, std::pair{"context", "text"}})
            if (textOf(notice, key) != textOf(kept, fact))
                fault(where + " with its " + key + " \"" + textOf(notice, key) + "\", the row \"" + textOf(kept, fact) + "\"");
        // An order notice opens the order it names ("out_id"): one the world has.
        if (const auto named = textOf(notice, "out_id"); textOf(kept, "channel") == "order" && !named.empty() && !world_.order(named))
            fault(where + " about the order " + named + ", which the world does not have");
        // The nested models are optional: one that is absent or not an object is passed over
        // without a fault.
        if (const auto order = notice.find("play_order_model"); order != notice.end() && order->is_object())
            auditOrder(where, *order);
        if (const auto invitation = notice.find("invite_group_model"); invitation != notice.end() && invitation->is_object())
            auditGroup(where, *invitation);
        if (const auto application = notice.find("group_apply_model"); application != notice.end() && application->is_object())
            if (const auto applicant = textOf(*application, "user_token"); !applicant.empty() && !world_.person(applicant))
                fault(where + " of the applicant " + applicant + ", whom the world does not know");
    }

    std::vector<std::string> faults;

private:
    void fault(std::string text) { faults.push_back(std::move(text)); }

    void auditOrder(const std::string& where, const nlohmann::json& shown)
    {
        const auto id = textOf(shown, "id");
        const auto* order = world_.order(id);
        if (!order)
            return fault(where + " of the order " + id + ", which the world does not have");
        const auto& detail = order->at("detail");
        // A fact is compared only if the reply shows it, so a shorter order row passes.
        for (const char* fact : kNoticedOrderFacts)
            if (shown.contains(fact) && textOf(shown, fact) != textOf(detail, fact))
                fault(where + " of the order " + id + " with its " + fact + " \"" + textOf(shown, fact) + "\", the row \"" +
                      textOf(detail, fact) + "\"");
    }

    void auditGroup(const std::string& where, const nlohmann::json& invitation)
    {
        const auto id = textOf(invitation, "group_id");
        const auto* group = world_.group(id);
        // A dissolved group is still found by id but is reported just like one that does not
        // exist.
        if (!group || group->value("dissolved", false))
            return fault(where + " of an invitation to the group " + id + ", which the world does not have");
        const auto name = textOf(group->at("detail"), "name");
        if (textOf(invitation, "group_name") != name)
            fault(where + " of an invitation to the group " + id + " as \"" + textOf(invitation, "group_name") + "\", the row \"" + name + "\"");
    }

    const WorldState& world_;
    std::map<std::string, const nlohmann::json*> kept_;
};

} // namespace

std::vector<std::string> auditNotices(const WorldState& world, const nlohmann::json& reply)
{
    NoticeAuditor auditor(world);
    forEachObjectIn(reply, [&](const nlohmann::json& object) {
        if (object.contains("notify_type") && object.contains("context"))
            auditor.audit(object);
    });
    // The move is needed because a member of a local object is not moved implicitly on return;
    // without it the list would be copied.
    return std::move(auditor.faults);
}

} // namespace devserver
