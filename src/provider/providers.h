#pragma once

#include <QObject>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

// The state holders of the program, each alive until the program ends. Pages look them up by
// type, so every page shares the same object. The program's start-up fills the registry.
class Providers
{
public:
    template <class T> static T &get()
    {
        for (const auto &[type, holder] : holders())
            if (type == std::type_index(typeid(T))) return static_cast<T &>(*holder);
        qFatal("State holder %s was never created", typeid(T).name());
    }

    template <class T> static void add(std::unique_ptr<T> holder)
    {
        holders().emplace_back(std::type_index(typeid(T)), std::move(holder));
    }

    static bool isEmpty() { return holders().empty(); }

    // Last added, first gone: later holders may refer to earlier ones.
    static void removeAll()
    {
        while (!holders().empty())
            holders().pop_back();
    }

private:
    static std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> &holders()
    {
        static std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> all;
        return all;
    }
};
