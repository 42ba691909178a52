#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

// Resources read from files, each kept under its path exactly as written (no normalisation,
// so "a//b" and "a/b" are two entries) and shared by everyone who asks for that path until
// the cache is cleared. A load that fails is not remembered, so the next request tries the
// file again; an empty path names no file and is not tried at all.
template <typename Resource>
class RyResourceCache {
public:
    // Reads one file: the resource, or null when the file cannot be had.
    using Loader = std::function<std::shared_ptr<Resource>(const std::string& path)>;
    // How others ask this cache for a resource (see Lookup).
    using LookupFunction = std::function<std::shared_ptr<Resource>(const std::string& path)>;

    // Loads with a new Resource's Load(path).
    RyResourceCache() : loader(&LoadFile) {}
    explicit RyResourceCache(Loader loader) : loader(std::move(loader)) {}
    RyResourceCache(const RyResourceCache&) = delete;
    RyResourceCache& operator=(const RyResourceCache&) = delete;

    // The resource for path: the kept one, or a fresh load that is kept when it succeeds.
    std::shared_ptr<Resource> Get(const std::string& path)
    {
        if (path.empty()) {
            return nullptr;
        }
        auto found = entries.find(path);
        if (found != entries.end()) {
            return found->second;
        }
        std::shared_ptr<Resource> resource = loader(path);
        if (resource) {
            entries.emplace(path, resource);
        }
        return resource;
    }

    // Get as a function, for code that only needs to ask (the cache must outlive it).
    LookupFunction Lookup()
    {
        return [this](const std::string& path) { return Get(path); };
    }

    // Lets go of the resource kept for path (its holders keep it): the next Get reads the
    // file again. For a file that was written since it was read.
    void Remove(const std::string& path) { entries.erase(path); }

    size_t Size() const { return entries.size(); }
    // Calls visit(path, resource) for every kept resource, in no particular order.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (const auto& entry : entries) {
            visit(entry.first, entry.second);
        }
    }
    // Lets go of every kept resource (those still held elsewhere live on). The entries are
    // taken out first, so a resource that asks the cache for something while it goes finds
    // it empty rather than half torn down.
    void Clear()
    {
        std::unordered_map<std::string, std::shared_ptr<Resource>> dropped;
        dropped.swap(entries);
    }

    static std::shared_ptr<Resource> LoadFile(const std::string& path)
    {
        auto resource = std::make_shared<Resource>();
        if (!resource->Load(path)) {
            return nullptr;
        }
        return resource;
    }

private:
    Loader loader;
    std::unordered_map<std::string, std::shared_ptr<Resource>> entries;
};
