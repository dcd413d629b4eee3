#pragma once

#include "domain/models/sub_menu_model.h"

#include <QString>
#include <optional>
#include <vector>

// A top-level menu entry: it opens a page (index), holds a group (submenu), or neither
// (the exit entry).
struct MenuModel {
    QString title;
    QString subtitle;
    std::optional<int> index;
    std::optional<std::vector<SubMenuModel>> submenu;

    bool operator==(const MenuModel &other) const = default;
};
