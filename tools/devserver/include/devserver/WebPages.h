#pragma once
// The web pages the stand-in service serves beside its remote methods, as its replies name them.
#include <string>
#include <string_view>

namespace devserver {

/// The service's address as the fixture files write it; the server puts its own in every reply.
inline constexpr std::string_view kFixtureBaseUrl = "http://127.0.0.1:8035";

/// The address of the file `path` below the files folder, as the fixture files write it
/// ("upload/a.jpg" -> "http://127.0.0.1:8035/files/upload/a.jpg").
inline std::string fixtureFileAddress(std::string_view path) { return std::string(kFixtureBaseUrl) + "/files/" + std::string(path); }

/// The path of an event's page and of its share page (the page pays through the client's bridge).
inline constexpr const char* kEventPagePath = R"(/event/[0-9]+(/share)?)";

/// Whether `address`, written as the fixtures write it, is an event page the service serves.
bool isEventPage(const std::string& address);

/// `text` as HTML text, so a name or a place from the rows cannot add markup to a page
/// ("<b>" -> "&lt;b&gt;").
std::string htmlText(const std::string& text);

} // namespace devserver
