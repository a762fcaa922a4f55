#pragma once
// A source of a chat's messages other than the IM client's local history.
namespace kvr {

class ZazKitMessageProvider {
public:
    virtual ~ZazKitMessageProvider() = default;
};

} // namespace kvr
