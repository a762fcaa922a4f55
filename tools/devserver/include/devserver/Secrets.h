#pragma once
// The secrets the stand-in service hands out and the passwords it keeps: a secret is 128 random
// bits; a password is kept only as a random salt and a slow salted digest of it, so the world's
// file holds nothing that signs anyone in.
#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

/// 128 random bits as 32 lower-case hex digits.
std::string newSecret();
/// Whether the secret `given` is `kept`, compared in a time that does not tell how much of it is
/// right; false when either is empty.
bool sameSecret(const std::string& kept, const std::string& given);

/// What an account keeps of the password its client sends: {"salt", "digest"}. A new password
/// takes a new secret as its salt; the seed's accounts take one made of their token, so the seed
/// is the same world every time.
nlohmann::json keptPassword(const std::string& password, const std::string& salt = newSecret());
/// Whether `password` is the one `kept` (as keptPassword made it) was made of; false for an empty
/// password or a record of another shape.
bool passwordMatches(const nlohmann::json& kept, const std::string& password);

} // namespace devserver
