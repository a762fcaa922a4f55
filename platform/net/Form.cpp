/*
 * Holds form fields in the order they were first set and turns them into URL-encoded text and
 * back. Constructor and decode both go through set, so a key occurs once and its last value wins.
 */
#include "net/Form.h"

#include "foundation/PercentEncoding.h"

#include <algorithm>

namespace net {

Form::Form(std::initializer_list<Field> fields)
{
    for (const auto& [key, value] : fields)
        set(key, value);
}

// A known key keeps its place: setting a, b, then a again leaves a first, with the new value.
void Form::set(std::string key, std::string value)
{
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& field) { return field.first == key; });
    if (found != fields_.end())
        found->second = std::move(value);
    else
        fields_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the form itself, so use it before the form is changed.
const std::string* Form::find(std::string_view key) const
{
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& field) { return field.first == key; });
    return found == fields_.end() ? nullptr : &found->second;
}

std::string Form::encoded() const
{
    std::string text;
    for (const auto& [key, value] : fields_) {
        if (!text.empty())
            text.push_back('&');
        text += ns::percentEncode(key);
        text.push_back('=');
        text += ns::percentEncode(value);
    }
    return text;
}

// "a=1&&b" gives a with "1" and b with an empty value; the empty pair is skipped. One part that
// cannot be percent-decoded fails the whole text.
std::optional<Form> Form::decode(std::string_view encoded)
{
    Form form;
    while (!encoded.empty()) {
        const auto end = encoded.find('&');
        const auto pair = encoded.substr(0, end);
        encoded = end == std::string_view::npos ? std::string_view{} : encoded.substr(end + 1);
        if (pair.empty())
            continue;
        // Only the first equals sign splits: "a=b=c" gives a the value "b=c".
        const auto equals = pair.find('=');
        auto key = ns::percentDecode(pair.substr(0, equals));
        auto value = ns::percentDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!key || !value)
            return std::nullopt;
        form.set(std::move(*key), std::move(*value));
    }
    return form;
}

} // namespace net
