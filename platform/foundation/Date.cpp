/*
 * Reads the current moment through one replaceable provider shared by the whole program, with the
 * system clock as its default.
 */
#include "foundation/Date.h"

#include "foundation/Overridable.h"

#include <chrono>

namespace ns {
namespace {

double systemNow()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

Overridable<Date::NowProvider>& nowProvider()
{
    static Overridable<Date::NowProvider> instance([] { return Date::NowProvider(&systemNow); });
    return instance;
}

} // namespace

Date Date::now() { return Date(nowProvider().get()()); }

void Date::setNowProvider(NowProvider provider)
{
    // An empty std::function would throw when now() calls it, so it restores the default instead.
    if (provider)
        nowProvider().set(std::move(provider));
    else
        nowProvider().reset();
}

void Date::resetNowProvider() { nowProvider().reset(); }

} // namespace ns
