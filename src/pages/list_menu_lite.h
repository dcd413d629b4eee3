#pragma once

#include "domain/models/menu_model.h"

#include <vector>

// The program's one menu, in display order.
const std::vector<MenuModel> &listMenuLite();
