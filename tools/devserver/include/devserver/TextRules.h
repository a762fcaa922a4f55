#pragma once
// What the service takes of a text a person types, as the client's own fields hold it: a field that
// must not be blank, no control character (a line break and a tab only where the field takes several
// lines), and a length counted the way the client's field counts it. A text beyond any of them is
// refused with the field's own words ("8020").
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// How a field counts its text.
enum class TextCount {
    Characters, ///< one a code point (a comment)
    Utf16Units, ///< one a UTF-16 unit (a group's description)
    HalfAscii,  ///< an ASCII character a half, any other code point one, rounded up (a feed, a signature)
    Hans,       ///< an ASCII character one, any other two a UTF-16 unit (a nickname, a group name, a remark)
};

/// The count of `text` as `count` counts it.
std::size_t countedLength(std::string_view text, TextCount count);

struct TextRule {
    /// The field as the words name it ("昵称").
    const char* name;
    TextCount count;
    std::size_t longest;
    /// Whether a blank text is refused.
    bool required = true;
    /// Whether line breaks and tabs are taken (a carriage return never is).
    bool multiline = false;
};

/// Whether `text` holds nothing but blanks (spaces, tabs, line breaks; "" too).
bool isBlankText(std::string_view text);

/// The refusal of `text` under `rule` ("请输入昵称", "昵称不能超过10个汉字", "评论内容不能超过500字",
/// "昵称含有不支持的字符");
/// nothing for a text the field holds.
std::optional<nlohmann::json> refusalOfText(std::string_view text, const TextRule& rule);

// The fields of the client, with the limits its own fields hold.
namespace textrules {
/// The nickname: at most 10 Chinese characters or 20 ASCII ones.
inline constexpr TextRule kNickname{"昵称", TextCount::Hans, 20};
/// The profile's signature line and school (their editors count ASCII as a half).
inline constexpr TextRule kSign{"个性签名", TextCount::HalfAscii, 22, false, true};
inline constexpr TextRule kSchool{"学校", TextCount::HalfAscii, 20, false};
/// A group's name, and its description (the creation form counts 50 UTF-16 units but sends more;
/// the description editor has no limit, so the service takes ten times as much).
inline constexpr TextRule kGroupName{"群组名称", TextCount::Hans, 20};
inline constexpr TextRule kGroupDescription{"群组简介", TextCount::Utf16Units, 500, false, true};
/// A feed's text: at most 50, ASCII counting a half.
inline constexpr TextRule kFeedText{"动态内容", TextCount::HalfAscii, 50, false, true};
/// A comment: at most 500 characters.
inline constexpr TextRule kComment{"评论内容", TextCount::Characters, 500, true, true};
/// The real name of a verification: at most 10 Chinese characters or 20 ASCII ones.
inline constexpr TextRule kRealName{"真实姓名", TextCount::Hans, 20};
/// A remark for someone: at most 10 Chinese characters or 20 ASCII ones; an empty one removes it.
inline constexpr TextRule kRemark{"备注", TextCount::Hans, 20, false};
} // namespace textrules

} // namespace devserver
