#pragma once

#include <QString>

// An entry inside a menu group: its title and the page slot it opens.
struct SubMenuModel {
    QString title;
    int index = 0;

    bool operator==(const SubMenuModel &other) const = default;
};
