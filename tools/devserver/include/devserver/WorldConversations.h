#pragma once
// The IM conversations of the world and what was said in them, as rows:
//   "conversations"    id -> {"between": its two parties} a one to one conversation, or {"group": a
//                      group's id} the chat of that group's team; "muted_by": the members who take
//                      its messages without being told of each (the seed's ids are numbers, a made
//                      one's "c<n>")
//   "messages"         a journal, in the order they were said: {"id", "conversation", "from": a
//                      party of it, "sent" ("yyyy-MM-dd HH:mm:ss"; the seed may give "sent_minutes_ago"
//                      instead), "read": its reader had read it
//                      before the run, and the content: "text", or "custom" ({"type", "data"}) as
//                      a service account's notices carry it, or "type", "text", "object" and "ext"
//                      as the sender's client wrote them}
//   "service_accounts" role -> {"name", "avatar"}: the service's own accounts that are no person of
//                      the world (the notice channels), as their chats show them
//   "im_handed"        a journal: {"account", "message": "<sender's account>/<id>"} each message the
//                      IM side handed to that account's client (or that its client sent), so a
//                      service started again hands it only what it was not given
// A party is a person's token, or "@" and the role of one of the service's own accounts
// ("@official_customer_service"), whose account the IM settings name; a service account that is a
// person of the world (a customer service, who has a profile) shows in its chats as its people row. A message whose sender's
// client wrote no extension is shown as the app's chats name writers: the extension of a message
// names its writer ("name", "avatar", "token") and its reader ("nameTo", "avatarTo"; a team's chat
// by "nameTo", "grouptoken" and "groupAvatar"); a notice names its service account in its data
// (with "is_admin_send"). Every name and picture is its party's row's.
#include "devserver/ImConversations.h"
#include "devserver/ImService.h"
#include "devserver/WorldState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class World;

/// The party of the service's own account of `role` ("@" and the role).
std::string serviceParty(const std::string& role);
/// Whether `party` is one of the service's own accounts.
bool isServiceParty(const std::string& party);
/// The members who muted the chat of the group `groupId`'s team.
std::vector<std::string> groupChatMutedBy(const WorldState& world, const std::string& groupId);

/// The name and picture the chats show `party` with ({"name", "avatar"}): a person's, or a service
/// account's "service_accounts" row, else the people row of its account (WorldState::serviceAccounts());
/// nothing for a party the world does not know.
std::optional<nlohmann::json> partyIdentity(const WorldState& world, const std::string& party);

/// `data` of a notice from the service's own account `account` with the sender fields the Message
/// tab's row shows for it (and opens its channel by): its `identity` ({"name", "avatar"}), its
/// "token" and "is_admin_send".
nlohmann::json fromTheNoticeAccount(nlohmann::json data, const std::string& account, const nlohmann::json& identity);

/// The message row `row` as the IM side delivers it, the service's own accounts by their accounts
/// in `settings`; nothing when its conversation, its sender (a party of it) or its reader is one
/// the world or the settings do not have, or its time is no time.
std::optional<ImKeptMessage> deliveredMessage(const WorldState& world, const nlohmann::json& row, const ImSettings& settings);
/// Every message the world keeps that can be delivered, as delivered, in the order it was said.
std::vector<ImKeptMessage> deliveredMessages(const WorldState& world, const ImSettings& settings);

/// Keeps the message `kept` in the conversation of its sender and reader (made when there is none
/// yet): the rows that change are that conversation's, if new, and the message's.
void keepMessage(WorldState& world, const ImKeptMessage& kept, const ImSettings& settings);

/// The conversations of `world`, the service's own accounts named by `settings`.
std::unique_ptr<ImConversations> worldImConversations(World& world, ImSettings settings);

} // namespace devserver
