#pragma once
// The order headers of a one-to-one chat for the shell's "host" command, until a chat shows them:
// "MessageOrderProgressView" (the order's progress panel, the seller's layout when the order's
// "is_seller" is "1") and "InviteGodInMessageView" (the order-TA bar). Fixture: the chat identity
// as "GetChatUserIdentity" answers it ("ismy_ordernumber", "order", "down_order"). Taps leave as
// logged lines.
#include "shell/Shell.h"

namespace kvr::shell {

void registerChatOrderHeadersHost(ViewRegistry& views);

} // namespace kvr::shell
