#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Query-string filters in the order given; an absent value is sent as the bare key.
using QueryParams = std::vector<std::pair<QString, std::optional<QString>>>;

// Percent-encodes keys and values, so a value holding "&" or "=" stays one value.
QString encodeQuery(const QueryParams &params);
