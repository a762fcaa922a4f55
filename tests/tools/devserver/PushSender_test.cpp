// The stand-in's push service: the custom messages sent to an alias, numbered from 1, as the push
// route answers a device's poll for those after the last it took.
#include "devserver/PushSender.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Asks the route as a device would, with the map as the request's fields. A field the map lacks
// reads as the empty string, so a case leaves out the alias by not listing it.
nlohmann::json poll(const PushSender& sender, const std::string& route, const std::map<std::string, std::string>& fields)
{
    return answerPushRoute(sender, route, [&fields](const char* key) {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    });
}

// Reduces an answer to its message numbers in the order given. An answer without a list gives
// none, and a message without a number gives -1, which matches no expected number since those
// begin at 1.
std::vector<std::int64_t> seqs(const nlohmann::json& answer)
{
    std::vector<std::int64_t> numbers;
    for (const auto& message : answer.value("messages", nlohmann::json::array()))
        numbers.push_back(message.value("seq", std::int64_t{-1}));
    return numbers;
}

TEST(PushSenderTest, APollAnswersTheAliasesMessagesAfterTheLastItTook)
{
    // The sends to the two aliases are interleaved: with one counter for both, token-a would hold
    // 1 and 3 and token-b 2, where the cases expect 1 and 2, and 1.
    PushSender sender;
    sender.sendCustomMessage("token-a", {{"extras", {{"type", "user_opened_client"}}}});
    sender.sendCustomMessage("token-b", {{"extras", {{"type", "received_coupon"}}}});
    sender.sendCustomMessage("token-a", {{"extras", {{"type", "received_coupon"}}}});

    struct Poll {
        const char* what;
        const char* route;
        std::map<std::string, std::string> fields;
        int code;
        std::vector<std::int64_t> seqs;
    };
    // An `after` that is no number is expected to count like 0 and give both messages.
    const Poll polls[] = {
        {"all of an alias", "/poll", {{"alias", "token-a"}, {"after", "0"}}, 200, {1, 2}},
        {"after the first", "/poll", {{"alias", "token-a"}, {"after", "1"}}, 200, {2}},
        {"after the last", "/poll", {{"alias", "token-a"}, {"after", "2"}}, 200, {}},
        {"another alias, numbered on its own", "/poll", {{"alias", "token-b"}, {"after", "0"}}, 200, {1}},
        {"an alias no one sent to", "/poll", {{"alias", "token-c"}, {"after", "0"}}, 200, {}},
        {"an after that is no count", "/poll", {{"alias", "token-a"}, {"after", "soon"}}, 200, {1, 2}},
        {"no alias", "/poll", {{"after", "0"}}, 414, {}},
        {"an unknown route", "/send", {{"alias", "token-a"}}, 404, {}},
    };
    for (const auto& asked : polls) {
        const auto answer = poll(sender, asked.route, asked.fields);
        EXPECT_EQ(answer.value("code", 0), asked.code) << asked.what;
        EXPECT_EQ(seqs(answer), asked.seqs) << asked.what;
    }
    EXPECT_EQ(poll(sender, "/poll", {{"alias", "token-a"}, {"after", "1"}})["messages"][0]["user_info"]["extras"]["type"], "received_coupon");
}

TEST(PushSenderTest, AnAliasKeepsItsLatestMessagesOnly)
{
    PushSender sender;
    // Five more than an alias keeps: numbers 1 to 5 drop out, so the list starts at 6 and ends at
    // kKeptPerAlias + 5.
    for (std::size_t i = 0; i < PushSender::kKeptPerAlias + 5; ++i)
        sender.sendCustomMessage("token-a", {{"extras", {{"type", "received_coupon"}}}});
    const auto kept = seqs(poll(sender, "/poll", {{"alias", "token-a"}, {"after", "0"}}));
    // Stops here on a wrong size, as front() and back() of an empty vector are undefined.
    ASSERT_EQ(kept.size(), PushSender::kKeptPerAlias);
    EXPECT_EQ(kept.front(), 6);
    EXPECT_EQ(kept.back(), static_cast<std::int64_t>(PushSender::kKeptPerAlias + 5));
}

} // namespace
} // namespace devserver
