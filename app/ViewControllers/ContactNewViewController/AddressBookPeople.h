#pragma once
// Entries of the phone's address book, kept for a contacts import that no screen offers yet: a
// person (name and phone number) and the list of all of them, empty at creation. Both archive by
// property name.
#include "Models/KvrModel.h"

#include "foundation/Properties.h"

#include <string>
#include <vector>

namespace kvr {

struct AddressBookPeople : KvrModel {
    std::string name;
    std::string phone;

    AddressBookPeople() = default;
    AddressBookPeople(std::string personName, std::string personPhone) : name(std::move(personName)), phone(std::move(personPhone)) {}
};
KVR_DESCRIBE_STRUCT(AddressBookPeople, (KvrModel), (name, phone))

struct AddressBookCache {
    std::vector<AddressBookPeople> allAddressBookPeopleList;
};
KVR_DESCRIBE_STRUCT(AddressBookCache, (), (allAddressBookPeopleList))

} // namespace kvr
