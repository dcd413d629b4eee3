#pragma once
#include "store.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace bo
{

struct ServerConfig;

struct DemoSize {
    int items = 5000;
    int suppliers = 30;
    int salesLines = 100000;
    std::uint64_t seed = 20240617; // fixed: the same shop every time
};

struct DemoResult {
    bool seeded = false;                       // false: the database already had users
    std::map<std::string, std::string> logins; // user -> password, only when seeded
};

// Fills an empty database with a believable shop in one transaction; writes the demo logins
// owner-only to dataDir/demo-logins.txt. Does nothing when users exist.
DemoResult seedDemo(Store &db, const ServerConfig &config, const DemoSize &size = {});

} // namespace bo
