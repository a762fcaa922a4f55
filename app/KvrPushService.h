#pragma once
// Registration with the push service: the tag "iOS" and the session token as alias for a user,
// nothing for a visitor.
#include <set>
#include <string>

namespace kvr {

class KvrPushService {
public:
    static KvrPushService& shared();

    /// Registers the session's tags and alias; a visitor's are cleared instead.
    void setTagsAndAlias();
    void clearTagsAndAlias();
    /// The push service's answer; nothing is done with it.
    void tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias);
};

} // namespace kvr
