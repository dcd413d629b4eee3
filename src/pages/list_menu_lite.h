#pragma once

#include "domain/models/menu_model.h"

#include <vector>

// The program's one menu, in display order.
const std::vector<MenuModel> &listMenuLite();

// The title of the entry that opens page slot `index`; empty when no entry does.
QString menuTitle(int index);
