#pragma once

#include <QString>
#include <optional>

// The result of every service operation: the payload, when there is one, and an optional message.
template <class T> struct ApiReturnValue {
    std::optional<T> data;
    std::optional<QString> message;
};
