/*
 * A table of URLs goes through ns::loggableUrl, which cuts away user info, query and fragment, so
 * passwords, codes and tokens stay out of the result while port and path remain.
 */
#include "foundation/LoggableUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(LoggableUrlTest, KeepsSchemeHostAndPathOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://api.weixin.test/sns/oauth2/access_token?appid=wx1&secret=s&code=0a1b2c&grant_type=authorization_code",
         "https://api.weixin.test/sns/oauth2/access_token"},
        {"https://user:pw@api.example.com:8443/a/b?code=1#top", "https://api.example.com:8443/a/b"},
        {"http://127.0.0.1:8035", "http://127.0.0.1:8035"},
        {"http://host#fragment/with/slash", "http://host"},
        {"wx1234567890://oauth?code=0a1b2c&state=login", "wx1234567890://oauth"},
        {"file:///home/user/Documents/a.png", "file:///home/user/Documents/a.png"},
        {"tel:10086", "tel:10086"},
        {"upload/photo/1.jpg?token=abc", "upload/photo/1.jpg"},
        {"?token=abc", ""},
        {"", ""},
        {"1http://host/?x", "1http://host/"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(ns::loggableUrl(url), shown) << url;
}

} // namespace
