#pragma once

#include "provider/utility_provider.h"

#include <QObject>
#include <memory>
#include <typeindex>
#include <vector>

// The state holders of the program: each created once, in a fixed order, alive until the program
// ends. Pages look them up by type, so every page shares the same object.
class Providers
{
public:
    // Creates every holder in order and joins each to the UtilityProvider.
    static void createAll();
    static void destroyAll();

    template <class T>
    static T &get()
    {
        for (const auto &[type, holder] : holders())
            if (type == std::type_index(typeid(T)))
                return static_cast<T &>(*holder);
        qFatal("State holder %s was never created", typeid(T).name());
    }

private:
    template <class T>
    static void add()
    {
        auto holder = std::make_unique<T>();
        if constexpr (requires(T &h, UtilityProvider *u) { h.initUtility(u); })
            holder->initUtility(&get<UtilityProvider>());
        holders().emplace_back(std::type_index(typeid(T)), std::move(holder));
    }

    static std::vector<std::pair<std::type_index, std::unique_ptr<QObject>>> &holders();
};
