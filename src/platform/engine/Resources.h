#pragma once
// Things loaded by resource path ("Menus/MainMenu", "Textures/g2",
// "Players/Karatte" …). Each kind has its own store; content registers a
// factory per path and the first load builds and caches the resource.
// Loading an unknown path yields none and the caller skips.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// A template: builds an object tree under a fresh root object.
struct Template {
    std::string path;
    std::function<void(GameObject& root)> build;
};

class Resources {
public:
    template <class T>
    void add(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
        store<T>().factories[path] = std::move(factory);
        store<T>().cache.erase(path);
    }
    void addTemplate(const std::string& path, std::function<void(GameObject&)> build) {
        auto t = std::make_shared<Template>(Template{path, std::move(build)});
        add<Template>(path, [t] { return t; });
    }

    template <class T>
    std::shared_ptr<T> load(const std::string& path) {
        auto& s = store<T>();
        if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
        auto f = s.factories.find(path);
        if (f == s.factories.end()) return nullptr;
        auto made = f->second();
        s.cache[path] = made;
        return made;
    }
    template <class T>
    bool has(const std::string& path) { return store<T>().factories.count(path) > 0; }
    template <class T>
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& [p, f] : store<T>().factories) out.push_back(p);
        return out;
    }

private:
    struct StoreBase { virtual ~StoreBase() = default; };
    template <class T>
    struct Store : StoreBase {
        std::map<std::string, std::function<std::shared_ptr<T>()>> factories;
        std::unordered_map<std::string, std::shared_ptr<T>> cache;
    };
    template <class T>
    Store<T>& store() {
        auto& slot = stores_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Store<T>>();
        return static_cast<Store<T>&>(*slot);
    }
    std::unordered_map<std::type_index, std::unique_ptr<StoreBase>> stores_;
};

}  // namespace engine
