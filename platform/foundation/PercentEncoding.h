#pragma once
// Percent-encoding of URL and form text: every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~)
// is written as %XX with upper-case hex digits.
#include <optional>
#include <string>
#include <string_view>

namespace ns {

std::string percentEncode(std::string_view text);

/// Encoding for the query part of a URL: the unreserved bytes, the sub-delimiters
/// (! $ & ' ( ) * + , ; =) and ":", "@", "/", "?" stay; every other byte, "%" and "#" included,
/// becomes %XX. A web address passes through unchanged; blanks and other text are escaped.
std::string percentEncodeQuery(std::string_view text);

/// The address a model's URL text stands for, as the view models read picture and logo addresses:
/// the text with every byte outside the query set written as %XX, except that a whole "%XX" escape
/// stays as written (so an address that is already encoded is not encoded twice). A text so
/// encoded always reads as a URL reference; no text, or an empty one, gives no address.
std::optional<std::string> urlFromText(const std::optional<std::string>& text);

/// Strict decoding of form and query text: "+" is a space; a "%" not followed by two hex digits
/// makes the whole text unreadable.
std::optional<std::string> percentDecode(std::string_view text);

/// Lenient decoding: each "%XX" with two hex digits becomes its byte; everything else, "+"
/// included, stays as written.
std::string percentDecodeLenient(std::string_view text);

} // namespace ns
