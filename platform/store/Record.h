#pragma once
// How a record class is declared. A record is a plain struct whose properties are listed once:
//
//     struct DraftRLM {
//         std::optional<std::string> conversationId{};
//         std::optional<std::string> lastMessage{};
//         static constexpr auto primaryKey = &DraftRLM::conversationId;   // optional
//     };
//     KVR_STORE_RECORD(DraftRLM, (conversationId, lastMessage))
//
// Property types: optional text, 64-bit integer, boolean, Date, Link<Part> (to-one) and
// List<Part> (to-many), where Part is another record class. A class with a primary key is stored
// by itself; one without lives as a part of the records that link to it. Every property has an
// initialiser, so a record can be made from the values it needs: DraftRLM{.conversationId = id}.
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define KVR_STORE_RECORD(Class, Properties)                                                                \
    BOOST_DESCRIBE_STRUCT(Class, (), Properties)                                                           \
    [[maybe_unused]] inline constexpr std::string_view storeRecordName(const Class*) { return #Class; }

namespace store {

using Date = std::chrono::system_clock::time_point;
template <class Part> using Link = std::optional<Part>;
template <class Part> using List = std::vector<Part>;

template <class T>
concept Record = boost::describe::has_describe_members<T>::value && std::default_initializable<T> &&
                 requires(const T* record) {
                     { storeRecordName(record) } -> std::convertible_to<std::string_view>;
                 };

template <class T>
concept KeyedRecord = Record<T> && requires {
    { T::primaryKey } -> std::convertible_to<std::optional<std::string> T::*>;
};

template <Record T> constexpr std::string_view recordName() { return storeRecordName(static_cast<const T*>(nullptr)); }

/// How a property is kept: a column of a kind, or a list of parts in a table of its own.
enum class ColumnKind { Text, Integer, Time, Link, List };

template <class M> struct Property {
    static_assert(sizeof(M) == 0, "a record property is optional text, int64_t, bool, Date, Link<Part> or List<Part>");
};
template <> struct Property<std::optional<std::string>> {
    static constexpr ColumnKind kind = ColumnKind::Text;
};
template <> struct Property<int64_t> {
    static constexpr ColumnKind kind = ColumnKind::Integer;
};
template <> struct Property<bool> {
    static constexpr ColumnKind kind = ColumnKind::Integer;
};
template <> struct Property<Date> {
    static constexpr ColumnKind kind = ColumnKind::Time;
};
template <class P>
    requires Record<P>
struct Property<Link<P>> {
    static constexpr ColumnKind kind = ColumnKind::Link;
    using Part = P;
};
template <class P>
    requires Record<P>
struct Property<List<P>> {
    static constexpr ColumnKind kind = ColumnKind::List;
    using Part = P;
};

/// Calls `visit(descriptor)` for each declared property of T, in declaration order.
template <Record T, class Visitor> constexpr void forEachProperty(Visitor&& visit)
{
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(visit);
}

/// The type of the property a member descriptor of T describes.
template <class T, class Descriptor> using PropertyType = std::remove_cvref_t<decltype(std::declval<T&>().*Descriptor::pointer)>;

/// The declared name of the property `member` points to; a member left out of the declaration
/// is a programming error.
template <Record T, class M> std::string_view propertyName(M T::*member)
{
    std::string_view name;
    forEachProperty<T>([&](auto property) {
        if constexpr (std::is_same_v<std::remove_cv_t<decltype(property.pointer)>, M T::*>) {
            if (property.pointer == member)
                name = property.name;
        }
    });
    if (name.empty())
        throw std::logic_error(std::string("a property of ") + std::string(recordName<T>()) + " is not declared");
    return name;
}

/// The parts in `list` whose `property` equals `value`, for changing in place before the owner is
/// added or updated again.
template <class P, class M> std::vector<P*> objectsWhere(List<P>& list, M P::*property, const std::type_identity_t<M>& value)
{
    std::vector<P*> matches;
    for (auto& part : list) {
        if (part.*property == value)
            matches.push_back(&part);
    }
    return matches;
}

} // namespace store
