/*
 * Builds the signed form that accompanies a remote call. The body is copied, stamped with the
 * version, checked, written as JSON and encoded; the call's name, the time and the device's
 * details join it, and the signature over all those values goes in last. Because the values are
 * sorted before hashing, the order of the fields does not affect the signature, and the field
 * names are not part of it.
 */
#include "KvrNestUtility.h"

#include "KvrSettings.h"
#include "Vender/Category/Foundation/NSDate/NSDate+CurrentTimeMillis.h"
#include "foundation/Base64.h"
#include "foundation/Digest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace kvr {
namespace {

constexpr int kPrettyIndent = 2;

// Built once, on first use, and then shared; C++ guarantees that concurrent first calls wait for
// that one initialization. The views point at string literals, so they stay valid for the whole
// run.
const std::map<std::string_view, std::string_view>& deviceTable()
{
    static const std::map<std::string_view, std::string_view> table = [] {
        // Rows are written by model for easy editing and turned around below for lookup by
        // machine. An identifier listed in two rows would keep the first model, since emplace does
        // not overwrite.
        const std::pair<std::string_view, std::vector<std::string_view>> rows[] = {
            {"iPhone4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
            {"iPhone4S", {"iPhone4,1", "iPhone4,2", "iPhone4,3"}},
            {"iPhone5", {"iPhone5,1", "iPhone5,2"}},
            {"iPhone5C", {"iPhone5,3", "iPhone5,4"}},
            {"iPhone5S", {"iPhone6,1", "iPhone6,2"}},
            {"iPhone6", {"iPhone7,2"}},
            {"iPhone6Plus", {"iPhone7,1"}},
            {"iPhone6S", {"iPhone8,1"}},
            {"iPhone6SPlus", {"iPhone8,2"}},
            {"iPad1", {"iPad1,1"}},
            {"iPad2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
            {"iPadMini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
            {"iPad3", {"iPad3,1", "iPad3,2", "iPad3,3"}},
            {"iPad4", {"iPad3,4", "iPad3,5", "iPad3,6"}},
            {"iPadAir", {"iPad4,1", "iPad4,2", "iPad4,3"}},
            {"iPadMini2", {"iPad4,4", "iPad4,5", "iPad4,6"}},
            {"iPadMini3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
            {"iPadMini4", {"iPad5,1", "iPad5,2"}},
            {"iPadAir2", {"iPad5,3", "iPad5,4"}},
            {"iPadPro", {"iPad6,7", "iPad6,8"}},
            {"iPodTouch1Gen", {"iPod1,1"}},
            {"iPodTouch2Gen", {"iPod2,1"}},
            {"iPodTouch3Gen", {"iPod3,1"}},
            {"iPodTouch4Gen", {"iPod4,1"}},
            {"iPodTouch5Gen", {"iPod5,1"}},
            {"iPodTouch6Gen", {"iPod7,1"}},
        };
        std::map<std::string_view, std::string_view> byMachine;
        for (const auto& [model, machines] : rows)
            for (const auto machine : machines)
                byMachine.emplace(machine, model);
        return byMachine;
    }();
    return table;
}

// JSON text can hold neither binary data nor a number that is not finite; rejecting them here keeps
// a body from going out with such a value silently turned into null.
void checkWritable(const nlohmann::json& value)
{
    if (value.is_binary())
        throw std::invalid_argument("a request body cannot hold binary data");
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        throw std::invalid_argument("a request body cannot hold a number that is not finite");
    // Covers arrays and objects, going down through every level. Iterating over an object yields
    // its values, so text in keys is left to the check that dump makes.
    if (value.is_structured())
        for (const auto& element : value)
            checkWritable(element);
}

std::string prettyJson(const nlohmann::json& body)
{
    checkWritable(body);
    // The library throws its own exception type for text that is not UTF-8. Translating it lets
    // callers handle one type, std::invalid_argument, for every body that cannot be sent.
    try {
        return body.dump(kPrettyIndent);
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("a request body cannot be written as JSON: ") + error.what());
    }
}

// Twice the points, written without a decimal point when whole: 375 x 667 gives "750*1334".
std::string screenText(double widthPoints, double heightPoints)
{
    return fmt::format("{}*{}", widthPoints * 2, heightPoints * 2);
}

} // namespace

net::Form KvrNestUtility::requestArgumentWithBody(const nlohmann::json& body, const std::string& methodName)
{
    // This must come before "v_num" is set: indexing a null value by key would quietly turn it
    // into an object, and an array would throw the library's own exception.
    if (!body.is_object())
        throw std::invalid_argument("a request body must be a JSON object");
    const auto settings = KvrSettings::current();
    nlohmann::json sent = body;
    // Replaces any "v_num" the caller supplied, while the caller's body stays untouched.
    sent["v_num"] = settings->version;

    net::Form envelope;
    envelope.set("method", methodName);
    envelope.set("request", ns::Base64::encode(prettyJson(sent)));
    // The time is among the signed values, so the same body sent at another moment gets another
    // signature.
    envelope.set("timespan", std::to_string(currenttimemillis::currentTimeMillis()));
    envelope.set("platform", "ios");
    envelope.set("sys_version", settings->sysVersion);
    envelope.set("soft_version", settings->version);
    envelope.set("device_model", getDeviceName());
    envelope.set("screen", screenText(settings->screenWidth, settings->screenHeight));
    // The signature is computed before it is stored, so it does not cover itself. A new field has
    // to be set above this line to be signed, and running the generator over the finished envelope
    // gives a different result.
    envelope.set("signature", generateRequestSignature(envelope));
    return envelope;
}

std::string KvrNestUtility::generateRequestSignature(const net::Form& envelope)
{
    // These are views into the settings and the envelope, so both must stay unchanged until the
    // joined text is built.
    std::vector<std::string_view> parts;
    const auto settings = KvrSettings::current();
    // The secret is sorted in with the values and has no fixed place: with a secret "m" and the
    // values "z" and "ios", the hashed text is "iosmz".
    parts.push_back(settings->signatureSecret);
    for (const auto& [key, value] : envelope)
        parts.push_back(value);
    // Plain byte order: digits before capitals before lower case, a prefix before its extensions.
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const auto part : parts)
        joined += part;
    return sha1(joined);
}

std::string KvrNestUtility::sha1(std::string_view text) { return ns::Digest::sha1Hex(text); }

std::string KvrNestUtility::getDeviceName()
{
    const auto& table = deviceTable();
    // The whole identifier has to match: "iPhone8,2" gives "iPhone6SPlus", while "iPhone9,1" has
    // no row and falls back to "Simulator".
    const auto found = table.find(KvrSettings::current()->machine);
    return std::string(found == table.end() ? "Simulator" : found->second);
}


} // namespace kvr
