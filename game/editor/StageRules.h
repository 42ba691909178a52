#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The rules a scene file must keep for the game to play it as meant: every class known, the
// entries in the order the game needs, values the classes can use, files that exist and are
// preloaded, and everything placed standing on the stage, with lifts meeting ledges. The
// data tests hold the shipped scenes to them; the editor runs them when it saves.
//
// Entries are given with their prefab merged, in file order. Each problem is one line that
// starts with where it is: "PREFIX entry 14 (WalkEnemy): ...", or for placement "PREFIX
// WalkEnemy "Name" at (x, y, z): ...".
class StageRules {
public:
    using Entries = std::vector<nlohmann::json>;

    // root: the folder that holds Data/, ending in '/' ("" for the working folder, where the
    // game runs and every path is "Data/...").
    explicit StageRules(std::string root = "");

    // Every rule that applies to the scene: all of them for a stage (a scene with a player or
    // an ActionGameProcess), the class, value and file rules for any other scene.
    std::vector<std::string> Check(const Entries& entries, const std::string& prefix = "") const;
    static bool IsStage(const Entries& entries);

    // The rules one by one, each adding its problems.
    // Known classes; the sky first, lifts before the player, the player before whatever
    // looks for it, one Player tag, one ActionGameProcess and last, some stage geometry.
    void CheckOrder(const Entries& entries, const std::string& prefix, std::vector<std::string>& problems) const;
    // The values one entry's class needs.
    void CheckEntry(const std::string& where, const nlohmann::json& entry, std::vector<std::string>& problems) const;
    // Every "Data/..." string of the entry names a file that exists, plainly written, and
    // models and pictures are in the preload lists.
    void CheckPaths(const std::string& where, const nlohmann::json& entry, std::vector<std::string>& problems) const;
    // One string under key (where names it): the path rules of CheckPaths.
    void CheckPath(const std::string& where, const std::string& key, const std::string& value,
                   std::vector<std::string>& problems) const;
    // Characters and cannons stand on the stage geometry with room above them, fliers float
    // clear of it, element floors lie on it, lifts meet a ledge at both ends of their trip.
    // The first boss's cannons, placed by their own file, are checked with its entry.
    void CheckPlacement(const Entries& entries, const std::string& prefix, std::vector<std::string>& problems) const;

    // Integer keys hold whole numbers and no scale is 0, in the value and everything in it.
    static void CheckNumbers(const std::string& where, const nlohmann::json& value, std::vector<std::string>& problems);
    // Spin cannons' own keys, also kept by the first boss's cannon file.
    static void CheckSpinCannonKeys(const std::string& where, const nlohmann::json& entry,
                                    std::vector<std::string>& problems);
    // "PREFIX entry N (CLASS)".
    static std::string Where(const std::string& prefix, size_t index, const nlohmann::json& entry);

    // Model keys and picture keys, as the preload lists hold them.
    static bool IsModelKey(const std::string& key);
    static bool IsTextureKey(const std::string& key);

private:
    nlohmann::json ReadJson(const std::string& path) const;
    bool Exists(const std::string& path) const;
    double BulletRange() const;

    std::string root;
    // The preload lists, read at the first path checked.
    mutable bool listsRead = false;
    mutable std::set<std::string> preloadedModels;
    mutable std::set<std::string> preloadedTextures;
};
