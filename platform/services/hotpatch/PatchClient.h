#pragma once
// The script hot-patch client. It records that it was started and asked to synchronise, and
// nothing more: it never downloads patches and never runs code that arrives from outside.
#include <string>
#include <vector>

namespace svc::hotpatch {

class PatchClient {
public:
    static PatchClient& shared();
    static void resetShared();

    void startWithAppKey(const std::string& appKey);
    void sync();

    /// What the app asked for, in order ("start", "sync").
    const std::vector<std::string>& calls() const { return calls_; }
    const std::string& appKey() const { return appKey_; }

private:
    std::vector<std::string> calls_;
    std::string appKey_;
};

} // namespace svc::hotpatch
