#include "foundation/Locale.h"

#include "foundation/Overridable.h"

namespace ns {
namespace {

Overridable<Locale>& current()
{
    static Overridable<Locale> instance([] { return Locale(icu::Locale::getDefault().getName()); });
    return instance;
}

} // namespace

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

Locale Locale::currentLocale() { return current().get(); }
void Locale::setCurrentLocale(const Locale& locale) { current().set(locale); }
void Locale::resetCurrentLocale() { current().reset(); }

std::string Locale::regionCode() const { return icuLocale().getCountry(); }

} // namespace ns
