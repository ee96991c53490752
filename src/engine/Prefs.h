/*
 * Gives static access to one current store by forwarding each call to whatever Store() returns at
 * that moment, so Use() redirects all later calls. The store passed to Use() is kept by address
 * and not owned, so it must outlive its use here. Scene::Frame calls Tick after removing destroyed
 * objects, while Scene::Quit and losing focus call Flush.
 */
#pragma once
#include <string>

#include "engine/PreferenceStore.h"

namespace engine {

// The store the game uses, reached from anywhere like the host's own preference API.
class Prefs {
public:
    static void Use(PreferenceStore& store);
    // Values set in the default store are lost by this call, since that store has no file.
    static void UseDefault();
    static PreferenceStore& Store();

    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(const std::string& key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static bool SetInt(const std::string& key, int v) { return Store().SetInt(key, v); }
    static bool SetFloat(const std::string& key, float v) { return Store().SetFloat(key, v); }
    static bool SetString(const std::string& key, const std::string& v) { return Store().SetString(key, v); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void Save() { Store().Save(); }
    static bool Flush() { return Store().Flush(); }
    static void Tick(double realNow) { Store().Tick(realNow); }
};

}  // namespace engine
