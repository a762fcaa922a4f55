#include "net/Form.h"

#include <algorithm>

namespace net {
namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded.push_back(' ');
        } else if (text[i] != '%') {
            decoded.push_back(text[i]);
        } else {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    return decoded;
}

// Every byte except A-Z a-z 0-9 - . _ ~ is written as %XX.
std::string percentEncode(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kDigits[byte >> 4]);
            encoded.push_back(kDigits[byte & 0x0f]);
        }
    }
    return encoded;
}

} // namespace

Form::Form(std::initializer_list<Field> fields)
{
    for (const auto& [key, value] : fields)
        set(key, value);
}

void Form::set(std::string key, std::string value)
{
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& field) { return field.first == key; });
    if (found != fields_.end())
        found->second = std::move(value);
    else
        fields_.emplace_back(std::move(key), std::move(value));
}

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
        text += percentEncode(key);
        text.push_back('=');
        text += percentEncode(value);
    }
    return text;
}

std::optional<Form> Form::decode(std::string_view encoded)
{
    Form form;
    while (!encoded.empty()) {
        const auto end = encoded.find('&');
        const auto pair = encoded.substr(0, end);
        encoded = end == std::string_view::npos ? std::string_view{} : encoded.substr(end + 1);
        if (pair.empty())
            continue;
        const auto equals = pair.find('=');
        auto key = percentDecode(pair.substr(0, equals));
        auto value = percentDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!key || !value)
            return std::nullopt;
        form.set(std::move(*key), std::move(*value));
    }
    return form;
}

} // namespace net
