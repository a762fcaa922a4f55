#pragma once
// In-app notifications: posted by name with an object and user info, delivered synchronously to
// the observers of that name in the order they were added. Observers may be added or removed while
// a post is running: one removed during a post is not called afterwards, one added is called from
// the next post on.
#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ns {

struct Notification {
    std::string name;
    std::any object;
    nlohmann::json userInfo = nlohmann::json::object();
};

class NotificationCenter;

/// Keeps an observation alive; removing it (or destroying the token) ends it.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void remove();
    bool active() const { return id_ != 0; }

private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<NotificationCenter> center, uint64_t id) : center_(std::move(center)), id_(id) {}
    std::weak_ptr<NotificationCenter> center_;
    uint64_t id_ = 0;
};

class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    /// Drops every observer of the default centre (tests); the centre itself stays the same object.
    static void resetDefaultCenter();

    [[nodiscard]] ObserverToken addObserver(std::string name, Handler handler);
    void post(const Notification& notification);
    void post(std::string name, std::any object = {}, nlohmann::json userInfo = nlohmann::json::object());
    void removeObserver(uint64_t id);

private:
    struct Observer {
        uint64_t id;
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Observer> observers_;
    uint64_t nextId_ = 1;
};

} // namespace ns
