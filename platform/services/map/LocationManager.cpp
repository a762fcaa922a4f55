/*
 * Keeps one device's location state for the whole process. A single Device record holds the
 * permission status, the usual position and weak references to the managers; PositionSource
 * changes it and passes the effects on to them. A manager stores a position at once, but its
 * delegate hears of it through tell, in a block queued on the main queue. Positions get through
 * only while the status is authorised and the manager is updating.
 */
#include "services/map/LocationManager.h"

#include "dispatch/MainQueue.h"
#include "ui/SystemQuestion.h"

#include <vector>

namespace svc::map {
namespace {

struct Device {
    std::string apiKey;
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    int authorizationRequests = 0;
    std::optional<Coordinate> usualPosition;
    // Weak, so being listed here does not keep a manager alive; create clears out the expired
    // entries.
    std::vector<std::weak_ptr<LocationManager>> managers;
    ui::AlertViewPtr question; // touched on the main queue only
};

Device& device()
{
    static Device state;
    return state;
}

bool isAuthorized(AuthorizationStatus status)
{
    return status == AuthorizationStatus::AuthorizedAlways || status == AuthorizationStatus::AuthorizedWhenInUse;
}

template <typename Call>
void tell(const std::weak_ptr<LocationManagerDelegate>& delegate, Call call)
{
    // The block holds the delegate weakly and locks it only when it runs, so a delegate destroyed
    // in the meantime is skipped.
    gcd::async([delegate, call = std::move(call)] {
        if (auto alive = delegate.lock())
            call(*alive);
    });
}

} // namespace

void MapServices::setApiKey(std::string key) { device().apiKey = std::move(key); }
const std::string& MapServices::apiKey() { return device().apiKey; }

std::shared_ptr<LocationManager> LocationManager::create(std::weak_ptr<LocationManagerDelegate> delegate)
{
    auto manager = std::shared_ptr<LocationManager>(new LocationManager(std::move(delegate)));
    auto& managers = device().managers;
    std::erase_if(managers, [](const auto& held) { return held.expired(); });
    managers.push_back(manager);
    return manager;
}

AuthorizationStatus LocationManager::authorizationStatus() { return device().status; }

void LocationManager::startUpdatingLocation()
{
    if (updating_)
        return;
    updating_ = true;
    // A manager started before permission is given gets nothing here, but it is already marked as
    // updating, so setAuthorizationStatus can reach it later through injectFix.
    if (isAuthorized(device().status) && device().usualPosition)
        receive(*device().usualPosition);
}

void LocationManager::receive(const Coordinate& location)
{
    location_ = location;
    tell(delegate_, [location](LocationManagerDelegate& d) { d.didUpdateLocation(location); });
}

void LocationManager::requestWhenInUseAuthorization()
{
    // Counts the calls, including those that return below without asking.
    ++device().authorizationRequests;
    if (device().status != AuthorizationStatus::NotDetermined || ui::askedAhead(ui::PrivacyService::Location))
        return;
    // The question shows on the main queue's next turn, unless an answer came first or it shows already.
    gcd::async([] {
        auto& state = device();
        if (state.status != AuthorizationStatus::NotDetermined || (state.question && state.question->isVisible()))
            return;
        state.question = ui::askSystemQuestion(ui::PrivacyService::Location, [](bool allowed) {
            PositionSource::setAuthorizationStatus(allowed ? AuthorizationStatus::AuthorizedWhenInUse : AuthorizationStatus::Denied);
        });
    });
}

void PositionSource::setAuthorizationStatus(AuthorizationStatus status)
{
    device().status = status;
    ui::keepSystemStatus(ui::PrivacyService::Location, status);
    // The status can be set without the alert being answered, so a question still open is
    // withdrawn and dropped along with the change.
    ui::withdrawSystemQuestion(device().question);
    device().question.reset();
    // A status change goes to the live managers whether or not they are updating.
    for (const auto& held : device().managers)
        if (const auto manager = held.lock())
            tell(manager->delegate_, [status](LocationManagerDelegate& d) { d.didChangeAuthorizationStatus(status); });
    // Once allowed, the device tells the managers that already update where it stands.
    if (device().usualPosition)
        injectFix(*device().usualPosition);
}

int PositionSource::authorizationRequests() { return device().authorizationRequests; }

void PositionSource::injectFix(const Coordinate& location)
{
    // Callers need not check permission first: setAuthorizationStatus calls this after a denial
    // too, and nothing is then delivered.
    if (!isAuthorized(device().status))
        return;
    for (const auto& held : device().managers) {
        const auto manager = held.lock();
        if (!manager || !manager->updating_)
            continue;
        manager->receive(location);
    }
}

void PositionSource::setUsualPosition(std::optional<Coordinate> location)
{
    device().usualPosition = location;
    if (location)
        injectFix(*location);
}

const std::optional<Coordinate>& PositionSource::usualPosition() { return device().usualPosition; }

// Unlike a fix, a failure is passed on whatever the permission status, but still only to updating
// managers.
void PositionSource::injectFailure(int code)
{
    for (const auto& held : device().managers)
        if (const auto manager = held.lock(); manager && manager->updating_)
            tell(manager->delegate_, [code](LocationManagerDelegate& d) { d.didFailWithError({code, "location failed"}); });
}

// Managers made before the reset are no longer listed, so they miss later status changes, fixes
// and failures sent from here.
void PositionSource::reset() { device() = Device{}; }

} // namespace svc::map
