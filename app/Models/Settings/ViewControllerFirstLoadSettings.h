#pragma once
// One flag per list screen that first shows its archived list: YES makes the screen start fresh on
// its next load (fetch from the server, or open on its default page); the screen then lowers it.
// The launch and every login raise all of them.
//
// A default-constructed object is what decoding starts from: a flag missing from the archive reads
// NO. A new object (init()) has every flag YES.
#include "foundation/Properties.h"

namespace kvr {

struct ViewControllerFirstLoadSettings {
    bool timeLineFirstLoad = false;
    bool feedListAllFirstLoad = false;
    bool feedListNearFirstLoad = false;
    bool feedListFavouriteFirstLoad = false;
    bool nearActivityFirstLoad = false;
    bool nearGroupsFirstLoad = false;
    bool teamActivitiesFirstLoad = false;
    bool bannerListFirstLoad = false;
    bool nearUsersFirstLoad = false;
    bool contactFriendFirstLoad = false;
    bool contactGroupFirstLoad = false;
    bool contactActivityFirstLoad = false;
    bool followingFirstLoad = false;
    bool followersFirstLoad = false;
    bool blackListFirstLoad = false;
    bool orderListFirstLoad = false;
    bool newFriendFirstLoad = false;

    /// Every flag YES.
    static ViewControllerFirstLoadSettings init();
    void raiseAll();

    /// Reads the archived flags, raises all seventeen and archives them again: the launch and
    /// every successful login call it.
    static bool raiseAllArchived();
};
KVR_DESCRIBE_STRUCT(ViewControllerFirstLoadSettings, (),
                    (timeLineFirstLoad, feedListAllFirstLoad, feedListNearFirstLoad, feedListFavouriteFirstLoad,
                     nearActivityFirstLoad, nearGroupsFirstLoad, teamActivitiesFirstLoad, bannerListFirstLoad,
                     nearUsersFirstLoad, contactFriendFirstLoad, contactGroupFirstLoad, contactActivityFirstLoad,
                     followingFirstLoad, followersFirstLoad, blackListFirstLoad, orderListFirstLoad,
                     newFriendFirstLoad))

} // namespace kvr
