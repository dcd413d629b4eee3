#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One user of the user list (the cashier choice of the cashier report).
struct UsersModel {
    QString userId;
    QString userName;
    QString level;

    static UsersModel fromJson(const nlohmann::json &json);
    // How a drop-down shows the user: "<user id> / <user name>".
    QString toString() const;
    bool operator==(const UsersModel &other) const = default;
};
