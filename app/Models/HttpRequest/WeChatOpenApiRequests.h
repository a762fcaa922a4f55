#pragma once
// The WeChat open API, asked directly by the sign-in screen after WeChat authorised the user: the
// code for an access token, then the user's profile. Both are GETs to the API host setting whose
// replies are JSON; the query carries the application secret or the access token, so neither URL
// is ever logged.
#include "net/Request.h"

#include <string>

namespace kvr {

/// "/sns/oauth2/access_token": "access_token" and "openid" for an authorisation code.
class WeChatAccessTokenRequest final : public net::Request {
public:
    explicit WeChatAccessTokenRequest(std::string code) : code_(std::move(code)) {}
    std::string baseUrl() const override;
    std::string requestUrl() const override { return "/sns/oauth2/access_token"; }
    net::Form requestArgument() const override;

private:
    std::string code_;
};

/// "/sns/userinfo": "nickname", "headimgurl", "sex", "openid" and "unionid".
class WeChatUserInfoRequest final : public net::Request {
public:
    WeChatUserInfoRequest(std::string accessToken, std::string openId)
        : accessToken_(std::move(accessToken)), openId_(std::move(openId)) {}
    std::string baseUrl() const override;
    std::string requestUrl() const override { return "/sns/userinfo"; }
    net::Form requestArgument() const override { return {{"access_token", accessToken_}, {"openid", openId_}}; }

private:
    std::string accessToken_;
    std::string openId_;
};

} // namespace kvr
