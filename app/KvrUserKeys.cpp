/*
 * Clears one user's stored order request by overwriting its three per-token defaults with empty
 * text, which counts as none.
 */
#include "KvrUserKeys.h"

#include "foundation/UserDefaults.h"

namespace kvr::KvrUserKeys {

void forgetPendingRequest(std::string_view token)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    for (const auto& key : pendingRequestKeys(token))
        defaults.setString("", key);
}

} // namespace kvr::KvrUserKeys
