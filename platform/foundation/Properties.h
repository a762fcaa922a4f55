#pragma once
// Declared properties of plain data classes, walked by name. A class declares its properties once,
// after the class, with KVR_DESCRIBE_STRUCT; the JSON mapper and the keyed archiver both walk that
// one declaration through ns::forEachProperty (the properties of the described bases come first,
// then the class's own, each in declaration order).
//
//     struct Price : KvrModel { std::optional<std::string> price_id; std::optional<std::string> price; };
//     KVR_DESCRIBE_STRUCT(Price, (KvrModel), (price_id, price))
//
// The declaration is a Boost.Describe description (boost::describe::describe_members works on it);
// the macro has the shape of BOOST_DESCRIBE_STRUCT without its limit of 52 members, since server
// models carry more keys than that. It stands at namespace scope, in the namespace of the class.
#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string_view>
#include <type_traits>

// A for-each over any number of arguments (up to 342): each round of KVR_PP_EXPAND rescans the
// text, and every rescan unrolls one more step of KVR_PP_FOR_EACH_STEP.
#define KVR_PP_PARENS ()
#define KVR_PP_EXPAND(...) KVR_PP_EXPAND4(KVR_PP_EXPAND4(KVR_PP_EXPAND4(KVR_PP_EXPAND4(__VA_ARGS__))))
#define KVR_PP_EXPAND4(...) KVR_PP_EXPAND3(KVR_PP_EXPAND3(KVR_PP_EXPAND3(KVR_PP_EXPAND3(__VA_ARGS__))))
#define KVR_PP_EXPAND3(...) KVR_PP_EXPAND2(KVR_PP_EXPAND2(KVR_PP_EXPAND2(KVR_PP_EXPAND2(__VA_ARGS__))))
#define KVR_PP_EXPAND2(...) KVR_PP_EXPAND1(KVR_PP_EXPAND1(KVR_PP_EXPAND1(KVR_PP_EXPAND1(__VA_ARGS__))))
#define KVR_PP_EXPAND1(...) __VA_ARGS__
#define KVR_PP_FOR_EACH(F, C, ...) __VA_OPT__(KVR_PP_EXPAND(KVR_PP_FOR_EACH_STEP(F, C, __VA_ARGS__)))
#define KVR_PP_FOR_EACH_STEP(F, C, first, ...) F(C, first) __VA_OPT__(KVR_PP_FOR_EACH_AGAIN KVR_PP_PARENS(F, C, __VA_ARGS__))
#define KVR_PP_FOR_EACH_AGAIN() KVR_PP_FOR_EACH_STEP
#define KVR_PP_UNPAREN(...) __VA_ARGS__

/// Declares the public data members `Members` (a parenthesised list) of class `C` and its
/// described bases `Bases` (a parenthesised list, empty for a root class).
#define KVR_DESCRIBE_STRUCT(C, Bases, Members)                                                          \
    static_assert(std::is_class_v<C>, "KVR_DESCRIBE_STRUCT describes classes");                         \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_BASES_(C BOOST_DESCRIBE_PP_UNPACK Bases)                 \
    BOOST_DESCRIBE_MAYBE_UNUSED inline auto boost_public_member_descriptor_fn(C**)                      \
    {                                                                                                   \
        return ::boost::describe::detail::member_descriptor_fn_impl<::boost::describe::mod_public>(     \
            0 KVR_PP_FOR_EACH(BOOST_DESCRIBE_MEMBER_IMPL, C, KVR_PP_UNPAREN Members));                  \
    }                                                                                                   \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PROTECTED_MEMBERS_(C)                                    \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PRIVATE_MEMBERS_(C)

namespace ns {

/// A class whose properties are declared with KVR_DESCRIBE_STRUCT (or BOOST_DESCRIBE_STRUCT).
template <class T>
concept Described = boost::describe::has_describe_members<std::remove_cv_t<T>>::value;

/// Calls `visit(name, member)` for every declared property of `object`, the bases' first. `Object`
/// may be const; the member is then a const reference.
template <class Object, class Visitor>
    requires Described<Object>
void forEachProperty(Object& object, Visitor&& visit)
{
    using Members = boost::describe::describe_members<std::remove_cv_t<Object>,
                                                      boost::describe::mod_public | boost::describe::mod_inherited>;
    boost::mp11::mp_for_each<Members>(
        [&](auto member) { visit(std::string_view(member.name), object.*member.pointer); });
}

} // namespace ns
