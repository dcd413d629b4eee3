#pragma once

#include <string>

namespace testsupport
{
// `data` as one gzip stream, at the fast level a server uses.
std::string gzipped(const std::string &data);
} // namespace testsupport
