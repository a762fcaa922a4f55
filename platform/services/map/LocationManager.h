#pragma once
// The device's position: the authorisation status and its changes, position updates and
// failures, told to the manager's delegate on the main queue. A device may have a usual position
// (where it stands): a manager that starts updating while authorised hears it on the main queue's
// next turn, as do the updating managers once the user allows location or the device moves. The map key given at launch is kept
// here for the location, search and map-view services.
#include "services/map/Geo.h"

#include <memory>
#include <optional>
#include <string>

namespace svc::map {

/// What the device is used for while it reports positions.
enum class ActivityType { Other, AutomotiveNavigation, Fitness, OtherNavigation };

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, AuthorizedAlways = 3,
                                 AuthorizedWhenInUse = 4 };

struct Error {
    int code = 0;
    std::string message;
};

class MapServices {
public:
    static void setApiKey(std::string key);
    static const std::string& apiKey();
};

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didChangeAuthorizationStatus(AuthorizationStatus /*status*/) {}
    virtual void didUpdateLocation(const Coordinate& /*location*/) {}
    virtual void didFailWithError(const Error& /*error*/) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static std::shared_ptr<LocationManager> create(std::weak_ptr<LocationManagerDelegate> delegate);

    static AuthorizationStatus authorizationStatus();
    /// Asks the user; the answer arrives as an authorisation change.
    void requestWhenInUseAuthorization();
    /// Positions are delivered while updating and authorised; the device's position, when it has
    /// one, arrives soon after the start.
    void startUpdatingLocation();
    void stopUpdatingLocation() { updating_ = false; }
    bool isUpdating() const { return updating_; }
    ActivityType activityType() const { return activityType_; }
    void setActivityType(ActivityType type) { activityType_ = type; }
    /// The last position delivered to this manager.
    const std::optional<Coordinate>& location() const { return location_; }

private:
    friend class PositionSource;
    explicit LocationManager(std::weak_ptr<LocationManagerDelegate> delegate) : delegate_(std::move(delegate)) {}
    /// Keeps `location` as the last one and tells the delegate.
    void receive(const Coordinate& location);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    bool updating_ = false;
    ActivityType activityType_ = ActivityType::Other;
    std::optional<Coordinate> location_;
};

/// The device's location hardware and the user's permission, driven by tests and the shell.
class PositionSource {
public:
    /// Sets the status and tells every manager.
    static void setAuthorizationStatus(AuthorizationStatus status);
    static int authorizationRequests();
    /// A fix for every manager that is updating while authorised.
    static void injectFix(const Coordinate& location);
    /// Where the device stands from now on (none: it finds no position), told at once to every
    /// manager updating while authorised and later to each that starts.
    static void setUsualPosition(std::optional<Coordinate> location);
    static const std::optional<Coordinate>& usualPosition();
    static void injectFailure(int code);
    /// Forgets the device's state (tests).
    static void reset();
};

} // namespace svc::map
