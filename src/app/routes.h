#pragma once

class Navigator;

// Declares the three named routes: "/" (login), "/home" (main window), "/lockscreen".
void registerRoutes(Navigator &navigator);
