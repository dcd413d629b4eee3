#pragma once

#include <nlohmann/json.hpp>

namespace authsamples
{
// The server's answer to a successful login.
inline const nlohmann::ordered_json loginAnswer = {
    {"access_token", "acc-1"}, {"refresh_token", "ref-1"}, {"user_id", "kasir1"}, {"level", "2"}};
} // namespace authsamples
