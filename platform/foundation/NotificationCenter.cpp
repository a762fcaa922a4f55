/*
 * Delivers notifications synchronously by name and ties each observation to a move-only token. A
 * token holds the centre weakly plus an id, and removes that id when destroyed or reassigned.
 * Observers live in one vector in order of addition, and posting looks each id up again because
 * handlers may change that vector.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace ns {
namespace {

std::shared_ptr<NotificationCenter>& defaultInstance()
{
    // Shared ownership is required: addObserver and post use weak_from_this and shared_from_this.
    static auto instance = std::make_shared<NotificationCenter>();
    return instance;
}

} // namespace

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : center_(std::move(other.center_)), id_(std::exchange(other.id_, 0))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        // Ends the observation held so far, which would otherwise stay registered with no token to
        // remove it.
        remove();
        center_ = std::move(other.center_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

ObserverToken::~ObserverToken() { remove(); }

void ObserverToken::remove()
{
    if (id_ == 0)
        return;
    if (auto center = center_.lock())
        center->removeObserver(id_);
    id_ = 0;
}

NotificationCenter& NotificationCenter::defaultCenter() { return *defaultInstance(); }

// Ids keep counting up, so a token from before the reset cannot remove a newer observer.
void NotificationCenter::resetDefaultCenter() { defaultInstance()->observers_.clear(); }

ObserverToken NotificationCenter::addObserver(std::string name, Handler handler)
{
    const auto id = nextId_++;
    observers_.push_back({id, std::move(name), std::make_shared<Handler>(std::move(handler))});
    return ObserverToken(weak_from_this(), id);
}

void NotificationCenter::removeObserver(uint64_t id)
{
    std::erase_if(observers_, [id](const Observer& observer) { return observer.id == id; });
}

void NotificationCenter::post(const Notification& notification)
{
    // Walk a snapshot of the ids so that handlers may add or remove observers; an observer removed
    // by an earlier handler of this post is skipped.
    std::vector<uint64_t> ids;
    for (const auto& observer : observers_) {
        if (observer.name == notification.name)
            ids.push_back(observer.id);
    }
    // A handler may release the last outside owner of the centre.
    const auto keepAlive = shared_from_this();
    for (const auto id : ids) {
        const auto found = std::find_if(observers_.begin(), observers_.end(),
                                        [id](const Observer& observer) { return observer.id == id; });
        if (found == observers_.end())
            continue;
        // Shares the handler, since it may remove its own observer while running.
        const auto handler = found->handler;
        (*handler)(notification);
    }
}

void NotificationCenter::post(std::string name, std::any object, nlohmann::json userInfo)
{
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

} // namespace ns
