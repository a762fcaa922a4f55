/*
 * Maps the reply to one Myself and hands it to the session first, then to the nest cache.
 */
#include "MemberInfoAdoption.h"

#include "KvrNestCacheManager.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"

#include "foundation/Log.h"

namespace kvr {

std::shared_ptr<Myself> adoptMemberInfo(const KvrResult& reply)
{
    auto member = KvrModelMapper::modelFromJson<Myself>(reply.result);
    // Returning before the session is touched leaves the earlier user in place.
    if (!member) {
        KVR_LOGW("GetMemberInfo answered without a member record");
        return nullptr;
    }
    auto& session = MySelfSingleton::sharedInstance();
    session.updateWithMyself(*member);
    session.archive();
    KvrNestCacheManager::defaultManager().archiveMyself(*member);
    return member;
}

} // namespace kvr
