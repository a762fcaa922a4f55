#pragma once
// What every screen does with a "GetMemberInfo" that succeeded: the Myself of its "result" is copied
// into the session, the session is archived, and the Myself itself is archived as the own-profile
// record (".myselfNewArchiver"). A "result" that is no member record changes nothing.
#include "Models/AccountModels.h"
#include "Models/HttpRequest/KvrResult.h"

#include <memory>

namespace kvr {

/// The adopted Myself; nothing (logged) when the reply carried none.
std::shared_ptr<Myself> adoptMemberInfo(const KvrResult& reply);

} // namespace kvr
