#pragma once
// What the IM side of the stand-in service reads from the world: the people behind IM accounts
// (an account is a person's token) and the teams of the world's groups with their members. The
// IM service knows nothing else of the world; worldImDirectory() reads these from it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class World;

struct ImPerson {
    std::string account;
    std::string nickname;
    /// The avatar's address, on the fixtures' address of the service.
    std::string avatar;
};

struct ImTeam {
    std::string teamId;
    std::string name;
    /// Every member, the owner first.
    std::vector<ImPerson> members;

    bool hasMember(const std::string& account) const;
};

class ImDirectory {
public:
    virtual ~ImDirectory() = default;
    /// The person whose account `account` is; nothing for an account no one of the world has.
    virtual std::optional<ImPerson> person(const std::string& account) const = 0;
    /// The team `teamId` of a group that was not dissolved.
    virtual std::optional<ImTeam> team(const std::string& teamId) const = 0;
    /// The teams `account` is a member of.
    virtual std::vector<ImTeam> teamsOf(const std::string& account) const = 0;
};

/// The directory of `world`, read afresh at every question.
std::unique_ptr<ImDirectory> worldImDirectory(const World& world);

} // namespace devserver
