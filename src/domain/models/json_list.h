#pragma once

#include <QByteArray>
#include <functional>
#include <string_view>

namespace jsonlist
{

// Hands the JSON text of every element of the bare array in `body` to `take`, in order, from
// simdjson's on-demand parser (no tree of the whole body is built). Throws std::invalid_argument
// when the body is no JSON array or anything but whitespace follows it; the text of an element
// is only walked over, its reader checks it in full.
void forEachElementText(const QByteArray &body, const std::function<void(std::string_view)> &take);

} // namespace jsonlist
