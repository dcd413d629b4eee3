#pragma once

#include <QString>

// Where the program keeps its own files; follows XDG_CONFIG_HOME and HOME on Linux.
class AppPaths
{
public:
    static QString configFolder();
    static QString sessionFile();
    static QString settingsFile();
    // The program's own working data (kept between runs); follows XDG_DATA_HOME and HOME.
    static QString dataFolder();
};
