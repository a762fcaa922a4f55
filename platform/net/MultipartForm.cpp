/*
 * Collects form fields and files as parts and turns them into one multipart body. The append
 * methods only queue parts. encoded() then draws a separator from freshBoundary(), writes each
 * part as headers, a blank line and its raw bytes, and returns the body with the content type that
 * names the same separator. The two must be sent together, since a receiver finds the parts by
 * that name.
 */
#include "net/MultipartForm.h"

#include "foundation/Uuid.h"

#include <algorithm>
#include <iterator>

namespace net {
namespace {

// A quoted name in a part header: quotes and line breaks are percent-encoded, as browsers do.
std::string quoted(const std::string& text)
{
    std::string quotedText = "\"";
    // A raw quote would end the name early and a raw line break would start a new header line. The
    // name a"b comes out as "a%22b", outer quotes included.
    for (const char c : text) {
        if (c == '"')
            quotedText += "%22";
        else if (c == '\r')
            quotedText += "%0D";
        else if (c == '\n')
            quotedText += "%0A";
        else
            quotedText.push_back(c);
    }
    return quotedText + "\"";
}

} // namespace

void MultipartForm::append(MultipartForm other)
{
    parts_.insert(parts_.end(), std::make_move_iterator(other.parts_.begin()), std::make_move_iterator(other.parts_.end()));
}

void MultipartForm::appendField(std::string name, std::string value)
{
    parts_.push_back(Part{std::move(name), std::move(value), false, {}, {}});
}

void MultipartForm::appendFile(std::string name, std::string fileName, std::string contentType, std::string bytes)
{
    parts_.push_back(Part{std::move(name), std::move(bytes), true, std::move(fileName), std::move(contentType)});
}

std::string MultipartForm::freshBoundary() const
{
    while (true) {
        auto boundary = "kvr-boundary-" + ns::Uuid::make();
        // A separator found inside a part's bytes would cut that part short, so a clash draws
        // another UUID. With no parts the first draw is taken.
        const bool unused = std::none_of(parts_.begin(), parts_.end(), [&](const Part& part) {
            return part.bytes.find(boundary) != std::string::npos;
        });
        if (unused)
            return boundary;
    }
}

MultipartForm::Encoded MultipartForm::encoded() const
{
    const auto boundary = freshBoundary();
    std::string body;
    for (const auto& part : parts_) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(part.name);
        if (part.isFile)
            body += "; filename=" + quoted(part.fileName) + "\r\nContent-Type: " + part.contentType;
        body += "\r\n\r\n";
        body += part.bytes;
        body += "\r\n";
    }
    // Two extra dashes mark the end of the body; a form without parts consists of this line alone.
    body += "--" + boundary + "--\r\n";
    return Encoded{"multipart/form-data; boundary=" + boundary, std::move(body)};
}

} // namespace net
